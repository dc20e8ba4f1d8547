// Message lookup over the loaded language items and the built-in English table:
// fallback, placeholders, trimming and capitals, message boxes, the website fragment.

#include <QtTest>

#include "core/modMarquel.h"
#include "localisation/modLanguages.h"
#include "platform/MsgBox.h"

class TestMessageLookup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { modLanguages::setMessages(); }

    void init() {
        modMarquel::mqProgName = QStringLiteral("Zentavo");
        modMarquel::mqCompany = QStringLiteral("MarquelSoftware");
        modMarquel::mqWebsiteCaption = QStringLiteral("zentavo.example");
        modMarquel::mqWebsiteURL = QStringLiteral("https://www.zentavo.example/");
        modLanguages::aLangData.clear();
        modLanguages::strLangShort = QStringLiteral("en");
    }
    void cleanup() { fw::setMsgBoxAnswerer({}); }

    void tableShape() {
        const QStringList& table = modLanguages::aMessages;
        QCOMPARE(table.size(), 105); // 104 rows and the empty last slot
        QCOMPARE(table.first(),
                 QStringLiteral("MSG_PREFS04|Unable to create a preferences database.  Your preferences will not be saved."));
        QCOMPARE(table.at(97), QStringLiteral("MSG_EPISODES02|No videos found"));
        QVERIFY(table.last().isEmpty());
        QCOMPARE(modProgramSpecific::setMessagesLocal().count(QLatin1Char(0x0a)), 83);
        QVERIFY(modProgramSpecific::setMessagesLocal().startsWith(
            "<MSG_TY01>Thank you.  We received your suggestion and will try to add it.</MSG_TY01>\n"));
    }

    // The built-in table alone (nothing loaded).
    void builtIn_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message"); // getMessage
        QTest::addColumn<QString>("caption"); // getCaption
        QTest::newRow("first of six rows") << "MSG_TYPE01" << "TV" << "TV";
        QTest::newRow("home videos") << "MSG_LOADING02" << "Loading Home Videos" << "Loading Home Videos";
        QTest::newRow("lower-case text") << "MSG_LOAD04" << "channels with no feeds" << "Channels with no feeds";
        QTest::newRow("double blanks") << "MSG_CONNECTION03"
            << "Your proxy requires authentication.  Please configure your proxy settings and try again."
            << "Your proxy requires authentication.  Please configure your proxy settings and try again.";
        QTest::newRow("key in lower case") << "msg_toc" << "Table of Contents" << "Table of Contents";
        QTest::newRow("general row") << "MSG_PROXY04" << "Manual" << "Manual";
        QTest::newRow("last program row") << "MSG_EPISODES02" << "No videos found" << "No videos found";
        QTest::newRow("control key") << "FRMLANGS_cmdOK" << "" << "";
        QTest::newRow("unknown message key") << "MSG_NOSUCHKEY" << "" << "";
        QTest::newRow("empty key") << "" << "" << "";
        QTest::newRow("key with a bar") << "MSG_TOC|" << "" << "";
    }
    void builtIn() {
        QFETCH(QString, key);
        QFETCH(QString, message);
        QFETCH(QString, caption);
        QCOMPARE(modLanguages::getMessage(key), message);
        QCOMPARE(modLanguages::getCaption(key), caption);
    }

    // Lines of a loaded language and what getCaption makes of them.
    void loaded_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("found") << QStringList{"", "<MSG_TOC>Inhalt</MSG_TOC>", ""} << "MSG_TOC" << "Inhalt";
        QTest::newRow("indented") << QStringList{"    \t<MSG_TOC>Inhalt</MSG_TOC>"} << "MSG_TOC" << "Inhalt";
        QTest::newRow("stored in lower case") << QStringList{"<msg_toc>Inhalt</msg_toc>"} << "MSG_TOC" << "Inhalt";
        QTest::newRow("control key in capitals")
            << QStringList{"<FRMLANGS_CMDOK>Fertig</FRMLANGS_CMDOK>"} << "FRMLANGS_cmdOK" << "Fertig";
        QTest::newRow("language lacks the key: English")
            << QStringList{"<MSG_COL02>Typ</MSG_COL02>"} << "MSG_COL01" << "Name";
        QTest::newRow("empty text: English") << QStringList{"<MSG_TOC></MSG_TOC>"} << "MSG_TOC" << "Table of Contents";
        QTest::newRow("first of two lines")
            << QStringList{"<MSG_TOC>Erste</MSG_TOC>", "<MSG_TOC>Zweite</MSG_TOC>"} << "MSG_TOC" << "Erste";
        QTest::newRow("empty first line: English, not the second")
            << QStringList{"<MSG_TOC></MSG_TOC>", "<MSG_TOC>Zweite</MSG_TOC>"} << "MSG_TOC" << "Table of Contents";
        QTest::newRow("blanks only: empty") << QStringList{"<MSG_TOC>   </MSG_TOC>"} << "MSG_TOC" << "";
        QTest::newRow("trimmed, first letter up")
            << QStringList{"<MSG_X>   hello World  </MSG_X>"} << "MSG_X" << "Hello World";
        QTest::newRow("one-character key never found") << QStringList{"<A>text</A>"} << "A" << "";
        QTest::newRow("indented one-character key") << QStringList{" <A>text</A>"} << "A" << "Text";
        QTest::newRow("closing tag missing: English") << QStringList{"<MSG_TOC>Inhalt"} << "MSG_TOC" << "Table of Contents";
        QTest::newRow("prefix of a longer key") << QStringList{"<MSG_TOC2>Nein</MSG_TOC2>"} << "MSG_TOC" << "Table of Contents";
        QTest::newRow("markup kept as text")
            << QStringList{"<MSG_X>a <b>bold</b> &amp; more</MSG_X>"} << "MSG_X" << "A <b>bold</b> &amp; more";
        QTest::newRow("carriage return at line end") << QStringList{"<MSG_TOC>Inhalt</MSG_TOC>\r"} << "MSG_TOC" << "Inhalt";
    }
    void loaded() {
        QFETCH(QStringList, lines);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        modLanguages::aLangData = lines;
        QCOMPARE(modLanguages::getCaption(key), expected);
        // getMessage reads the built-in table only.
        QCOMPARE(modLanguages::getMessage("MSG_TOC"), QStringLiteral("Table of Contents"));
    }

    void placeholders_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all four") << "[ProgramName] by [CompanyName] at [Website], [WebsiteURL]"
                                  << "Zentavo by MarquelSoftware at zentavo.example, https://www.zentavo.example/";
        QTest::newRow("first occurrence only") << "[ProgramName] and [ProgramName]" << "Zentavo and [ProgramName]";
        QTest::newRow("letter case ignored") << "about [programname]" << "About Zentavo";
        QTest::newRow("none") << "plain" << "Plain";
    }
    void placeholders() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        modLanguages::aLangData = QStringList{"<MSG_X>" + text + "</MSG_X>"};
        QCOMPARE(modLanguages::getCaption("MSG_X"), expected);
    }

    void myMsgBox_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shown");
        QTest::newRow("built-in") << QStringList{} << "PREFS04"
            << "Unable to create a preferences database.  Your preferences will not be saved.";
        QTest::newRow("loaded language")
            << QStringList{"<MSG_TOC>Inhaltsverzeichnis von [ProgramName]</MSG_TOC>"} << "TOC"
            << "Inhaltsverzeichnis von Zentavo";
        QTest::newRow("no source holds it") << QStringList{} << "NOSUCHKEY" << "Message not found";
    }
    void myMsgBox() {
        QFETCH(QStringList, lines);
        QFETCH(QString, key);
        QFETCH(QString, shown);
        modLanguages::aLangData = lines;
        QStringList texts;
        fw::setMsgBoxAnswerer([&](const QString& text, fw::MsgBoxButtons buttons) {
            texts << text;
            return buttons == fw::MsgBoxButtons::Ok;
        });
        modLanguages::myMsgBox(key);
        QCOMPARE(texts, QStringList{shown});
    }

    void googleLangString_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("website");
        QTest::addColumn<QString>("expected");
        QTest::newRow("german") << "de" << "https://www.zentavo.example/" << "#googtrans/en/de";
        QTest::newRow("domain in capitals") << "fr" << "HTTP://WWW.ZENTAVO.EXAMPLE" << "#googtrans/en/fr";
        QTest::newRow("english") << "en" << "https://www.zentavo.example/" << "";
        QTest::newRow("no code") << "" << "https://www.zentavo.example/" << "";
        QTest::newRow("other site") << "de" << "https://www.other.example/" << "";
        QTest::newRow("no site") << "de" << "" << "";
    }
    void googleLangString() {
        QFETCH(QString, code);
        QFETCH(QString, website);
        QFETCH(QString, expected);
        modLanguages::strLangShort = code;
        modMarquel::mqWebsiteURL = website;
        QCOMPARE(modLanguages::googleLangString(), expected);
    }
};

QTEST_MAIN(TestMessageLookup)
#include "tst_MessageLookup.moc"
