// The translatable texts of every window built so far: each key is shipped in every
// language of the program's language files, and each text, translated, fits its
// control at the window's smallest size.
#include "startup/frmAgreement.h"
#include "core/modMarquel.h"
#include "core/modPrefs.h"
#include "core/ResourceItems.h"
#include "help/frmAbout.h"
#include "help/frmHelp.h"
#include "localisation/frmLangs.h"
#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "platform/Folders.h"
#include "platform/ListBox.h"
#include "platform/SegmentedControl.h"
#include "platform/Text.h"
#include "platform/ToolBar.h"
#include "addcontent/frmAdd.h"
#include "settings/frmLocation.h"
#include "settings/frmSetup.h"
#include "updates/frmUpdate.h"
#include "support/DesktopScreen.h"
#include "support/MsgBoxRecorder.h"
#include "support/TestProfile.h"
#include "web/frmProxy.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The windows that translate themselves, each with its form key and the keys of the
// texts it shows by itself (status lines, headings, captions it sets while it runs).
// A new window is one more line here. Not in the list: the start-up router and the
// splash (no texts), the player and page-rendering windows (not translated).
struct BuiltWindow {
    const char* formKey;
    fw::Window* (*open)();
    QStringList ownKeys;
};
const QList<BuiltWindow>& builtWindows() {
    static const QList<BuiltWindow> windows = {
        {"FRMAGREEMENT", []() -> fw::Window* { return frmAgreement::instance(); }, {}},
        {"FRMLANGS", []() -> fw::Window* { return frmLangs::instance(); },
         {"MSG_TRANSSOURCE", "MSG_HUMAN", "MSG_COMPUTER"}},
        {"FRMPROXY", []() -> fw::Window* { return frmProxy::instance(); },
         {"MSG_PROXY01", "MSG_PROXY02", "MSG_PROXY03", "MSG_PROXY04"}},
        {"FRMLOCATION", []() -> fw::Window* { return frmLocation::instance(); }, {"MSG_SHOWALL"}},
        {"FRMMAIN", []() -> fw::Window* { return frmMain::instance(); },
         {"FRMMAIN_LOADINGTITLE", "MSG_FAV01", "MSG_FAV02", "MSG_REPORT", "MSG_REPORTED", "MSG_DEFAULT",
          "MSG_COL01", "MSG_COL02", "MSG_COL03", "MSG_COL04", "MSG_COL05", "MSG_COL06", "MSG_COL07",
          "MSG_COL08", "MSG_COL09", "MSG_COL10", "MSG_COL11", "MSG_COL12", "MSG_COL13",
          "MSG_COL14"}},
        {"FRMSETUP", []() -> fw::Window* { return frmSetup::instance(); }, {}},
        {"FRMADD", []() -> fw::Window* { return frmAdd::instance(); }, {}},
        {"FRMUPDATE", []() -> fw::Window* { return frmUpdate::instance(); }, {}},
        {"FRMHELP", []() -> fw::Window* { return frmHelp::instance(); }, {}},
        {"FRMABOUT", []() -> fw::Window* { return frmAbout::instance(); }, {}},
    };
    return windows;
}

// Keys of translatable controls that are deliberately not shipped (whole-key patterns,
// letter case ignored), each with why.
const struct {
    const char* pattern;
    const char* why;
} kNotShipped[] = {
    {"FRMLANGS_TXTPROGRAMNAME", "shows the program's name, set by the window"},
    {"FRMLANGS_LBLSOURCE", "set by the window from MSG_TRANSSOURCE and the source's name"},
    {"FRMPROXY_GRPMANUAL", "the manual group has no caption"},
    {"FRMLOCATION_CMDVPN", "the VPN provider's name"},
    {"FRMPROXY_(FileMenu|EditMenu|HelpMenu|mnu[A-Za-z]*|Edit[A-Za-z]*|FileQuit)",
     "the program's shared menu bar, translated with the main window's keys"},
    {"FRMMAIN_CAPTION", "the title is the branding title (and the loading text), set by the window"},
    {"FRMMAIN_TBWEBSITE[0-9]*", "captioned from the branding's website captions"},
    {"FRMMAIN_LBLCAMNAME", "the chosen channel's name"},
    {"FRMMAIN_LBLEPISODE", "the chosen episode's line"},
    {"FRMMAIN_TXTSTATUS", "the status line, set from message keys"},
    {"FRMMAIN_CMDDELSEARCH", "\"X\", the same in every language"},
    {"FRMMAIN_ADMINPANEL", "the moderators' panel, shown only with the service's marker file"},
    {"FRMMAIN_SC1([0-9]|1[0-9]|2[0-6])", "the letters A to Z and \"#\" of the letter bar"},
    {"FRMABOUT_TXT(PROGRAMNAME|VERSION|OWNER|WEBSITE)", "the branding texts and the version, set by the window"},
    {"FRMABOUT_CAPTION", "the title is the program's name"},
};

bool leftOutBy(const char* pattern, const QString& key) {
    const QRegularExpression re(QRegularExpression::anchoredPattern(QString::fromLatin1(pattern)),
                                QRegularExpression::CaseInsensitiveOption);
    return re.match(key).hasMatch();
}

bool deliberatelyLeftOut(const QString& key) {
    for (const auto& n : kNotShipped)
        if (leftOutBy(n.pattern, key)) return true;
    return false;
}

// One translatable text of a window: its key, what the window shows for it now, and
// whether that text fits its control (an empty answer: it fits; else what is cut).
struct Text {
    QString key;
    std::function<QString()> shown;
    std::function<QString()> cut;
};

QString fitsWidth(const QString& text, int need, int have) {
    if (need <= have) return {};
    return QStringLiteral("\"%1\" needs %2 px, has %3").arg(text).arg(need).arg(have);
}

// The visible control cuts nothing of its text.
QString labelCut(const QLabel* l) {
    if (!l->isVisibleTo(l->window()) || l->text().isEmpty()) return {};
    const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    int flags = int(l->alignment());
    if (l->wordWrap()) flags |= Qt::TextWordWrap;
    const QRect need = l->fontMetrics().boundingRect(room, flags, l->text());
    if (room.contains(need)) return {};
    return QStringLiteral("\"%1\" needs %2x%3, has %4x%5")
        .arg(l->text())
        .arg(need.width())
        .arg(need.height())
        .arg(room.width())
        .arg(room.height());
}

QString buttonCut(const QAbstractButton* b) {
    if (!b->isVisibleTo(b->window()) || b->text().isEmpty()) return {};
    const QString text = fw::unescapeMnemonic(b->text());
    if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b) ||
        qobject_cast<const QToolButton*>(b))
        return fitsWidth(text, b->sizeHint().width(), b->width());
    // A push button's size hint has a least width of its own; the text needs less.
    const QStyle* style = b->style();
    int need = b->fontMetrics().horizontalAdvance(text) +
               style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
               2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    if (!b->icon().isNull()) need += b->iconSize().width() + 4;
    return fitsWidth(text, need, b->width());
}

QString groupCut(const QGroupBox* g) {
    if (!g->isVisibleTo(g->window()) || g->title().isEmpty()) return {};
    const QString text = fw::unescapeMnemonic(g->title());
    return fitsWidth(text, g->fontMetrics().horizontalAdvance(text) + 16, g->width());
}

// Every heading of a column that shows is whole.
QString headingsCut(fw::ListBox* list) {
    if (!list->isVisibleTo(list->window()) || !list->HasHeading()) return {};
    const QHeaderView* h = list->view()->header();
    const int margins = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    QStringList cut;
    for (int c = 0; c < list->ColumnCount(); ++c) {
        const QString heading = list->Heading(c);
        if (heading.isEmpty() || list->ColumnWidth(c) == 0) continue;
        const QString one = fitsWidth(heading, h->fontMetrics().horizontalAdvance(heading) + margins,
                                      list->ColumnWidth(c));
        if (!one.isEmpty()) cut << one;
    }
    return cut.join(", ");
}

QString controlCut(QObject* o) {
    if (auto* list = qobject_cast<fw::ListBox*>(o)) return headingsCut(list);
    if (auto* l = qobject_cast<QLabel*>(o)) return labelCut(l);
    if (auto* b = qobject_cast<QAbstractButton*>(o)) return buttonCut(b);
    if (auto* g = qobject_cast<QGroupBox*>(o)) return groupCut(g);
    return {};
}

// A menu of the menu bar is shown on the bar itself, not pushed into its overflow.
QString menuCut(QMenuBar* bar, QAction* a) {
    const QRect r = bar->actionGeometry(a);
    if (!r.isEmpty() && bar->rect().contains(r)) return {};
    return QStringLiteral("menu \"%1\" is not on the bar").arg(fw::unescapeMnemonic(a->text()));
}

// A tool button is on the toolbar (not in its overflow) and as wide as its text needs.
QString toolCut(QToolBar* bar, QAction* a) {
    if (!a->isVisible()) return {};
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
    if (!button || !button->isVisible() || !bar->rect().contains(button->geometry()))
        return QStringLiteral("tool button \"%1\" is not on the toolbar").arg(a->text());
    return buttonCut(button);
}

// Every translatable text of the window, walked as the window translation walks it:
// the title, the captions of its registered labels, buttons, check boxes, radio
// buttons and group boxes, its tabs and segments, its toolbar buttons, and its menu
// bar's menus and their items.
QList<Text> translatableTexts(fw::Window* w, const QString& formKey) {
    QList<Text> texts;
    texts.append({formKey + "_CAPTION", [w] { return w->windowTitle(); }, [] { return QString(); }});
    for (const fw::ControlEntry& c : w->controls()) {
        QObject* o = c.object.data();
        if (!o) continue;
        const QString base = formKey + "_" + c.name;
        if (auto* tabs = qobject_cast<QTabWidget*>(o)) {
            for (int t = 0; t < tabs->count(); ++t)
                texts.append({base + QString::number(t),
                              [tabs, t] { return fw::unescapeMnemonic(tabs->tabText(t)); },
                              [] { return QString(); }});
        } else if (auto* seg = qobject_cast<fw::SegmentedControl*>(o)) {
            for (int t = 0; t < seg->segmentCount(); ++t)
                texts.append({base + QString::number(t), [seg, t] { return seg->caption(t); },
                              [seg, t] {
                                  const int need = seg->fontMetrics().horizontalAdvance(seg->caption(t)) + 4;
                                  return fitsWidth(seg->caption(t), need, seg->segmentRect(t).width());
                              }});
        } else if (auto* bar = qobject_cast<QToolBar*>(o)) {
            for (QAction* a : bar->actions()) {
                if (!fw::isToolButtonItem(a)) continue;
                texts.append({formKey + "_" + a->objectName(),
                              [a] { return fw::unescapeMnemonic(a->text()); },
                              [bar, a] { return toolCut(bar, a); }});
            }
        } else {
            switch (c.kind) {
            case fw::ControlKind::Label:
            case fw::ControlKind::PushButton:
            case fw::ControlKind::BevelButton:
            case fw::ControlKind::PictureButton:
            case fw::ControlKind::CheckBox:
            case fw::ControlKind::RadioButton:
            case fw::ControlKind::GroupBox: {
                const fw::ControlEntry entry = c;
                texts.append({c.index > 0 ? base + QString::number(c.index) : base,
                              [entry] { return fw::controlCaption(entry); },
                              [o] { return controlCut(o); }});
                break;
            }
            default: break;
            }
        }
    }
    if (auto* bar = qobject_cast<QMenuBar*>(w->menuWidget())) {
        auto name = [](QAction* a) {
            return a->menu() && !a->menu()->objectName().isEmpty() ? a->menu()->objectName()
                                                                   : a->objectName();
        };
        for (QAction* m : bar->actions()) {
            if (m->isSeparator()) continue;
            texts.append({formKey + "_" + name(m), [m] { return fw::unescapeMnemonic(m->text()); },
                          [bar, m] { return menuCut(bar, m); }});
            if (!m->menu()) continue;
            for (QAction* k : m->menu()->actions()) {
                if (k->isSeparator()) continue;
                texts.append({formKey + "_" + name(k), [k] { return fw::unescapeMnemonic(k->text()); },
                              [] { return QString(); }});
            }
        }
    }
    return texts;
}

// Whether the loaded language items hold a text for the key (the built-in English
// table does not count: it is no shipped language).
bool shipped(const QString& key) {
    static const QRegularExpression line(QStringLiteral("^\\s*<([^>]+)>(.*)</\\1>\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (const QString& l : modLanguages::aLangData) {
        const auto m = line.match(l);
        if (m.hasMatch() && fw::equals(m.captured(1), key) && !m.captured(2).trimmed().isEmpty())
            return true;
    }
    return false;
}

void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

// What the window cuts of its texts at its size now: "" when nothing.
QString cutTexts(fw::Window* w, const QString& formKey) {
    QStringList cut;
    for (const Text& t : translatableTexts(w, formKey))
        if (const QString c = t.cut(); !c.isEmpty()) cut << t.key + ": " + c;
    // The headings of its lists (their texts are message keys of the window's own).
    for (const fw::ControlEntry& c : w->controls()) {
        if (c.kind != fw::ControlKind::ListBox) continue;
        if (const QString h = controlCut(c.object.data()); !h.isEmpty()) cut << c.name + ": " + h;
    }
    // A field's design text (the proxy window's test address) shows whole.
    for (const fw::ControlEntry& c : w->controls()) {
        auto* field = qobject_cast<QLineEdit*>(c.object.data());
        if (!field || field->text().isEmpty() || !field->isVisibleTo(w)) continue;
        const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
        const QMargins m = field->textMargins();
        const int room = field->width() - 2 * frame - m.left() - m.right() - 4;
        const QString c2 = fitsWidth(field->text(), field->fontMetrics().horizontalAdvance(field->text()), room);
        if (!c2.isEmpty()) cut << c.name + ": " + c2;
    }
    if (cut.isEmpty()) return {};
    return QStringLiteral(" at %1x%2: ").arg(w->width()).arg(w->height()) + cut.join("; ");
}

const QStringList kShippedLanguages = {"English - English", "German - Deutsch", "French - Français",
                                       "Spanish - Español"};

} // namespace

class tst_WindowTexts : public QObject {
    Q_OBJECT

public:
    // Measured on a desktop's screen, where the main window's toolbar has room for all.
    static void initMain() { testsupport::useDesktopScreen(); }

private:
    std::unique_ptr<testsupport::TestProfile> m_profile;

    void closeAll() {
        // Deleted rather than closed: closing the agreement or the main window quits.
        // Hidden first, so that what a control does when it loses the focus runs while
        // its window is whole.
        for (fw::Window* w : fw::openWindows()) w->hide();
        settle();
        for (fw::Window* w : fw::openWindows()) delete w;
        settle();
    }

private Q_SLOTS:
    void initTestCase() {
        modDoMarquel::doMarquel();
        modLanguages::setMessages();
        m_profile = std::make_unique<testsupport::TestProfile>();
        modPrefs::setDBPaths();
        modPrefs::createDatabase();
        // The shipped language files, installed as the program installs them.
        QCOMPARE(modLanguages::ListLangs(), kShippedLanguages);
        modLanguages::aLangList = kShippedLanguages;
        QVERIFY(fw::writeFileAtomically(modLanguages::programFile(modLanguages::kSharedLanguageFile),
                                        ::LocalizationGlobal().toUtf8()));
    }
    void cleanup() {
        closeAll();
        modLanguages::aLangData.clear();
    }
    void cleanupTestCase() {
        modPrefs::DBPrefs.clear();
        m_profile.reset();
    }

    // The walk above finds what the window translation translates: a language whose
    // every text is its own key shows each key in its control.
    // Every key left out is one the walk finds: the list names no control that is gone.
    void walkMatchesTheTranslation() {
        QStringList walked;
        for (const BuiltWindow& b : builtWindows()) {
            fw::Window* w = b.open();
            QVERIFY2(w, b.formKey);
            const QList<Text> texts = translatableTexts(w, QString::fromLatin1(b.formKey));
            for (const Text& t : texts) walked << t.key;
            QStringList probe;
            for (const Text& t : texts) probe << "<" + t.key + ">#" + t.key + "#</" + t.key + ">";
            modLanguages::aLangData = probe;
            modLanguages::translateForm(w, QString::fromLatin1(b.formKey));
            for (const Text& t : texts)
                QVERIFY2(t.shown() == "#" + t.key + "#", qPrintable(t.key + " shows " + t.shown()));
            modLanguages::aLangData.clear();
            closeAll();
        }
        for (const auto& n : kNotShipped) {
            const bool found = std::any_of(walked.cbegin(), walked.cend(),
                                           [&](const QString& key) { return leftOutBy(n.pattern, key); });
            QVERIFY2(found, qPrintable(QStringLiteral("%1 (%2) is no control's key any more")
                                           .arg(n.pattern, n.why)));
        }
    }

    void everyKeyIsShipped_data() {
        QTest::addColumn<QString>("language");
        for (const QString& l : kShippedLanguages) QTest::newRow(qPrintable(l)) << l;
    }
    void everyKeyIsShipped() {
        QFETCH(QString, language);
        QStringList missing;
        for (const BuiltWindow& b : builtWindows()) {
            fw::Window* w = b.open();
            QVERIFY2(w, b.formKey);
            QStringList keys = b.ownKeys;
            for (const Text& t : translatableTexts(w, QString::fromLatin1(b.formKey)))
                if (!deliberatelyLeftOut(t.key)) keys << t.key;
            modLanguages::LoadLang(language);
            for (const QString& key : keys)
                if (!shipped(key)) missing << key;
            modLanguages::aLangData.clear();
            closeAll();
        }
        QVERIFY2(missing.isEmpty(), qPrintable(language + " lacks " + missing.join(", ")));
    }

    // The main window's title while the home view loads is in the chosen language too.
    void loadingTitleIsTranslated() {
        modLanguages::LoadLang(QStringLiteral("German - Deutsch"));
        QCOMPARE(frmMain::instance()->windowTitle(),
                 modMarquel::mqProgramTitle + QStringLiteral(" - Empfohlene Sender und Favoriten "
                                                             "werden angezeigt, während die "
                                                             "Senderliste geladen wird"));
    }

    // Each window opened in each language, at its smallest size (the main window as
    // small as it goes, as on an 800 x 600 screen).
    void everyTextFits_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("window");
        for (const QString& l : kShippedLanguages)
            for (int i = 0; i < builtWindows().size(); ++i)
                QTest::newRow(qPrintable(l + " " + builtWindows().at(i).formKey)) << l << i;
    }
    void everyTextFits() {
        QFETCH(QString, language);
        QFETCH(int, window);
        const BuiltWindow& b = builtWindows().at(window);
        modLanguages::LoadLang(language);
        fw::Window* w = b.open();
        QVERIFY(w);
        w->resize(800, 600);
        w->resize(1, 1); // the least the window allows
        w->Show();
        settle();
        QVERIFY(w->width() >= w->design().width || w->design().resizable);
        const QString cut = cutTexts(w, QString::fromLatin1(b.formKey));
        QVERIFY2(cut.isEmpty(), qPrintable(language + cut));
    }

    // With a channel chosen the channel list narrows beside the channel and episode panes:
    // the headings of both lists stay whole in every language, at the smallest size.
    void listHeadingsFitBesideThePanes_data() {
        QTest::addColumn<QString>("language");
        for (const QString& l : kShippedLanguages) QTest::newRow(qPrintable(l)) << l;
    }
    void listHeadingsFitBesideThePanes() {
        QFETCH(QString, language);
        modLanguages::LoadLang(language);
        frmMain* w = frmMain::instance();
        w->resize(800, 600);
        w->resize(1, 1);
        w->Show();
        settle();
        w->toggleChannelControls(true, "Channel", QString(), false, false, 0);
        w->toggleFeedControls(true, QString(), false, false, QString(), false);
        settle();
        QVERIFY(w->lstCams->isVisible() && w->lstCamShows->isVisible());
        QString cut;
        if (const QString c = headingsCut(w->lstCams); !c.isEmpty()) cut += " lstCams: " + c;
        if (const QString c = headingsCut(w->lstCamShows); !c.isEmpty()) cut += " lstCamShows: " + c;
        QVERIFY2(cut.isEmpty(), qPrintable(language + cut));
    }

    // The window makes room for its own texts, not for outside text of any length: a
    // long channel name or status line leaves its least size as it was.
    void outsideTextLeavesTheMainWindowsSize() {
        frmMain* main = frmMain::instance();
        main->resize(1, 1);
        settle();
        const QSize least = main->size();
        main->lblCamName->setText(QString(300, QLatin1Char('W')));
        main->txtStatus->setText(QString(300, QLatin1Char('W')));
        settle();
        QCOMPARE(main->minimumSize(), least);
        QCOMPARE(main->size(), least);
    }

    // A pick in the language chooser translates the chooser and the main window that
    // opened it again, while they are open: both make room for the new texts.
    void textsFitAfterALanguagePick_data() {
        QTest::addColumn<QString>("language");
        for (const QString& l : kShippedLanguages.mid(1)) QTest::newRow(qPrintable(l)) << l;
    }
    void textsFitAfterALanguagePick() {
        QFETCH(QString, language);
        testsupport::MsgBoxRecorder boxes;
        modLanguages::LoadLang(QStringLiteral("English - English"));
        frmMain* main = frmMain::instance();
        modLanguages::frmCalling = main;
        modLanguages::frmCallingName = QStringLiteral("FRMMAIN");
        frmLangs* chooser = frmLangs::instance();
        chooser->cmbLang->setCurrentText(language);
        chooser->cmbLang_Change();
        settle();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(main->tbMain->itemCaption(QStringLiteral("tiHome")),
                 modLanguages::getCaption(QStringLiteral("FRMMAIN_tiHome")));
        main->resize(1, 1);
        settle();
        QString cut = cutTexts(main, QStringLiteral("FRMMAIN")) + cutTexts(chooser, QStringLiteral("FRMLANGS"));
        QVERIFY2(cut.isEmpty(), qPrintable(language + cut));
        modLanguages::frmCallingName.clear();
    }
};

QTEST_MAIN(tst_WindowTexts)
#include "tst_WindowTexts.moc"
