// The tag cutters of modUsefulFunctions: the feed extraction scripts depend on these exact
// cuts, so the odd corners (prefix matches, dropped tails, quoting) are pinned down here.

#include "web/modUsefulFunctions_html.h"

#include <QtTest>

using namespace modUsefulFunctions;

using modUsefulFunctions::PreparedText;

class tst_HtmlHelpers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void extractHTMLTag_data();
    void extractHTMLTag();
    void extractHTMLTagSingle_data();
    void extractHTMLTagSingle();
    void extractHTMLTagValue_data();
    void extractHTMLTagValue();
    void extractHTMLTagText_data();
    void extractHTMLTagText();
    void removeHTMLTag_data();
    void removeHTMLTag();
    void replaceHTMLTagValue_data();
    void replaceHTMLTagValue();
    void fixHTML_data();
    void fixHTML();
    void lineEndArgument();
    void craftedPages();
    void preparedPage();
};

void tst_HtmlHelpers::extractHTMLTag_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("expected");

    const QString items = QStringLiteral("x<item>a</item>y<ITEM>b</Item>z");
    QTest::newRow("all, markers in caller's case")
        << items << "item" << -1 << QStringList{"<item>a</item>", "<item>b</item>"};
    QTest::newRow("index 0") << items << "item" << 0 << QStringList{"<item>a</item>"};
    QTest::newRow("index 1") << items << "item" << 1 << QStringList{"<item>b</item>"};
    QTest::newRow("index past the end") << items << "item" << 2 << QStringList{""};
    QTest::newRow("negative index other than -1") << items << "item" << -2 << QStringList{""};
    QTest::newRow("upper-case tag name")
        << items << "ITEM" << -1 << QStringList{"<ITEM>a</ITEM>", "<ITEM>b</ITEM>"};

    const QString nested = QStringLiteral("<div>a<div>b</div>c</div>d");
    QTest::newRow("nested, all") << nested << "div" << -1
                                 << QStringList{"<div>a<div>b</div>c</div>"};
    QTest::newRow("nested, index 0 is the inner one")
        << nested << "div" << 0 << QStringList{"<div>b</div>"};
    QTest::newRow("nested, index 1 none") << nested << "div" << 1 << QStringList{""};
    QTest::newRow("inner opening marker rewritten in caller's case")
        << "<P>a<P>b</P>c"
        << "p" << -1 << QStringList{"<p>a<p>b</p>"};

    QTest::newRow("two closing markers in a piece, all")
        << "<b>x</b>y</b>z"
        << "b" << -1 << QStringList{"<b>x</b>y</b>"};
    QTest::newRow("two closing markers in a piece, index 0") << "<b>x</b>y</b>z"
                                                             << "b" << 0 << QStringList{"<b>x</b>"};
    QTest::newRow("tail after the closing marker dropped") << "<b>x</b>tail"
                                                           << "b" << -1 << QStringList{"<b>x</b>"};

    QTest::newRow("prefix match <br never closes") << "<b>x</b><br>y"
                                                   << "b" << -1 << QStringList{"<b>x</b>"};
    QTest::newRow("prefix match <abbr inside <a")
        << "<a href=x><abbr>t</abbr></a>"
        << "a" << -1 << QStringList{"<a href=x><abbr>t</abbr></a>"};

    QTest::newRow("unclosed last element dropped") << "<p>a</p><p>b"
                                                   << "p" << -1 << QStringList{"<p>a</p>"};
    QTest::newRow("unclosed piece skipped when counting") << "<p>a<p>b</p>"
                                                          << "p" << 0 << QStringList{"<p>b</p>"};
    QTest::newRow("closing marker without opening marker") << "a</b>b"
                                                           << "b" << -1 << QStringList{};

    QTest::newRow("no opening marker, all") << "abc"
                                            << "p" << -1 << QStringList{};
    QTest::newRow("no opening marker, index 0") << "abc"
                                                << "p" << 0 << QStringList{""};
    QTest::newRow("empty text, all") << ""
                                     << "p" << -1 << QStringList{};
    QTest::newRow("empty text, index 0") << ""
                                         << "p" << 0 << QStringList{};
    QTest::newRow("empty text, index 5") << ""
                                         << "p" << 5 << QStringList{};
    QTest::newRow("only line breaks is an empty text") << "\r\n\n"
                                                       << "p" << 0 << QStringList{};

    QTest::newRow("CR LF removed") << "<t>a\r\nb</t>"
                                   << "t" << -1 << QStringList{"<t>ab</t>"};
    QTest::newRow("LF and CR removed") << "<t>a\nb\rc</t>"
                                       << "t" << 0 << QStringList{"<t>abc</t>"};
    QTest::newRow("line break inside the marker") << "<it\nem>a</item>"
                                                  << "item" << -1 << QStringList{"<item>a</item>"};

    QTest::newRow("non-ASCII tag name, any case")
        << QStringLiteral("x<ärger>ö</Ärger>") << QStringLiteral("ÄRGER") << -1
        << QStringList{QStringLiteral("<ÄRGER>ö</ÄRGER>")};
}

void tst_HtmlHelpers::extractHTMLTag() {
    QFETCH(QString, text);
    QFETCH(QString, tag);
    QFETCH(int, index);
    QFETCH(QStringList, expected);
    QCOMPARE(modUsefulFunctions::extractHTMLTag(text, tag, index, QString()), expected);
    QCOMPARE(modUsefulFunctions::extractHTMLTag(PreparedText(text, QString()), tag, index), expected);
}

void tst_HtmlHelpers::extractHTMLTagSingle_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("last marker without >")
        << "<img src='a.jpg'><IMG src=b.png/><img"
        << "img" << QStringList{"<img src='a.jpg'>", "<img src=b.png/>"};
    QTest::newRow("caller's case") << "<param name=a><param name=b>"
                                   << "PARAM" << QStringList{"<PARAM name=a>", "<PARAM name=b>"};
    QTest::newRow("up to the first > only") << "<embed a=1>x</embed>"
                                            << "embed" << QStringList{"<embed a=1>"};
    QTest::newRow("prefix match") << "<imgx>"
                                  << "img" << QStringList{"<imgx>"};
    QTest::newRow("line breaks removed") << "<img\r\nsrc=a\n>"
                                         << "img" << QStringList{"<imgsrc=a>"};
    QTest::newRow("no marker") << "<p>x</p>"
                               << "img" << QStringList{};
    QTest::newRow("empty text") << ""
                                << "img" << QStringList{};
}

void tst_HtmlHelpers::extractHTMLTagSingle() {
    QFETCH(QString, text);
    QFETCH(QString, tag);
    QFETCH(QStringList, expected);
    QCOMPARE(modUsefulFunctions::extractHTMLTagSingle(text, tag, QString()), expected);
    QCOMPARE(modUsefulFunctions::extractHTMLTagSingle(PreparedText(text, QString()), tag), expected);
}

void tst_HtmlHelpers::extractHTMLTagValue_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("expected");

    const QString link = QStringLiteral("<a href=\"x.html\" title=' T '>");
    QTest::newRow("double quotes") << link << "href"
                                   << "x.html";
    QTest::newRow("single quotes, trimmed") << link << "title"
                                            << "T";
    QTest::newRow("attribute in another case") << link << "HREF"
                                               << "x.html";
    QTest::newRow("unquoted ends at blank") << "<img src=pic.jpg alt=x>"
                                            << "src"
                                            << "pic.jpg";
    QTest::newRow("unquoted last keeps >") << "<img src=pic.jpg>"
                                           << "src"
                                           << "pic.jpg>";
    QTest::newRow("name matched as plain text") << "<img data-src='a' src='b'>"
                                                << "src"
                                                << "a";
    QTest::newRow("no closing quote") << "<a href=\"x.html"
                                      << "href"
                                      << "x.html";
    QTest::newRow("blank after =") << "<a href= x.html>"
                                   << "href"
                                   << "";
    QTest::newRow("blank before =") << "<a href =x.html>"
                                    << "href"
                                    << "";
    QTest::newRow("absent") << "<img alt=x>"
                            << "src"
                            << "";
    QTest::newRow("stops at the next name=") << "<x href=a>href=b"
                                             << "href"
                                             << "a>";
    QTest::newRow("empty quoted value") << "<a href=\"\" x>"
                                        << "href"
                                        << "";
    QTest::newRow("nothing after =") << "<a href="
                                     << "href"
                                     << "";
    QTest::newRow("empty text") << ""
                                << "href"
                                << "";
    QTest::newRow("line breaks removed") << "<a href=\"x\r\n.html\">"
                                         << "href"
                                         << "x.html";
    QTest::newRow("non-ASCII value")
        << QStringLiteral("<a TITLE=\"Über ß\">") << "title" << QStringLiteral("Über ß");
}

void tst_HtmlHelpers::extractHTMLTagValue() {
    QFETCH(QString, text);
    QFETCH(QString, attribute);
    QFETCH(QString, expected);
    QCOMPARE(modUsefulFunctions::extractHTMLTagValue(text, attribute, QString()), expected);
    QCOMPARE(modUsefulFunctions::extractHTMLTagValue(PreparedText(text, QString()), attribute), expected);
}

void tst_HtmlHelpers::extractHTMLTagText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("inner tags stripped") << "<p>Hi <b>there</b> you</p>"
                                         << "Hi there you";
    QTest::newRow("two elements") << "<p>one</p><p>two</p>"
                                  << "onetwo";
    QTest::newRow("> in content cuts it") << "<title>A > B</title>"
                                          << "A";
    QTest::newRow("last piece skipped") << "<b>x</b>tail"
                                        << "x";
    QTest::newRow("< in content starts a piece") << "<p>a<b</p>"
                                                 << "ab";
    QTest::newRow("no <") << "plain"
                          << "";
    QTest::newRow("one tag only") << "<p>"
                                  << "";
    QTest::newRow("empty text") << ""
                                << "";
    QTest::newRow("LF removed") << "<p>Hello\nWorld</p>"
                                << "HelloWorld";
    QTest::newRow("CR removed") << "<p>Hello\rWorld</p>"
                                << "HelloWorld";
    QTest::newRow("non-ASCII") << QStringLiteral("<p> Grüße </p>") << QStringLiteral("Grüße");
}

void tst_HtmlHelpers::extractHTMLTagText() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(modUsefulFunctions::extractHTMLTagText(text, QString()), expected);
    QCOMPARE(modUsefulFunctions::extractHTMLTagText(PreparedText(text, QString())), expected);
}

void tst_HtmlHelpers::removeHTMLTag_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("expected");

    QTest::newRow("two elements") << "a<b>x</b>c<b>y</b>d"
                                  << "b"
                                  << "acd";
    QTest::newRow("text between first and second closing marker") << "a<b>x</b>y</b>z"
                                                                  << "b"
                                                                  << "ay";
    QTest::newRow("no marker unchanged") << "abc"
                                         << "b"
                                         << "abc";
    QTest::newRow("tag without closing tag eats the rest") << "a<img src=x>c"
                                                           << "img"
                                                           << "a";
    QTest::newRow("other case") << "a<B>x</B>c"
                                << "b"
                                << "ac";
    QTest::newRow("prefix match drops <br piece") << "a<br>b<b>x</b>c"
                                                  << "b"
                                                  << "ac";
    QTest::newRow("unclosed element dropped") << "a<b>x"
                                              << "b"
                                              << "a";
    QTest::newRow("line endings kept") << "a\r\n<b>x</b>\nc"
                                       << "b"
                                       << "a\r\n\nc";
    QTest::newRow("empty text") << ""
                                << "b"
                                << "";
}

void tst_HtmlHelpers::removeHTMLTag() {
    QFETCH(QString, text);
    QFETCH(QString, tag);
    QFETCH(QString, expected);
    QCOMPARE(modUsefulFunctions::removeHTMLTag(text, tag), expected);
}

void tst_HtmlHelpers::replaceHTMLTagValue_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("every occurrence, double quotes")
        << "<object height=\"300\"><embed height=\"300\" src=x>"
        << "height"
        << "CURRHEIGHT"
        << "<object height=\"CURRHEIGHT\"><embed height=\"CURRHEIGHT\" src=x>";
    QTest::newRow("unquoted") << "<embed height=300 src=x>"
                              << "height"
                              << "CURRHEIGHT"
                              << "<embed height=CURRHEIGHT src=x>";
    QTest::newRow("unquoted last takes the >") << "<embed src=x height=300>"
                                               << "height"
                                               << "CURRHEIGHT"
                                               << "<embed src=x height=CURRHEIGHT";
    QTest::newRow("absent unchanged") << "<embed src=x>"
                                      << "height"
                                      << "CURRHEIGHT"
                                      << "<embed src=x>";
    QTest::newRow("only the first value, single quotes")
        << "<embed width='400' x><embed width='500'>"
        << "width"
        << "CURRWIDTH"
        << "<embed width='CURRWIDTH' x><embed width='500'>";
    QTest::newRow("another quoting stays") << "<a width=\"4\"><b width=4>"
                                           << "width"
                                           << "N"
                                           << "<a width=\"N\"><b width=4>";
    QTest::newRow("any letter case, caller's name written") << "<a height=\"A\"><b HEIGHT=\"a\">"
                                                            << "height"
                                                            << "N"
                                                            << "<a height=\"N\"><b height=\"N\">";
    QTest::newRow("nothing after = unchanged") << "<a height="
                                               << "height"
                                               << "N"
                                               << "<a height=";
    QTest::newRow("no closing quote unchanged") << "<a height=\"300"
                                                << "height"
                                                << "N"
                                                << "<a height=\"300";
    QTest::newRow("line endings kept") << "<a\r\nheight=3 x\n>"
                                       << "height"
                                       << "N"
                                       << "<a\r\nheight=N x\n>";
    QTest::newRow("empty text") << ""
                                << "height"
                                << "N"
                                << "";
}

void tst_HtmlHelpers::replaceHTMLTagValue() {
    QFETCH(QString, text);
    QFETCH(QString, attribute);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QCOMPARE(modUsefulFunctions::replaceHTMLTagValue(text, attribute, value), expected);
}

void tst_HtmlHelpers::fixHTML_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("entities and escapes") << "&lt;a href=\\\"x\\/y\\\"&gt; &amp;lt; &QUOT;"
                                          << "<a href=\"x/y\"> &lt; \"";
    QTest::newRow("&amp; last, so not decoded twice") << "&AMP;quot;&amp;amp;"
                                                      << "&quot;&amp;";
    QTest::newRow("other text unchanged") << "a & b \\n\r\n"
                                          << "a & b \\n\r\n";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_HtmlHelpers::fixHTML() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(modUsefulFunctions::fixHTML(text), expected);
}

// Callers pass the empty line end; a non-empty one takes each line ending's place once.
void tst_HtmlHelpers::lineEndArgument() {
    QCOMPARE(modUsefulFunctions::extractHTMLTag("<t>a\r\nb\nc\rd</t>", "t", -1, " "),
             QStringList{"<t>a b c d</t>"});
    QCOMPARE(modUsefulFunctions::extractHTMLTagText("<p>a\r\n\r\nb</p>", "|"), "a||b");
}

// Pages built to defeat a search that compares the sought text at every position: long
// runs of one letter around a long attribute value or marker. The results are those of
// the plain rules.
void tst_HtmlHelpers::craftedPages() {
    const QString value(10 * 1024, u'a');
    const QString tail(200 * 1024, u'A');
    // 210 KB with a 10 KB unquoted value: only the value itself is replaced, and the
    // letters after it are no second occurrence ("height=" stands only once).
    const QString page = "<embed height=" + value + " src=x>" + tail;
    QCOMPARE(modUsefulFunctions::replaceHTMLTagValue(page, "height", "CURRHEIGHT"),
             "<embed height=CURRHEIGHT src=x>" + tail);
    QCOMPARE(modUsefulFunctions::extractHTMLTagValue(page, "HEIGHT", QString()), value);
    // The same value twice, in other letter case the second time: both replaced.
    const QString twice = "<a height=" + value + " x><b HEIGHT=" + value.toUpper() + " y>";
    QCOMPARE(modUsefulFunctions::replaceHTMLTagValue(twice, "height", "H"), QStringLiteral("<a height=H x><b height=H y>"));

    // A 10 KB closing marker over 210 KB of the letter it is made of: found only where
    // it stands whole, also at the very end.
    const QString body(210 * 1024, u'a');
    const QString marker = "b" + value;
    QCOMPARE(modUsefulFunctions::extractHTMLBetween("<x>" + body, "<x>," + marker, QString()), QStringList{});
    QCOMPARE(modUsefulFunctions::extractHTMLBetween("<x>" + body + "B" + value.toUpper(), "<x>," + marker, QString()),
             QStringList{body});
    QCOMPARE(modUsefulFunctions::extractHTMLSourceBetween("<x>1" + marker + "<X>2" + marker, "<x>," + marker,
                                                         QString()),
             QStringLiteral("2"));

    // A long tag name, and many opening markers before a far closing one.
    const QString tag = "t" + value;
    QCOMPARE(modUsefulFunctions::extractHTMLTag("<" + tag + ">in</" + tag + ">", tag, 0, QString()),
             QStringList{"<" + tag + ">in</" + tag + ">"});
    QString many;
    for (int i = 0; i < 20000; ++i) many += "<b>";
    QCOMPARE(modUsefulFunctions::extractHTMLTag(many + "x</b>", "b", -1, QString()), QStringList{many + "x</b>"});
    QCOMPARE(modUsefulFunctions::extractHTMLTag(many + "x</b>", "b", 0, QString()), QStringList{"<b>x</b>"});
    QCOMPARE(modUsefulFunctions::extractHTMLTagSingle(QString(20000, u'<') + ">", "<", QString()),
             QStringList{"<<>"});
    QCOMPARE(modUsefulFunctions::extractHTMLTagText(QString(20000, u'<') + "x>y<z", QString()), QStringLiteral("y"));

    // 1 MB of entities: every one replaced.
    QString entities;
    for (int i = 0; i < 256 * 1024; ++i) entities += "&lt;";
    QCOMPARE(modUsefulFunctions::fixHTML(entities), QString(256 * 1024, u'<'));
}

// A page prepared once gives every overload's result of the text and line end it was made
// from.
void tst_HtmlHelpers::preparedPage() {
    const QString page = "<rss>\r\n<ITEM><title>A &amp; B</title>\r\n<img src='x.jpg'></item>\n"
                         "<item><Title>C</TITLE><IMG SRC=y.png></Item>\r<link>L1</link><LINK>L2</Link></rss>";
    const PreparedText prepared(page, QString());
    QCOMPARE(prepared.text(), QString(page).remove('\r').remove('\n'));
    QCOMPARE(prepared.folded().size(), prepared.text().size());
    QCOMPARE(modUsefulFunctions::extractHTMLTag(prepared, "item", -1),
             modUsefulFunctions::extractHTMLTag(page, "item", -1, QString()));
    QCOMPARE(modUsefulFunctions::extractHTMLTag(prepared, "item", -1).size(), 2);
    QCOMPARE(modUsefulFunctions::extractHTMLTagSingle(prepared, "img"),
             modUsefulFunctions::extractHTMLTagSingle(page, "img", QString()));
    QCOMPARE(modUsefulFunctions::extractHTMLTagValue(prepared, "src"), QStringLiteral("x.jpg"));
    QCOMPARE(modUsefulFunctions::extractHTMLBetween(prepared, "<link>,</link>"), (QStringList{"L1", "L2"}));
    QCOMPARE(modUsefulFunctions::extractHTMLSourceBetween(prepared, "<title>,</title>"), QStringLiteral("C"));
    QCOMPARE(modUsefulFunctions::extractHTMLTagText(PreparedText("<p>a\r\nb</p>", "|")), QStringLiteral("a|b"));
}

QTEST_GUILESS_MAIN(tst_HtmlHelpers)
#include "tst_HtmlHelpers.moc"
