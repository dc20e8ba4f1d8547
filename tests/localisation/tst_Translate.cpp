// Window translation: every kind of control text, control-array keys, tabs, toolbar
// buttons and menus, and that a missing or empty text never changes a control.
#include "startup/frmAgreement.h"
#include "core/modMarquel.h"
#include "localisation/modLanguages.h"
#include "support/TestProfile.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QWidgetAction>
#include <QtTest>
#include <memory>

namespace {

void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The shared menu bar of the test window: a menu with an item, a separator and a
// submenu whose item must keep its text.
std::unique_ptr<QMenuBar> g_bar;
QMenuBar* testMenuBar() {
    if (!g_bar) {
        g_bar = std::make_unique<QMenuBar>();
        QMenu* langs = g_bar->addMenu(QStringLiteral("Languages"));
        langs->setObjectName(QStringLiteral("mnuLanguages"));
        langs->addAction(QStringLiteral("Change Languages"))
            ->setObjectName(QStringLiteral("mnuChangeLanguages"));
        langs->addSeparator();
        QMenu* more = langs->addMenu(QStringLiteral("More"));
        more->setObjectName(QStringLiteral("mnuMore"));
        more->addAction(QStringLiteral("Deep"))->setObjectName(QStringLiteral("mnuDeep"));
    }
    return g_bar.get();
}

// A window with one control of every kind translation knows, plus a few it must skip.
class frmTest : public fw::SingleWindow<frmTest> {
public:
    frmTest() {
        auto* content = new QWidget(this);
        setCentralWidget(content);
        auto add = [this](QObject* o, const QString& name, fw::ControlKind kind, int index = -1) {
            o->setObjectName(name + (index > 0 ? QString::number(index) : QString()));
            registerControl(o, name, kind, index);
        };
        add(new QLabel(QStringLiteral("Name:"), content), "lblName", fw::ControlKind::Label);
        add(new QPushButton(QStringLiteral("OK"), content), "cmdOK", fw::ControlKind::PushButton);
        add(new QCheckBox(QStringLiteral("Remember"), content), "chkRemember",
            fw::ControlKind::CheckBox);
        // A control array with a gap: members 0, 1 and 3.
        for (int i : {0, 1, 3})
            add(new QRadioButton(QStringLiteral("Proxy %1").arg(i), content), "rbProxy",
                fw::ControlKind::RadioButton, i);
        auto* group = new QGroupBox(QStringLiteral("Step"), content);
        add(group, "frmStep", fw::ControlKind::GroupBox, 0);
        // A control inside the group box is in the flat list too.
        add(new QLabel(QStringLiteral("Inside"), group), "lblInside", fw::ControlKind::Label);
        add(new QLineEdit(QStringLiteral("typed"), content), "txtField",
            fw::ControlKind::TextField);
        add(new QLabel(QStringLiteral("picture"), content), "imgWell", fw::ControlKind::ImageWell);

        auto* tabs = new QTabWidget(content);
        for (const char* t : {"Location", "Options", "Users"})
            tabs->addTab(new QWidget(tabs), QString::fromLatin1(t));
        add(tabs, "TabPanel1", fw::ControlKind::TabPanel);

        auto* toolbar = new QToolBar(this);
        addToolBar(toolbar);
        toolbar->addAction(QStringLiteral("Home"))->setObjectName(QStringLiteral("tiHome"));
        toolbar->addSeparator()->setObjectName(QStringLiteral("tiSep"));
        toolbar->addAction(QStringLiteral("Radio"))->setObjectName(QStringLiteral("tiRadio"));
        auto* field = new QWidgetAction(toolbar);
        field->setDefaultWidget(new QLineEdit(QStringLiteral("search")));
        field->setObjectName(QStringLiteral("tiSearch"));
        toolbar->addAction(field);
        add(toolbar, "tbMain", fw::ControlKind::Toolbar);
    }
    static fw::WindowDesign windowDesign() {
        fw::WindowDesign d;
        d.title = QStringLiteral("Design title");
        d.visible = false;
        d.menuBar = testMenuBar();
        return d;
    }

    QString text(const QString& name, int index = -1) const {
        for (const fw::ControlEntry& e : controls())
            if (e.name == name && e.index == index) return fw::controlCaption(e);
        return QStringLiteral("<no control>");
    }
    QString tab(int t) const {
        return qobject_cast<QTabWidget*>(control("TabPanel1"))->tabText(t);
    }
    QString tool(const QString& name) const {
        auto* bar = qobject_cast<QToolBar*>(control("tbMain"));
        for (QAction* a : bar->actions())
            if (a->objectName() == name) return a->text();
        return QStringLiteral("<no item>");
    }
    QString menuText(const QString& name) const {
        auto* bar = qobject_cast<QMenuBar*>(menuWidget());
        for (QMenu* m : bar->findChildren<QMenu*>())
            if (m->objectName() == name) return m->title();
        for (QAction* a : testMenuBar()->findChildren<QAction*>())
            if (a->objectName() == name) return a->text();
        for (QMenu* m : testMenuBar()->findChildren<QMenu*>()) {
            if (m->objectName() == name) return m->title();
            for (QAction* a : m->actions())
                if (a->objectName() == name) return a->text();
        }
        return QStringLiteral("<no menu>");
    }
};

QStringList items(const QList<QPair<QString, QString>>& pairs) {
    QStringList lines;
    for (const auto& p : pairs) lines << "<" + p.first + ">" + p.second + "</" + p.first + ">";
    return lines;
}

} // namespace

class tst_Translate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        modLanguages::aLangData.clear();
        modLanguages::aMessages.clear();
    }
    void cleanup() {
        if (frmTest* w = frmTest::existing()) delete w;
        if (frmAgreement* w = frmAgreement::existing()) delete w;
        flushDeletes();
        modLanguages::aLangData.clear();
        g_bar.reset();
    }
    void everyKindTakesItsKey();
    void noTextKeepsTheDesign_data();
    void noTextKeepsTheDesign();
    void keysIgnoreLetterCase();
    void laterLanguageKeepsTextsItLacks();
    void outsideTextIsShownPlain();
    void agreementKeepsProgramNameAsTitle();
};

void tst_Translate::everyKindTakesItsKey() {
    modLanguages::aLangData = items({
        {"FRMTEST_CAPTION", "Titre"},
        {"FRMTEST_lblName", "Nom :"},
        {"FRMTEST_cmdOK", "Valider"},
        {"FRMTEST_chkRemember", "Retenir"},
        {"FRMTEST_rbProxy", "Aucun"},
        {"FRMTEST_rbProxy1", "Systeme"},
        // Members are looked up by their own index, never by their position.
        {"FRMTEST_rbProxy2", "wrong: position"},
        {"FRMTEST_rbProxy3", "Manuel"},
        {"FRMTEST_frmStep", "Etape"},
        {"FRMTEST_lblInside", "Dedans"},
        {"FRMTEST_txtField", "must not be set"},
        {"FRMTEST_imgWell", "must not be set"},
        {"FRMTEST_TabPanel1", "must not be set"},
        {"FRMTEST_TabPanel10", "Lieu"},
        {"FRMTEST_TabPanel12", "Utilisateurs"},
        {"FRMTEST_tiHome", "Accueil"},
        {"FRMTEST_tiSep", "must not be set"},
        {"FRMTEST_tiSearch", "must not be set"},
        {"FRMTEST_tbMain", "must not be set"},
        {"FRMTEST_mnuLanguages", "Langues"},
        {"FRMTEST_mnuChangeLanguages", "Changer de langue"},
        {"FRMTEST_mnuMore", "Plus"},
        {"FRMTEST_mnuDeep", "must not be set"},
    });
    frmTest* w = frmTest::instance();
    modLanguages::translateForm(w, QStringLiteral("FRMTEST"));

    QCOMPARE(w->windowTitle(), QStringLiteral("Titre"));
    QCOMPARE(w->text("lblName"), QStringLiteral("Nom :"));
    QCOMPARE(w->text("cmdOK"), QStringLiteral("Valider"));
    QCOMPARE(w->text("chkRemember"), QStringLiteral("Retenir"));
    QCOMPARE(w->text("rbProxy", 0), QStringLiteral("Aucun"));
    QCOMPARE(w->text("rbProxy", 1), QStringLiteral("Systeme"));
    QCOMPARE(w->text("rbProxy", 3), QStringLiteral("Manuel"));
    QCOMPARE(w->text("frmStep", 0), QStringLiteral("Etape"));
    QCOMPARE(w->text("lblInside"), QStringLiteral("Dedans"));
    QCOMPARE(w->text("txtField"), QStringLiteral("typed"));
    QCOMPARE(w->text("imgWell"), QStringLiteral("picture"));
    QCOMPARE(w->tab(0), QStringLiteral("Lieu"));
    QCOMPARE(w->tab(1), QStringLiteral("Options"));
    QCOMPARE(w->tab(2), QStringLiteral("Utilisateurs"));
    QCOMPARE(w->tool("tiHome"), QStringLiteral("Accueil"));
    QCOMPARE(w->tool("tiRadio"), QStringLiteral("Radio"));
    QCOMPARE(w->tool("tiSep"), QString());
    QCOMPARE(w->tool("tiSearch"), QString());
    QCOMPARE(w->menuText("mnuLanguages"), QStringLiteral("Langues"));
    QCOMPARE(w->menuText("mnuChangeLanguages"), QStringLiteral("Changer de langue"));
    QCOMPARE(w->menuText("mnuMore"), QStringLiteral("Plus"));
    QCOMPARE(w->menuText("mnuDeep"), QStringLiteral("Deep"));
}

void tst_Translate::noTextKeepsTheDesign_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("no key of the window") << items({{"FRMOTHER_cmdOK", "x"}, {"MSG_A", "y"}});
    QTest::newRow("empty texts") << items({{"FRMTEST_CAPTION", ""},
                                           {"FRMTEST_cmdOK", ""},
                                           {"FRMTEST_rbProxy3", ""},
                                           {"FRMTEST_TabPanel10", ""},
                                           {"FRMTEST_tiHome", ""},
                                           {"FRMTEST_mnuLanguages", ""}});
    QTest::newRow("blank texts") << items({{"FRMTEST_CAPTION", "   "},
                                           {"FRMTEST_cmdOK", "  "},
                                           {"FRMTEST_TabPanel10", " "},
                                           {"FRMTEST_mnuChangeLanguages", "  "}});
    QTest::newRow("line without closing tag")
        << QStringList{"<FRMTEST_cmdOK>broken", "<FRMTEST_CAPTION>broken"};
}

void tst_Translate::noTextKeepsTheDesign() {
    QFETCH(QStringList, lines);
    modLanguages::aLangData = lines;
    frmTest* w = frmTest::instance();
    modLanguages::translateForm(w, QStringLiteral("FRMTEST"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Design title"));
    QCOMPARE(w->text("cmdOK"), QStringLiteral("OK"));
    QCOMPARE(w->text("rbProxy", 3), QStringLiteral("Proxy 3"));
    QCOMPARE(w->tab(0), QStringLiteral("Location"));
    QCOMPARE(w->tool("tiHome"), QStringLiteral("Home"));
    QCOMPARE(w->menuText("mnuLanguages"), QStringLiteral("Languages"));
    QCOMPARE(w->menuText("mnuChangeLanguages"), QStringLiteral("Change Languages"));
}

void tst_Translate::keysIgnoreLetterCase() {
    modLanguages::aLangData = items({{"FRMTEST_CMDOK", "Valider"}, {"frmtest_tabpanel11", "Choix"}});
    frmTest* w = frmTest::instance();
    modLanguages::translateForm(w, QStringLiteral("frmTest"));
    QCOMPARE(w->text("cmdOK"), QStringLiteral("Valider"));
    QCOMPARE(w->tab(1), QStringLiteral("Choix"));
}

void tst_Translate::laterLanguageKeepsTextsItLacks() {
    frmTest* w = frmTest::instance();
    modLanguages::aLangData = items({{"FRMTEST_cmdOK", "Valider"}, {"FRMTEST_lblName", "Nom"}});
    modLanguages::translateForm(w, QStringLiteral("FRMTEST"));
    modLanguages::aLangData = items({{"FRMTEST_lblName", "Name"}});
    modLanguages::translateForm(w, QStringLiteral("FRMTEST"));
    QCOMPARE(w->text("cmdOK"), QStringLiteral("Valider"));
    QCOMPARE(w->text("lblName"), QStringLiteral("Name"));
}

void tst_Translate::outsideTextIsShownPlain() {
    modLanguages::aLangData = items({{"FRMTEST_lblName", "<b>bold</b>"},
                                     {"FRMTEST_cmdOK", "Save & go"},
                                     {"FRMTEST_TabPanel10", "A & B"},
                                     {"FRMTEST_mnuChangeLanguages", "C & D"}});
    frmTest* w = frmTest::instance();
    modLanguages::translateForm(w, QStringLiteral("FRMTEST"));
    auto* label = qobject_cast<QLabel*>(w->control("lblName"));
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), QStringLiteral("<b>bold</b>"));
    QCOMPARE(w->text("cmdOK"), QStringLiteral("Save & go")); // not a mnemonic
    QCOMPARE(w->tab(0), QStringLiteral("A && B"));
    QCOMPARE(w->menuText("mnuChangeLanguages"), QStringLiteral("C && D"));
}

void tst_Translate::agreementKeepsProgramNameAsTitle() {
    testsupport::TestProfile profile;
    modMarquel::mqProgName = QStringLiteral("Zentavo");
    modLanguages::aLangData = items({{"FRMAGREEMENT_CAPTION", "Contrat"},
                                     {"FRMAGREEMENT_txtAgree", "Contrat d'utilisation"},
                                     {"FRMAGREEMENT_cmdNext", "Suivant"},
                                     {"FRMAGREEMENT_cmdCancel", "Annuler"},
                                     {"FRMAGREEMENT_chkUser", "J'accepte"},
                                     {"FRMAGREEMENT_txtEULA", "must not be set"}});
    frmAgreement* w = frmAgreement::instance();
    QCOMPARE(w->windowTitle(), QStringLiteral("Zentavo"));
    QCOMPARE(w->txtAgree->text(), QStringLiteral("Contrat d'utilisation"));
    QCOMPARE(w->cmdNext->text(), QStringLiteral("Suivant"));
    QCOMPARE(w->cmdCancel->text(), QStringLiteral("Annuler"));
    QCOMPARE(w->chkUser->text(), QStringLiteral("J'accepte"));
    QVERIFY(w->txtEULA->toPlainText() != QStringLiteral("must not be set"));
    modMarquel::mqProgName.clear();
}

QTEST_MAIN(tst_Translate)
#include "tst_Translate.moc"
