// Marker-pair cutting, list de-duplication and link completion of modUsefulFunctions.

#include "platform/Text.h"
#include "web/modUsefulFunctions_html.h"

#include <QtTest>

class tst_TextHelpers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void extractHTMLBetween_data();
    void extractHTMLBetween();
    void extractHTMLSourceBetween_data();
    void extractHTMLSourceBetween();
    void removeArrayDupes_data();
    void removeArrayDupes();
    void getBaseURL_data();
    void getBaseURL();
    void makeFullURL_data();
    void makeFullURL();
    void backDir_data();
    void backDir();
    void backDirNeverLeavesTheHost();
};

void tst_TextHelpers::extractHTMLBetween_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("markers");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("last A without B") << "[a]x[b][c"
                                      << "[,]" << QStringList{"a", "b"};
    QTest::newRow("A before B gives nothing") << "<li>1</li><li>2<li>3</li>"
                                              << "<li>,</li>" << QStringList{"1", "3"};
    QTest::newRow("further B ignored") << "a[1]b[2]]c"
                                       << "[,]" << QStringList{"1", "2"};
    QTest::newRow("text after a second comma ignored") << "x[1]y"
                                                       << "[,],z" << QStringList{"1"};
    QTest::newRow("A absent") << "abc"
                              << "<li>,</li>" << QStringList{};
    QTest::newRow("line break removed") << "<b>\nx</b>"
                                        << "<b>,</b>" << QStringList{"x"};
    QTest::newRow("A equal to B finds nothing") << "#a#b#"
                                                << "#,#" << QStringList{};
    QTest::newRow("markers in another case") << "<LI>1</Li><li>2</LI>"
                                             << "<li>,</li>" << QStringList{"1", "2"};
    QTest::newRow("B searched after A ends") << "aba"
                                             << "ab,ba" << QStringList{};
    QTest::newRow("empty between") << "[]"
                                   << "[,]" << QStringList{""};
    QTest::newRow("markers with blanks") << "say \"hi\" now"
                                         << "say \", now" << QStringList{"hi\""};
    QTest::newRow("non-ASCII") << QStringLiteral("a«Über»b«ß»") << QStringLiteral("«,»")
                               << QStringList{QStringLiteral("Über"), QStringLiteral("ß")};
    QTest::newRow("empty text") << ""
                                << "[,]" << QStringList{};
    QTest::newRow("markers without comma") << "[a]"
                                           << "[" << QStringList{};
    QTest::newRow("empty opening marker") << "[a]"
                                          << ",]" << QStringList{};
    QTest::newRow("empty closing marker") << "[a]"
                                          << "[," << QStringList{};
    QTest::newRow("empty markers") << "[a]"
                                   << "" << QStringList{};
}

void tst_TextHelpers::extractHTMLBetween() {
    QFETCH(QString, text);
    QFETCH(QString, markers);
    QFETCH(QStringList, expected);
    QCOMPARE(modUsefulFunctions::extractHTMLBetween(text, markers, QString()), expected);
}

void tst_TextHelpers::extractHTMLSourceBetween_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("markers");
    QTest::addColumn<QString>("expected");

    QTest::newRow("the last one") << "<li>1</li><li>2</li>"
                                  << "<li>,</li>"
                                  << "2";
    QTest::newRow("last A without B skipped") << "[a]x[b][c"
                                              << "[,]"
                                              << "b";
    QTest::newRow("none") << "abc"
                          << "<li>,</li>"
                          << "";
    QTest::newRow("line breaks removed") << "<p>a\r\nb</p>"
                                         << "<p>,</p>"
                                         << "ab";
    QTest::newRow("markers without comma") << "[a]"
                                           << "["
                                           << "";
}

void tst_TextHelpers::extractHTMLSourceBetween() {
    QFETCH(QString, text);
    QFETCH(QString, markers);
    QFETCH(QString, expected);
    QCOMPARE(modUsefulFunctions::extractHTMLSourceBetween(text, markers, QString()), expected);
}

void tst_TextHelpers::removeArrayDupes_data() {
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("first occurrence and order kept")
        << QStringList{"a", "B", "A", "b", "c"} << QStringList{"a", "B", "c"};
    QTest::newRow("empty list") << QStringList{} << QStringList{};
    QTest::newRow("empty entries") << QStringList{"", "x", ""} << QStringList{"", "x"};
    QTest::newRow("non-ASCII case")
        << QStringList{QStringLiteral("Ärger"), QStringLiteral("ärger"), QStringLiteral("ÄRGER")}
        << QStringList{QStringLiteral("Ärger")};
    QTest::newRow("sigma forms") << QStringList{QStringLiteral("Σ"), QStringLiteral("σ"),
                                                QStringLiteral("ς")}
                                 << QStringList{QStringLiteral("Σ")};
    QTest::newRow("sharp s is not ss")
        << QStringList{QStringLiteral("ß"), QStringLiteral("ss"), QStringLiteral("SS")}
        << QStringList{QStringLiteral("ß"), QStringLiteral("ss")};
    QTest::newRow("blanks count") << QStringList{"a", "a ", " a"} << QStringList{"a", "a ", " a"};
}

void tst_TextHelpers::removeArrayDupes() {
    QFETCH(QStringList, list);
    QFETCH(QStringList, expected);
    const QStringList before = list;
    const QStringList result = modUsefulFunctions::removeArrayDupes(list);
    QCOMPARE(result, expected);
    QCOMPARE(list, before);
    // Whatever the case folding does, the result agrees with the program's text equality.
    for (qsizetype i = 0; i < result.size(); ++i)
        for (qsizetype j = i + 1; j < result.size(); ++j)
            QVERIFY2(!fw::equals(result.at(i), result.at(j)), qPrintable(result.at(j)));
}

void tst_TextHelpers::getBaseURL_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected");

    QTest::newRow("page") << "http://site/dir/page.html"
                          << "http://site";
    QTest::newRow("host only") << "http://site"
                               << "http://site";
    QTest::newRow("port kept") << "http://site:8080/x"
                               << "http://site:8080";
    QTest::newRow("second :// ignored") << "http://site/a?u=http://x/y"
                                        << "http://site";
    QTest::newRow("no scheme") << "site/dir/page"
                               << "site";
    QTest::newRow("query before any /") << "http://site?x=1"
                                        << "http://site?x=1";
    QTest::newRow("site root") << "http://site/"
                               << "http://site";
    QTest::newRow("directory") << "http://site/dir/"
                               << "http://site";
    QTest::newRow("no scheme, trailing /") << "site/"
                                           << "site";
    QTest::newRow("letter case kept") << "HTTP://Site.Example/X"
                                      << "HTTP://Site.Example";
    QTest::newRow("non-ASCII host")
        << QStringLiteral("https://bücher.example/ä") << QStringLiteral("https://bücher.example");
    QTest::newRow("empty") << ""
                           << "";
}

void tst_TextHelpers::getBaseURL() {
    QFETCH(QString, address);
    QFETCH(QString, expected);
    QCOMPARE(modUsefulFunctions::getBaseURL(address), expected);
}

void tst_TextHelpers::makeFullURL_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("expected");

    const QString site = QStringLiteral("http://site");
    QTest::newRow("absolute unchanged") << "http://cdn/m.swf" << site << "http://cdn/m.swf";
    QTest::newRow("other scheme unchanged") << "rtmp://cdn/live" << site << "rtmp://cdn/live";
    QTest::newRow(":// anywhere unchanged") << "go?u=http://x" << site << "go?u=http://x";
    QTest::newRow("root-relative") << "/m.swf" << site << "http://site/m.swf";
    QTest::newRow("slash alone") << "/" << site << "http://site/";
    QTest::newRow("relative path") << "v/m.swf" << site << "http://site/v/m.swf";
    QTest::newRow("./ removed") << "./a/./b.swf" << site << "http://site/a/b.swf";
    QTest::newRow("dot, no slash") << ".swf" << site << "http://site/.swf";
    QTest::newRow("empty link") << "" << site << "http://site/";
    QTest::newRow("protocol-less link") << "//cdn/m.swf" << site << "http://site//cdn/m.swf";
    QTest::newRow("./ inside other links stays") << "a/./b" << site << "http://site/a/./b";
    QTest::newRow("dot directory") << ".hidden/x" << site << "http://site/.hidden/x";

    const QString slash = QStringLiteral("http://site/");
    QTest::newRow("base with /, name") << "m.swf" << slash << "http://site/m.swf";
    QTest::newRow("base with /, slash alone") << "/" << slash << "http://site/";
    QTest::newRow("base with /, root-relative") << "/m.swf" << slash << "http://site/m.swf";

    QTest::newRow("../ at the root") << "../v/m.swf" << site << "http://site/v/m.swf";
    QTest::newRow("../ one up") << "../v/m.swf"
                                << "http://site/a/b"
                                << "http://site/a/v/m.swf";
    QTest::newRow("../../ two up") << "../../m.swf"
                                   << "http://site/a/b/"
                                   << "http://site/m.swf";
    QTest::newRow("text before the last ../ unused") << "./x/../y.swf"
                                                     << "http://site/a"
                                                     << "http://site/y.swf";

    QTest::newRow("protocol-less base") << "m.swf"
                                        << "site"
                                        << "site/m.swf";
    QTest::newRow("protocol-less base, ../") << "../m.swf"
                                             << "site/dir"
                                             << "site/m.swf";
    QTest::newRow("empty base") << "/m.swf"
                                << ""
                                << "/m.swf";
}

void tst_TextHelpers::makeFullURL() {
    QFETCH(QString, link);
    QFETCH(QString, base);
    QFETCH(QString, expected);
    QCOMPARE(modUsefulFunctions::makeFullURL(link, base), expected);
}

void tst_TextHelpers::backDir_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected");

    QTest::newRow("host only") << "http://site"
                               << "http://site/";
    QTest::newRow("site root") << "http://site/"
                               << "http://site/";
    QTest::newRow("directory") << "http://site/a/b/"
                               << "http://site/a/";
    QTest::newRow("last segment counts as a directory") << "http://site/a/b"
                                                        << "http://site/a/";
    QTest::newRow("port kept") << "http://site:81/a"
                               << "http://site:81/";
    QTest::newRow("no scheme") << "site/dir"
                               << "site/";
    QTest::newRow("no scheme, host only") << "site"
                                          << "site/";
    QTest::newRow("empty") << ""
                           << "/";
}

void tst_TextHelpers::backDir() {
    QFETCH(QString, address);
    QFETCH(QString, expected);
    QCOMPARE(modUsefulFunctions::backDir(address), expected);
}

// However many "../" a link holds, the completion stays on the base's host.
void tst_TextHelpers::backDirNeverLeavesTheHost() {
    QString base = QStringLiteral("https://site/a/b");
    for (int i = 0; i < 5; ++i)
        base = modUsefulFunctions::backDir(base);
    QCOMPARE(base, QStringLiteral("https://site/"));
    QCOMPARE(modUsefulFunctions::makeFullURL("../../../../m.swf", "http://site"),
             QStringLiteral("http://site/m.swf"));

    // A deep base and a link with thousands of "../": one directory up for each.
    QString deep = QStringLiteral("http://site");
    for (int i = 1; i <= 20000; ++i) deep += QStringLiteral("/d%1").arg(i);
    QString expected = QStringLiteral("http://site");
    for (int i = 1; i <= 10; ++i) expected += QStringLiteral("/d%1").arg(i);
    QCOMPARE(modUsefulFunctions::makeFullURL(QStringLiteral("../").repeated(19990) + "x.html", deep),
             expected + "/x.html");
    QCOMPARE(modUsefulFunctions::makeFullURL(QStringLiteral("../").repeated(30000) + "x.html", deep),
             QStringLiteral("http://site/x.html"));
    QCOMPARE(modUsefulFunctions::makeFullURL(QStringLiteral("./../").repeated(3) + "y", "http://s/a/b/c/d/"),
             QStringLiteral("http://s/a/y"));
}

QTEST_GUILESS_MAIN(tst_TextHelpers)
#include "tst_TextHelpers.moc"
