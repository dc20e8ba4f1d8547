// The help page builders: chapters and their linked table of contents, the language
// group search, placeholders, versions and the sources of the three builders.

#include "core/ResourceItems.h"
#include "core/modMarquel.h"
#include "help/HelpPage.h"
#include "help/modLanguagesHelp.h"
#include "localisation/modLanguages.h"
#include "platform/Folders.h"
#include "support/TestProfile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

const QString kHead = QStringLiteral("<HTML><HEAD><meta Content-Type: text/html; charset=utf-8></HEAD><BODY>");
const QString kTail = QStringLiteral("</BODY></HTML>");
const QString kToc = QStringLiteral("<H1>Table of Contents</H1>");

QString group(const QString& name, const QString& items, const QString& lang = QStringLiteral("en")) {
    return QStringLiteral("<LANGUAGE_GROUP xml:lang=\"%1\">\n<LANGUAGE_NAME>%2</LANGUAGE_NAME>\n"
                          "<TRANSLATION_ITEMS>%3</TRANSLATION_ITEMS>\n</LANGUAGE_GROUP>\n")
        .arg(lang, name, items);
}

QString helpItem(const QString& html) {
    return QStringLiteral("<APP_HELP_HTML>") + html + QStringLiteral("</APP_HELP_HTML>");
}

QString helpFile(const QString& groups, const QString& version = QStringLiteral("1.00")) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<XML_DIZ_INFO>\n"
                          "<LOCALIZATION_FILE_INFO><LOCALIZATION_FILE_VERSION>%1"
                          "</LOCALIZATION_FILE_VERSION></LOCALIZATION_FILE_INFO>\n%2</XML_DIZ_INFO>\n")
        .arg(version, groups);
}

bool writeFile(const QString& path, const QString& text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(text.toUtf8()) >= 0;
}

QString readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

const QString kSampleHtml = QStringLiteral("Intro<h1>Start</h1>Text A<h1>Play</h1>Text B");
const QString kSampleContents = kToc + QStringLiteral("<a href='#Start'>Start</a><BR><a href='#Play'>Play</a><BR>");
const QString kSampleBody = QStringLiteral(
    "Intro<a name='Start'></a><h1>Start</h1>Text A<a name='Play'></a><h1>Play</h1>Text B");

} // namespace

class tst_HelpPage : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestProfile> m_profile;
    std::unique_ptr<QTemporaryDir> m_work; // working folder and resource folder of a test

    QString programFile(const QString& name) const {
        return QDir(m_profile->dataHome()).filePath(QStringLiteral("Zentavo/") + name);
    }
    void putHelpXml(const QString& text) {
        QVERIFY(QDir().mkpath(QFileInfo(programFile(QStringLiteral("Help.xml"))).path()));
        QVERIFY(writeFile(programFile(QStringLiteral("Help.xml")), text));
    }

private Q_SLOTS:
    void initTestCase() {
        modMarquel::mqProgName = QStringLiteral("Zentavo");
        modMarquel::mqCompany = QStringLiteral("Zentavo Works");
        modMarquel::mqWebsiteCaption = QStringLiteral("zentavo.example");
        modMarquel::mqWebsiteURL = QStringLiteral("https://zentavo.example/");
        modLanguages::setMessages();
    }
    void init() {
        m_profile = std::make_unique<testsupport::TestProfile>();
        m_work = std::make_unique<QTemporaryDir>();
        fw::setDefaultFolderForTesting(m_work->path());
        modLanguages::strHelpFile = QStringLiteral("previous page");
        modLanguages::helpVersion = QStringLiteral("1");
    }
    void cleanup() {
        fw::setDefaultFolderForTesting(QString());
        m_profile.reset();
        ResourceItems::setFolderForTesting(QString());
        ResourceItems::resetForTesting();
    }

    // ---- Page building -------------------------------------------------------------

    void buildPage_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("contents");
        QTest::addColumn<QString>("body");
        QTest::newRow("intro and two chapters") << kSampleHtml << kSampleContents << kSampleBody;
        QTest::newRow("capital headings")
            << QStringLiteral("Intro<H1>Start</H1>Text A")
            << kToc + QStringLiteral("<a href='#Start'>Start</a><BR>")
            << QStringLiteral("Intro<a name='Start'></a><h1>Start</H1>Text A");
        QTest::newRow("no heading") << QStringLiteral("<p>Only text</p>") << kToc
                                    << QStringLiteral("<p>Only text</p>");
        QTest::newRow("empty help") << QString() << kToc << QString();
        QTest::newRow("begins with a heading")
            << QStringLiteral("<h1>A</h1>x")
            << kToc + QStringLiteral("<a href='#A'>A</a><BR>")
            << QStringLiteral("<a name='A'></a><h1>A</h1>x");
        QTest::newRow("heading without closing tag")
            << QStringLiteral("i<h1>Open heading")
            << kToc + QStringLiteral("<a href='#'></a><BR>")
            << QStringLiteral("i<a name=''></a><h1>Open heading");
        QTest::newRow("same heading twice, markup and blanks kept in the link text")
            << QStringLiteral("<h1> <b>X</b></h1>1<h1> <b>X</b></h1>2")
            << kToc + QStringLiteral("<a href='# &lt;b&gt;X&lt;/b&gt;'> <b>X</b></a><BR>"
                                     "<a href='# &lt;b&gt;X&lt;/b&gt;'> <b>X</b></a><BR>")
            << QStringLiteral("<a name=' &lt;b&gt;X&lt;/b&gt;'></a><h1> <b>X</b></h1>1"
                              "<a name=' &lt;b&gt;X&lt;/b&gt;'></a><h1> <b>X</b></h1>2");
        QTest::newRow("apostrophe and ampersand stay inside the attributes")
            << QStringLiteral("<h1>L'installation & co</h1>x")
            << kToc + QStringLiteral("<a href='#L&#39;installation &amp; co'>L'installation & co</a><BR>")
            << QStringLiteral("<a name='L&#39;installation &amp; co'></a><h1>L'installation & co</h1>x");
    }
    void buildPage() {
        QFETCH(QString, html);
        QFETCH(QString, contents);
        QFETCH(QString, body);
        QCOMPARE(helppage::buildPage(html, false), kHead + contents + body + kTail);
        QCOMPARE(helppage::buildPage(html, true),
                 kHead + QStringLiteral("<font face='Helvetica'><h3>") + contents +
                     QStringLiteral("</h3></font>") + body + kTail);
    }

    void placeholdersAreFilledEverywhereIgnoringCase() {
        // A branding value holding a placeholder is filled by the pass over the page.
        modMarquel::mqCompany = QStringLiteral("[ProgramName] Works");
        putHelpXml(helpFile(group(QStringLiteral("English - English"),
                                  helpItem(QStringLiteral("<h1>[programname]</h1>[companyname], "
                                                          "[CompanyName]; [Website] at [WEBSITEURL]")))));
        modLanguages::LoadHelp(QStringLiteral("English - English"));
        modMarquel::mqCompany = QStringLiteral("Zentavo Works");
        const QString page = modLanguages::strHelpFile;
        QVERIFY(page.contains(QStringLiteral("<a href='#Zentavo'>Zentavo</a>")));
        QVERIFY(page.contains(QStringLiteral("<h1>Zentavo</h1>Zentavo Works, Zentavo Works; "
                                             "zentavo.example at https://zentavo.example/")));
        QVERIFY(!page.contains(u'['));
    }

    void soughtName_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("sought");
        QTest::newRow("plain") << "German - Deutsch" << "German - Deutsch";
        QTest::newRow("star at end") << "German - Deutsch*" << "German - Deutsch";
        QTest::newRow("two stars") << "*German - Deutsch*" << "German - Deutsch*";
        QTest::newRow("empty") << "" << "";
    }
    void soughtName() {
        QFETCH(QString, given);
        QFETCH(QString, sought);
        QCOMPARE(helppage::soughtName(given), sought);
    }

    // ---- Group search --------------------------------------------------------------

    void groupSearch_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("items");
        const QString de = group(QStringLiteral("German - Deutsch"), QStringLiteral("DE"));
        const QString en1 = group(QStringLiteral("English - English"), QStringLiteral("EN1"));
        const QString en2 = group(QStringLiteral("English - English"), QStringLiteral("EN2"));
        QTest::newRow("first of two same-named, others passed") << de + en1 + en2 << "English - English" << true << "EN1";
        QTest::newRow("letter case ignored") << de + en1 << "english - english" << true << "EN1";
        QTest::newRow("no such group") << de + en1 << "French - Français" << false << "";
        QTest::newRow("no group at all") << QStringLiteral("no groups here") << "English - English" << false << "";
        // A group without its closing tag runs to the end and ends the search.
        QTest::newRow("unclosed last group, taken")
            << de + QStringLiteral("<LANGUAGE_GROUP><LANGUAGE_NAME>English - English</LANGUAGE_NAME>"
                                   "<TRANSLATION_ITEMS>EN</TRANSLATION_ITEMS>")
            << "English - English" << true << "EN";
        QTest::newRow("unclosed group, name not there")
            << QStringLiteral("<LANGUAGE_GROUP><LANGUAGE_NAME>German - Deutsch</LANGUAGE_NAME>") + en1
            << "French - Français" << false << "";
        QTest::newRow("unclosed group swallows the later opening one")
            << QStringLiteral("<LANGUAGE_GROUP><LANGUAGE_NAME>German - Deutsch</LANGUAGE_NAME>"
                              "<LANGUAGE_GROUP><LANGUAGE_NAME>English - English</LANGUAGE_NAME>")
            << "English - English" << false << "";
        QTest::newRow("stray closing tag before the groups")
            << QStringLiteral("</LANGUAGE_GROUP>") + de + en1 << "English - English" << true << "EN1";
    }
    void groupSearch() {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(bool, found);
        QFETCH(QString, items);
        const auto help = helppage::findGroupHelp(text, name, helppage::HelpItem::WholeItems);
        QCOMPARE(help.has_value(), found);
        if (found) QCOMPARE(*help, items);
    }

    void helpOnlyPassesGroupsWithoutHelp() {
        const QString text = group(QStringLiteral("German - Deutsch"), QStringLiteral("<MSG_A>a</MSG_A>")) +
                             group(QStringLiteral("German - Deutsch"),
                                   QStringLiteral("<MSG_A>a</MSG_A>") + helpItem(QStringLiteral("Hilfe")) +
                                       QStringLiteral("<MSG_B>b</MSG_B>"));
        const auto help = helppage::findGroupHelp(text, QStringLiteral("German - Deutsch"),
                                                  helppage::HelpItem::HelpOnly);
        QVERIFY(help.has_value());
        QCOMPARE(*help, QStringLiteral("Hilfe"));
        QVERIFY(!helppage::findGroupHelp(group(QStringLiteral("German - Deutsch"), QStringLiteral("x")),
                                         QStringLiteral("German - Deutsch"), helppage::HelpItem::HelpOnly));
    }

    void fileVersion_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("has");
        QTest::addColumn<QString>("version");
        QTest::newRow("element") << "<LOCALIZATION_FILE_VERSION>2.10</LOCALIZATION_FILE_VERSION>" << true << "2.10";
        QTest::newRow("lower case") << "<localization_file_version>3</localization_file_version>" << true << "3";
        QTest::newRow("no closing tag") << "<LOCALIZATION_FILE_VERSION>2.10" << false << "";
        QTest::newRow("none") << "nothing" << false << "";
    }
    void fileVersion() {
        QFETCH(QString, text);
        QFETCH(bool, has);
        QFETCH(QString, version);
        const auto v = helppage::fileVersion(text);
        QCOMPARE(v.has_value(), has);
        if (has) QCOMPARE(*v, version);
    }

    // ---- LoadHelp ------------------------------------------------------------------

    void loadHelpBuildsTheWrappedPage() {
        putHelpXml(helpFile(group(QStringLiteral("German - Deutsch"), helpItem(QStringLiteral("Hilfe"))) +
                                group(QStringLiteral("English - English"), helpItem(kSampleHtml)),
                            QStringLiteral("2.10")));
        modLanguages::LoadHelp(QStringLiteral("English - English*"));
        QCOMPARE(modLanguages::strHelpFile,
                 kHead + QStringLiteral("<font face='Helvetica'><h3>") + kSampleContents +
                     QStringLiteral("</h3></font>") + kSampleBody + kTail);
        QCOMPARE(modLanguages::helpVersion, QStringLiteral("2.10"));
    }

    void loadHelpMissingLanguageEmptiesPageButTakesVersion() {
        putHelpXml(helpFile(group(QStringLiteral("German - Deutsch"), helpItem(QStringLiteral("Hilfe"))),
                            QStringLiteral("2.10")));
        modLanguages::LoadHelp(QStringLiteral("French - Français"));
        QCOMPARE(modLanguages::strHelpFile, QString());
        QCOMPARE(modLanguages::helpVersion, QStringLiteral("2.10"));
    }

    void loadHelpWithoutFileChangesNothing() {
        modLanguages::LoadHelp(QStringLiteral("English - English"));
        QCOMPARE(modLanguages::strHelpFile, QStringLiteral("previous page"));
        QCOMPARE(modLanguages::helpVersion, QStringLiteral("1"));
        QVERIFY(QFileInfo(programFile(QString())).isDir()); // the program's folder is made
    }

    void loadHelpEmptyFileEmptiesPage() {
        putHelpXml(QString());
        modLanguages::LoadHelp(QStringLiteral("English - English"));
        QCOMPARE(modLanguages::strHelpFile, QString());
        QCOMPARE(modLanguages::helpVersion, QStringLiteral("1"));
    }

    void loadHelpUnclosedGroupEnds() {
        // Neither group is closed: the search must end.
        putHelpXml(QStringLiteral("<LANGUAGE_GROUP><LANGUAGE_NAME>German - Deutsch</LANGUAGE_NAME>"
                                  "<LANGUAGE_GROUP><LANGUAGE_NAME>Dutch - Nederlands</LANGUAGE_NAME>"));
        modLanguages::LoadHelp(QStringLiteral("English - English"));
        QCOMPARE(modLanguages::strHelpFile, QString());
    }

    // ---- English help as shipped ---------------------------------------------------

    void shippedEnglishHelpHasLinkedContents() {
        const QString source = HelpEN();
        QVERIFY2(!source.isEmpty(), "HelpEN.txt is missing from the Resources folder");
        QVERIFY(source.contains(QStringLiteral("<LANGUAGE_NAME>English - English</LANGUAGE_NAME>")));

        // The chapters as the help text holds them.
        QStringList headings;
        static const QRegularExpression h1(QStringLiteral("<h1>(.*?)</h1>"),
                                           QRegularExpression::CaseInsensitiveOption);
        for (auto it = h1.globalMatch(source); it.hasNext();) headings << it.next().captured(1);
        QVERIFY(headings.size() >= 10);

        for (int pass = 0; pass < 2; ++pass) {
            const bool fromHelpFile = pass == 1; // LoadHelp on a Help.xml made of it
            modLanguages::strHelpFile.clear();
            if (fromHelpFile) {
                putHelpXml(source);
                modLanguages::LoadHelp(QStringLiteral("English - English"));
            } else {
                modLanguages::LoadHelpLocal();
            }
            const QString page = modLanguages::strHelpFile;
            QVERIFY(page.startsWith(kHead));
            QVERIFY(page.endsWith(kTail));
            QCOMPARE(page.contains(QStringLiteral("<font face='Helvetica'><h3>") + kToc), fromHelpFile);
            QVERIFY(!page.contains(QStringLiteral("APP_HELP_HTML"), Qt::CaseInsensitive));
            QVERIFY(!page.contains(QStringLiteral("TRANSLATION_ITEMS"), Qt::CaseInsensitive));
            QVERIFY2(!page.contains(u'['), "a placeholder is left unfilled");

            // One link per chapter, in order, each to an anchor right before its heading.
            QString expectedLinks = kToc;
            for (const QString& raw : headings) {
                const QString heading = helppage::fillPlaceholders(raw);
                QVERIFY2(!heading.contains(u'\''), qPrintable(heading));
                expectedLinks += QStringLiteral("<a href='#%1'>%1</a><BR>").arg(heading);
                QCOMPARE(page.count(QStringLiteral("<a name='%1'></a><h1>%1</h1>").arg(heading)), 1);
            }
            QVERIFY2(page.contains(expectedLinks), "table of contents");
            QCOMPARE(page.count(QStringLiteral("<a href='#")), headings.size());
            QCOMPARE(modLanguages::helpVersion, QStringLiteral("1.00"));
        }
    }

    void loadHelpLocalPrefersTheFileInTheDefaultFolder() {
        QVERIFY(writeFile(QDir(m_work->path()).filePath(QStringLiteral("HelpEN.xml")),
                          helpFile(group(QStringLiteral("English - English"), helpItem(kSampleHtml)),
                                   QStringLiteral("7"))));
        modLanguages::LoadHelpLocal();
        QCOMPARE(modLanguages::strHelpFile, kHead + kSampleContents + kSampleBody + kTail);
        QCOMPARE(modLanguages::helpVersion, QStringLiteral("7"));
    }

    void loadHelpLocalWithEmptySourceChangesNothing() {
        ResourceItems::setFolderForTesting(m_work->filePath(QStringLiteral("no resources")));
        ResourceItems::resetForTesting();
        modLanguages::LoadHelpLocal();
        QCOMPARE(modLanguages::strHelpFile, QStringLiteral("previous page"));
    }

    // ---- LoadHelpLocalNew ----------------------------------------------------------

    void loadHelpLocalNewTakesTheShippedHelpItemAndLeavesTheInstalledFileAlone() {
        const QString res = m_work->filePath(QStringLiteral("res"));
        QVERIFY(QDir().mkpath(res));
        const QString shipped = helpFile(
            group(QStringLiteral("German - Deutsch"), QStringLiteral("\n<MSG_A>a</MSG_A>\n"), QStringLiteral("de")) +
                group(QStringLiteral("German - Deutsch"),
                      QStringLiteral("\n<MSG_A>a</MSG_A>\n") + helpItem(kSampleHtml) +
                          QStringLiteral("\n<MSG_B>b</MSG_B>\n"),
                      QStringLiteral("de")),
            QStringLiteral("1.50"));
        QVERIFY(writeFile(res + QStringLiteral("/Localization.txt"), shipped));
        ResourceItems::setFolderForTesting(res);
        ResourceItems::resetForTesting();
        QVERIFY(QDir().mkpath(programFile(QString())));
        QVERIFY(writeFile(programFile(QStringLiteral("Localization.xml")), QStringLiteral("old copy")));

        modLanguages::LoadHelpLocalNew(QStringLiteral("*german - deutsch"));
        // An installed language file may be newer than the shipped one: it stays.
        QCOMPARE(readFile(programFile(QStringLiteral("Localization.xml"))), QStringLiteral("old copy"));
        QCOMPARE(modLanguages::strHelpFile, kHead + kSampleContents + kSampleBody + kTail);
        QCOMPARE(modLanguages::helpVersion, QStringLiteral("1.50"));

        modLanguages::LoadHelpLocalNew(QStringLiteral("French - Français"));
        QCOMPARE(modLanguages::strHelpFile, QString());
    }

    void loadHelpLocalNewGivesTheEnglishHelpToALanguageShippedWithoutOne() {
        const QString res = m_work->filePath(QStringLiteral("res"));
        QVERIFY(QDir().mkpath(res));
        QVERIFY(writeFile(res + QStringLiteral("/Localization.txt"),
                          helpFile(group(QStringLiteral("German - Deutsch"),
                                         QStringLiteral("\n<MSG_A>a</MSG_A>\n"), QStringLiteral("de")))));
        QVERIFY(writeFile(res + QStringLiteral("/HelpEN.txt"),
                          helpFile(group(QStringLiteral("English - English"), kSampleHtml))));
        ResourceItems::setFolderForTesting(res);
        ResourceItems::resetForTesting();

        modLanguages::LoadHelpLocalNew(QStringLiteral("German - Deutsch"));
        QCOMPARE(modLanguages::strHelpFile, kHead + kSampleContents + kSampleBody + kTail);
    }
};

QTEST_MAIN(tst_HelpPage)
#include "tst_HelpPage.moc"
