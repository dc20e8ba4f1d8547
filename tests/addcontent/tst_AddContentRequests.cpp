// The wire form of the two contribution requests (the service's escape table, then the
// bytes a request line cannot carry as %XX) and how their replies are judged.

#include "addcontent/AddContentRequests.h"
#include "core/modMarquel.h"
#include "localisation/modLanguages.h"

#include <QtTest>

class tst_AddContentRequests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        modMarquel::mqProgName = QStringLiteral("Zentavo");
        modLanguages::setMessages();
    }

    void wireValue_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("sent");
        QTest::newRow("each marker of the table") << "a/b:c=d&e#f" << "a[S]b[C]c[E]d[A]e[LB]f";
        QTest::newRow("double quotes become [AP]") << "say \"hi\"" << "say%20[AP]hi[AP]";
        QTest::newRow("single quote") << "'" << "[AP]";
        QTest::newRow("question mark") << "why?" << "why[Q]";
        QTest::newRow("per cent and plus as the service reads them") << "100% + 1" << "100%%20+%201";
        QTest::newRow("semicolon, comma, brackets pass") << "a;b,[Q]<x>" << "a;b,[Q]<x>";
        QTest::newRow("address") << "http://x.example/a b?c=1&d=2"
                                 << "http[C][S][S]x.example[S]a%20b[Q]c[E]1[A]d[E]2";
        // What the table leaves raw cannot stand in a request line.
        QTest::newRow("line ends") << "a\r\nb\nc" << "a%0D%0Ab%0Ac";
        QTest::newRow("tab and delete") << "a\tb\x7f" << "a%09b%7F";
        QTest::newRow("non-ASCII letters as UTF-8") << "Café Ñu ü" << "Caf%C3%A9%20%C3%91u%20%C3%BC";
        QTest::newRow("empty") << "" << "";
    }
    void wireValue() {
        QFETCH(QString, value);
        QFETCH(QString, sent);
        QCOMPARE(addcontent::wireValue(value), sent);
    }

    void suggestionAddress_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("address");
        QTest::newRow("two lines") << "x" << "a b\nc" << "B/asp/sendSuggestion.asp?url=x&descr=a%20b<BR>c";
        QTest::newRow("CR LF and CR") << "x" << "a\r\nb\rc" << "B/asp/sendSuggestion.asp?url=x&descr=a<BR>b<BR>c";
        QTest::newRow("address escaped") << "http://a.example/?q=1" << ""
            << "B/asp/sendSuggestion.asp?url=http[C][S][S]a.example[S][Q]q[E]1&descr=";
    }
    void suggestionAddress() {
        QFETCH(QString, url);
        QFETCH(QString, description);
        QFETCH(QString, address);
        QCOMPARE(addcontent::suggestionAddress(QStringLiteral("B"), url, description), address);
    }

    void submissionAddress() {
        addcontent::Submission s;
        s.name = QStringLiteral("My Show");
        s.type = QStringLiteral("Radio");
        s.language = QStringLiteral("English");
        s.video = true;
        s.category = QStringLiteral("Music");
        s.description = QStringLiteral("Live");
        s.url = QStringLiteral("a b");
        QCOMPARE(addcontent::submissionAddress(QStringLiteral("http://h"), s),
                 QStringLiteral("http://h/asp/sendChannelsUser.asp?name=My%20Show&type=Radio"
                                "&language=English&video=-1&web=0&embed=0&list=0&ident="
                                "&category=Music&description=Live&image=&source=User&url=a%20b"));
        s.video = false;
        s.web = s.embed = true;
        s.url = QStringLiteral("<embed src=\"x\">");
        const QString embed = addcontent::submissionAddress(QStringLiteral("http://h"), s);
        QVERIFY(embed.contains(QStringLiteral("&video=0&web=-1&embed=-1&")));
        QVERIFY(embed.endsWith(QStringLiteral("&url=<embed%20src[E][AP]x[AP]>")));
    }

    void submissionReply_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("feed");
        QTest::newRow("success") << "success|12|34" << true << 12 << 34;
        QTest::newRow("letter case ignored") << "SUCCESS|12|34" << true << 12 << 34;
        QTest::newRow("further fields ignored") << "Success|12|34|x" << true << 12 << 34;
        QTest::newRow("line end after the ids") << "success|12|34\r\n" << true << 12 << 34;
        QTest::newRow("no separator") << "success" << false << 0 << 0;
        QTest::newRow("blank before success") << " success|12|34" << false << 0 << 0;
        QTest::newRow("only a channel id") << "success|12" << false << 0 << 0;
        QTest::newRow("channel id no number") << "success|abc|34" << false << 0 << 0;
        QTest::newRow("feed id with letters") << "success|12|3x" << false << 0 << 0;
        QTest::newRow("id zero") << "success|0|34" << false << 0 << 0;
        QTest::newRow("negative id") << "success|-5|34" << false << 0 << 0;
        QTest::newRow("id beyond 32 bits") << "success|4294967296|34" << false << 0 << 0;
        QTest::newRow("id with SQL") << "success|12 OR 1=1|34" << false << 0 << 0;
        QTest::newRow("error answer") << "error|12|34" << false << 0 << 0;
        QTest::newRow("transport failure") << "Connection Error" << false << 0 << 0;
    }
    void submissionReply() {
        QFETCH(QString, reply);
        QFETCH(bool, accepted);
        QFETCH(int, channel);
        QFETCH(int, feed);
        const auto ids = addcontent::submissionAccepted(reply);
        QCOMPARE(bool(ids), accepted);
        if (ids) {
            QCOMPARE(ids->channelId, channel);
            QCOMPARE(ids->feedId, feed);
        }
    }

    void suggestionReply_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("success and separator alone") << "success|" << true;
        QTest::newRow("letter case ignored") << "Success|whatever" << true;
        QTest::newRow("no separator") << "success" << false;
        QTest::newRow("blank before") << " success|" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("failure text") << "Connection Error" << false;
    }
    void suggestionReply() {
        QFETCH(QString, reply);
        QFETCH(bool, accepted);
        QCOMPARE(addcontent::suggestionAccepted(reply), accepted);
    }

    // The reply as it came, untrimmed; a long one (an error page) by its start.
    void failureMessageShowsTheReply_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("shown");
        QTest::newRow("untrimmed") << " success " << " success ";
        const QString page = QStringLiteral("<html>") + QString(294, u'x');
        QTest::newRow("300 characters, whole") << page << page;
        QTest::newRow("one more, cut") << page + "y" << page + QChar(0x2026);
        QTest::newRow("5 MB error page") << page + QString(5 << 20, u'z') << page + QChar(0x2026);
    }
    void failureMessageShowsTheReply() {
        QFETCH(QString, reply);
        QFETCH(QString, shown);
        QCOMPARE(addcontent::failureMessage(reply),
                 QStringLiteral("There was a problem communicating with our server.  Please check "
                                "your internet connection and try again, or wait a few minutes."
                                "\n\nReturned: ") + shown);
    }
};

QTEST_GUILESS_MAIN(tst_AddContentRequests)
#include "tst_AddContentRequests.moc"
