// Window text extraction and the translators' files: the keys and skip rules of the
// item lines, the English translation file and the template, the language-code lookup.

#include "core/modMarquel.h"
#include "help/HelpPage.h"
#include "help/TranslationWriters.h"
#include "help/WindowTexts.h"
#include "localisation/modLanguages.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/modMainForm.h"
#include "platform/Folders.h"
#include "platform/ToolBar.h"
#include "addcontent/frmAdd.h"
#include "settings/frmLocation.h"
#include "settings/frmSetup.h"
#include "updates/frmUpdate.h"
#include "support/MsgBoxRecorder.h"
#include "support/RoadProfile.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// A window with a control of every kind the extraction knows, in a known order.
class frmSample : public fw::SingleWindow<frmSample> {
public:
    static inline QString title = QStringLiteral("Sample");
    static fw::WindowDesign windowDesign() {
        fw::WindowDesign d;
        d.title = title;
        d.visible = false;
        return d;
    }
    frmSample() {
        auto* c = new QWidget(this);
        setCentralWidget(c);
        using K = fw::ControlKind;
        const auto label = [&](const char* name, const QString& text) {
            auto* l = new QLabel(text, c);
            registerControl(l, QString::fromLatin1(name), K::Label);
        };
        label("lblEmpty", QString());
        label("lblDash", QStringLiteral("-"));
        label("lblBlank", QStringLiteral(" "));
        label("lblUntitled", QStringLiteral("untitled"));
        label("lblTwoBlanks", QStringLiteral("  "));
        label("lblAmp", QStringLiteral("A&B <i>x</i>"));
        label("lblOnlyAmp", QStringLiteral("&"));
        registerControl(new QPushButton(QStringLiteral("Go"), c), QStringLiteral("cmdGo"), K::PushButton);
        // A picture button (icon and caption) after a push button yields no line.
        registerControl(new QPushButton(QStringLiteral("Check Online"), c), QStringLiteral("BevelButton1"),
                        K::PictureButton);
        registerControl(new QLineEdit(QStringLiteral("typed"), c), QStringLiteral("txtField"), K::TextField);
        registerControl(new QCheckBox(QStringLiteral("Check"), c), QStringLiteral("chkOne"), K::CheckBox);
        for (int i = 0; i < 3; ++i)
            registerControl(new QRadioButton(QStringLiteral("Radio %1").arg(i), c),
                            QStringLiteral("rbObject"), K::RadioButton, i);
        registerControl(new QGroupBox(QStringLiteral("Step"), c), QStringLiteral("frmStep"), K::GroupBox, 0);
        registerControl(new QGroupBox(QStringLiteral("Step 2"), c), QStringLiteral("frmStep"), K::GroupBox, 1);
        auto* tabs = new QTabWidget(c);
        tabs->addTab(new QWidget, QStringLiteral("General"));
        tabs->addTab(new QWidget, QStringLiteral("Website"));
        tabs->addTab(new QWidget, QStringLiteral("Users"));
        registerControl(tabs, QStringLiteral("TabPanel1"), K::TabPanel);
        auto* bar = new fw::ItemToolBar(c, QStringLiteral("tbSample"));
        bar->appendButton(QStringLiteral("tiOne"), QStringLiteral("One"));
        bar->appendSeparator();
        bar->appendSpace(QStringLiteral("tiSpace"));
        bar->appendButton(QStringLiteral("tbWebsite"), QStringLiteral("Website"));
        registerControl(bar, QStringLiteral("tbSample"), K::Toolbar);

        auto* menus = new fw::ItemMenuBar(this);
        menus->appendMenu(QStringLiteral("FileMenu"), QStringLiteral("&File"));
        menus->appendItem(QStringLiteral("FileMenu"), QStringLiteral("mnuQuit"), QStringLiteral("Quit"));
        menus->appendSeparator(QStringLiteral("FileMenu"));
        menus->appendMenu(QStringLiteral("mnuMore"), QStringLiteral("More"), QStringLiteral("FileMenu"));
        menus->appendItem(QStringLiteral("mnuMore"), QStringLiteral("mnuDeep"), QStringLiteral("Deep"));
        setMenuBar(menus);
    }
};

const QString kSampleLines = QStringLiteral(
    "<FRMSAMPLE_CAPTION>Sample</FRMSAMPLE_CAPTION>\n"
    "<FRMSAMPLE_LBLTWOBLANKS>  </FRMSAMPLE_LBLTWOBLANKS>\n"
    "<FRMSAMPLE_LBLAMP>AB <i>x</i></FRMSAMPLE_LBLAMP>\n"
    "<FRMSAMPLE_LBLONLYAMP></FRMSAMPLE_LBLONLYAMP>\n"
    "<FRMSAMPLE_CMDGO>Go</FRMSAMPLE_CMDGO>\n"
    "<FRMSAMPLE_CHKONE>Check</FRMSAMPLE_CHKONE>\n"
    "<FRMSAMPLE_RBOBJECT>Radio 0</FRMSAMPLE_RBOBJECT>\n"
    "<FRMSAMPLE_RBOBJECT1>Radio 1</FRMSAMPLE_RBOBJECT1>\n"
    "<FRMSAMPLE_RBOBJECT2>Radio 2</FRMSAMPLE_RBOBJECT2>\n"
    "<FRMSAMPLE_FRMSTEP>Step</FRMSAMPLE_FRMSTEP>\n"
    "<FRMSAMPLE_FRMSTEP1>Step 2</FRMSAMPLE_FRMSTEP1>\n"
    "<FRMSAMPLE_TABPANEL10>General</FRMSAMPLE_TABPANEL10>\n"
    "<FRMSAMPLE_TABPANEL12>Users</FRMSAMPLE_TABPANEL12>\n"
    "<FRMSAMPLE_TIONE>One</FRMSAMPLE_TIONE>\n"
    "<FRMSAMPLE_TBWEBSITE>Website</FRMSAMPLE_TBWEBSITE>\n"
    "<FRMSAMPLE_FILEMENU>File</FRMSAMPLE_FILEMENU>\n"
    "<FRMSAMPLE_MNUQUIT>Quit</FRMSAMPLE_MNUQUIT>\n"
    "<FRMSAMPLE_MNUMORE>More</FRMSAMPLE_MNUMORE>\n");

QString readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

QStringList keysOf(const QString& lines) {
    QStringList keys;
    static const QRegularExpression item(QStringLiteral("^<([^>/]+)>.*</\\1>$"),
                                         QRegularExpression::MultilineOption);
    for (auto it = item.globalMatch(lines); it.hasNext();) keys << it.next().captured(1);
    return keys;
}

// The item keys of one language group of a shipped language file, upper-cased.
QStringList shippedKeys(const QString& file, const QString& lang) {
    const QString text = readFile(file);
    const qsizetype start = text.indexOf(QStringLiteral("xml:lang=\"") + lang + QLatin1Char('"'));
    const qsizetype end = text.indexOf(QStringLiteral("</LANGUAGE_GROUP>"), start);
    QStringList keys;
    for (const QString& k : keysOf(text.mid(start, end - start))) keys << k.toUpper();
    return keys;
}

} // namespace

class tst_TranslatorFiles : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::RoadProfile> m_profile;
    std::unique_ptr<QTemporaryDir> m_tree;
    QList<QUrl> m_opened;

    QString filesFolder() const { return m_tree->filePath(QStringLiteral("Files")); }

private Q_SLOTS:
    void init() {
        modDoMarquel::doMarquel();
        m_profile = std::make_unique<testsupport::RoadProfile>();
        m_tree = std::make_unique<QTemporaryDir>();
        // The default folder two levels below the temporary tree.
        const QString deep = m_tree->filePath(QStringLiteral("app/bin"));
        QVERIFY(QDir().mkpath(deep));
        fw::setDefaultFolderForTesting(deep);
        m_opened.clear();
        modMainForm::openUrlHook = [this](const QUrl& url) {
            m_opened << url;
            return true;
        };
    }
    void cleanup() {
        fw::setDefaultFolderForTesting(QString());
        modMainForm::openUrlHook = nullptr;
        if (frmSample* w = frmSample::existing()) w->Close();
        QTRY_VERIFY(!frmSample::isOpen());
        m_profile.reset();
    }

    void itemLinesFollowKeysAndSkipRules() {
        frmSample* w = frmSample::instance();
        QCOMPARE(modLanguages::getLangXML(w, QStringLiteral("frmSample")), kSampleLines);
        QCOMPARE(modLanguages::getLangXML(w, QStringLiteral("FRMSAMPLE")), kSampleLines);
    }

    // A picture button is translated like a button, though it is not listed.
    void pictureButtonTranslatedNotListed() {
        frmSample* w = frmSample::instance();
        modLanguages::aLangData = QStringList{QStringLiteral("<FRMSAMPLE_BEVELBUTTON1>Online prüfen</FRMSAMPLE_BEVELBUTTON1>")};
        modLanguages::translateForm(w, QStringLiteral("FRMSAMPLE"));
        modLanguages::aLangData.clear();
        QCOMPARE(qobject_cast<QPushButton*>(w->control(QStringLiteral("BevelButton1")))->text(),
                 QStringLiteral("Online prüfen"));
        QVERIFY(!modLanguages::getLangXML(w, QStringLiteral("FRMSAMPLE")).contains(QStringLiteral("BEVELBUTTON1")));
        // The settings window's picture button likewise.
        QVERIFY(!modLanguages::getLangXML(frmSetup::instance(), QStringLiteral("FRMSETUP"))
                     .contains(QStringLiteral("FRMSETUP_BEVELBUTTON1")));
        delete frmSetup::existing();
    }

    void titleLine_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("listed");
        QTest::newRow("untitled in any case") << QStringLiteral("UNTITLED") << false;
        QTest::newRow("empty title is listed") << QString() << true;
    }
    void titleLine() {
        QFETCH(QString, title);
        QFETCH(bool, listed);
        frmSample* w = frmSample::instance();
        w->setWindowTitle(title);
        const QString lines = modLanguages::getLangXML(w, QStringLiteral("FRMSAMPLE"));
        QCOMPARE(lines.startsWith(QStringLiteral("<FRMSAMPLE_CAPTION></FRMSAMPLE_CAPTION>\n")), listed);
        QCOMPARE(lines.contains(QStringLiteral("_CAPTION")), listed);
    }

    // Every text that the shipped language files translate in the translators' windows
    // is in the English translation file, each key once.
    void translationFileListsEveryShippedKeyOnce() {
        testsupport::MsgBoxRecorder boxes;
        modProgramSpecific::makeLanguageFile();
        const QString path = QDir(filesFolder()).filePath(QStringLiteral("Translation26.txt"));
        const QString text = readFile(path);
        QVERIFY(!text.isEmpty());
        QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(path)});
        QVERIFY(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<XML_DIZ_INFO>\n")));
        QVERIFY(text.contains(QStringLiteral("\n<LANGUAGE_NAME>English</LANGUAGE_NAME>\n<TRANSLATION_ITEMS>\n<FRMMAIN_CAPTION>")));
        QVERIFY(text.endsWith(modProgramSpecific::setMessagesLocal() +
                              QStringLiteral("</TRANSLATION_ITEMS>\n</LANGUAGE_GROUP>\n")));

        const QStringList listed = keysOf(text);
        // (The built-in message table itself holds a key twice; windows list each once.)
        for (const QString& key : listed)
            if (!key.startsWith(QStringLiteral("MSG_"))) QVERIFY2(listed.count(key) == 1, qPrintable(key));
        const QString shipped = QDir(fw::resourcesFolder()).filePath(QStringLiteral("Localization.txt"));
        for (const QString& key : shippedKeys(shipped, QStringLiteral("en"))) {
            static const QRegularExpression ours(QStringLiteral("^(FRMMAIN|FRMADD|FRMUPDATE|FRMSETUP|FRMLOCATION)_"));
            if (!ours.match(key).hasMatch()) continue;
            // The settings window's picture button is translated but not listed.
            if (key == QStringLiteral("FRMSETUP_BEVELBUTTON1")) {
                QVERIFY(!listed.contains(key));
                continue;
            }
            QVERIFY2(listed.contains(key), qPrintable(key));
        }

        // Written again with the same texts: the same file, replaced, not appended to.
        modProgramSpecific::makeLanguageFile();
        QCOMPARE(readFile(path), text);
        // Closing the main window would quit; the test's windows just go.
        delete frmMain::existing();
        delete frmLocation::existing();
        delete frmAdd::existing();
        delete frmSetup::existing();
        delete frmUpdate::existing();
    }

    void templateHoldsNineEmptyGroupsWithTheirCodes() {
        QFile installed(modLanguages::programFile(modLanguages::kProgramLanguageFile));
        QVERIFY(installed.open(QIODevice::WriteOnly));
        installed.write("<LANGUAGE_GROUP xml:lang=\"de\">\n<LANGUAGE_NAME>german - deutsch</LANGUAGE_NAME>\n"
                        "</LANGUAGE_GROUP>\n<LANGUAGE_GROUP xml:lang=\"en\">\n"
                        "<LANGUAGE_NAME>English - English</LANGUAGE_NAME></LANGUAGE_GROUP>\n"
                        "<LANGUAGE_GROUP xml:lang=\"xx\"><LANGUAGE_NAME>English - English</LANGUAGE_NAME></LANGUAGE_GROUP>\n"
                        "<LANGUAGE_GROUP xml:lang=\"nl\"><LANGUAGE_NAME>Dutch - Nederlands </LANGUAGE_NAME></LANGUAGE_GROUP>\n");
        installed.close();
        modLanguages::makeTransTemplate();
        const QString path = QDir(filesFolder()).filePath(QStringLiteral("Localization.txt"));
        const QStringList lines = readFile(path).split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 72 + 1); // every line ends with the line end
        QCOMPARE(lines.at(3), QStringLiteral("<LOCALIZATION_FILE_VERSION>1.00</LOCALIZATION_FILE_VERSION>"));
        QCOMPARE(lines.at(5), QStringLiteral("<DESCRIPTION>This file contains translations for ") +
                                  modMarquel::mqProgName + QStringLiteral(" software</DESCRIPTION>"));
        const QStringList names = modLanguages::ListLangsShort();
        QCOMPARE(names.size(), 9);
        for (int i = 0; i < 9; ++i) {
            const int at = 9 + 7 * i;
            const QString code = names.at(i) == QStringLiteral("English - English") ? QStringLiteral("en")
                                 : names.at(i) == QStringLiteral("German - Deutsch") ? QStringLiteral("de")
                                                                                     : QString();
            QCOMPARE(lines.at(at), QStringLiteral("<LANGUAGE_GROUP xml:lang=\"") + code + QStringLiteral("\">"));
            QCOMPARE(lines.at(at + 1), QStringLiteral("<LANGUAGE_NAME>") + names.at(i) + QStringLiteral("</LANGUAGE_NAME>"));
            QCOMPARE(lines.at(at + 2), i == 0 ? QStringLiteral("<TRANSLATION_SOURCE>Human</TRANSLATION_SOURCE>")
                                              : QStringLiteral("<TRANSLATION_SOURCE>Computer</TRANSLATION_SOURCE>"));
            QCOMPARE(lines.at(at + 3), QStringLiteral("<TRANSLATION_ITEMS>"));
            QCOMPARE(lines.at(at + 4), QString());
            QCOMPARE(lines.at(at + 5), QStringLiteral("</TRANSLATION_ITEMS>"));
        }
        QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    }

    void languageCodeLookup_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::newRow("code across a line end") << QByteArray("<LANGUAGE_GROUP xml:lang=\"en\">\n<LANGUAGE_NAME>English</LANGUAGE_NAME></LANGUAGE_GROUP>")
                                                << QStringLiteral("ENGLISH") << QStringLiteral("en");
        QTest::newRow("unclosed group ends") << QByteArray("<LANGUAGE_GROUP xml:lang=\"fr\"><LANGUAGE_NAME>French</LANGUAGE_NAME>")
                                             << QStringLiteral("French") << QStringLiteral("fr");
        QTest::newRow("no attribute") << QByteArray("<LANGUAGE_GROUP><LANGUAGE_NAME>French</LANGUAGE_NAME></LANGUAGE_GROUP>")
                                      << QStringLiteral("French") << QString();
        QTest::newRow("no quotes") << QByteArray("<LANGUAGE_GROUP xml:lang=fr><LANGUAGE_NAME>French</LANGUAGE_NAME></LANGUAGE_GROUP>")
                                   << QStringLiteral("French") << QString();
        QTest::newRow("no name tag matches nothing") << QByteArray("<LANGUAGE_GROUP xml:lang=\"fr\">French</LANGUAGE_GROUP>")
                                                     << QStringLiteral("French") << QString();
    }
    void languageCodeLookup() {
        QFETCH(QByteArray, file);
        QFETCH(QString, name);
        QFETCH(QString, code);
        QCOMPARE(modLanguages::getLangShort(name), QString()); // no file yet
        QFile installed(modLanguages::programFile(modLanguages::kProgramLanguageFile));
        QVERIFY(installed.open(QIODevice::WriteOnly));
        installed.write(file);
        installed.close();
        QCOMPARE(modLanguages::getLangShort(name), code);
    }

    void noFolderTwoLevelsUpWritesAndOpensNothing() {
        fw::setDefaultFolderForTesting(QStringLiteral("/"));
        modLanguages::makeTransTemplate();
        QCOMPARE(modLanguages::translationOutputFolder(), QString());
        QVERIFY(m_opened.isEmpty());
    }
};

QTEST_MAIN(tst_TranslatorFiles)
#include "tst_TranslatorFiles.moc"
