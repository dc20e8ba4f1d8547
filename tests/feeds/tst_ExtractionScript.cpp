// The extraction-script interpreter: the worked examples and syntax corners as one table,
// the page cuts against the HTML helpers they stand in for, and hostile scripts.

#include "feeds/ExtractionScript.h"
#include "feeds/PageCuts.h"
#include "platform/Text.h"
#include "web/modUsefulFunctions_html.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

using feeds::runExtractionScript;

namespace {

const QString kPageA = QStringLiteral(
    "<rss><channel><title>Shows</title><item><title>Ep 1</title><link>/ep/1</link>"
    "<enclosure url='/ep/1.jpg' type='image/jpeg'/></item><item><title>Ep 2</title>"
    "<link>/ep/2</link></item></channel></rss>");
const QString kPageB = QStringLiteral("<b>Ep 1</b> <i>May 1</i><br><b>Ep 2</b> <i>May 2</i>");

// A page of mixed-case tags, line breaks of every kind and letters that fold in
// unusual ways, for holding the page cuts against the helpers.
QString randomPage(quint32 seed, int parts) {
    static const QStringList bits = {
        "<item>", "</item>", "<ITEM>", "</Item>", "<a href='x'>", "</a>", "<abbr>", "</A>",
        "<b>",    "</b>",    "<br>",   "<img src=\"/p.jpg\">", "<B>", "</B >", "\r\n", "\n",
        "\r",     "text ",   "Straße", "İstanbul", "\u212Aelvin", "ΣΑΣ σας", "😀", "<",
        ">",      "<i",      "</i>",   "<Item",    "</item",     "&#34;",   ",", "<title>",
        "</TITLE>", "ß", "SS", " src=", "href='a b'", "SRC=\"q", "src= x"};
    QRandomGenerator rng(seed);
    QString page;
    for (int i = 0; i < parts; ++i) page += bits.at(rng.bounded(int(bits.size())));
    return page;
}

} // namespace

class tst_ExtractionScript : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scripts_data();
    void scripts();
    void pageCutsMatchTheHelpers();
    void scriptsShareOnePage();
    void hostileScriptsEnd_data();
    void hostileScriptsEnd();
    void cutsStayLinear_data();
    void cutsStayLinear();
    void pilingUpWorkEndsAtTheBound();
    void aStepCountsWhatItMakes();
    void boundsAreToldApart_data();
    void boundsAreToldApart();
    void aOneCharacterCutIsMetered();
    void aStoppedRunYieldsNothing();
};

void tst_ExtractionScript::scripts_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("expected");
    const QString none;

    // Worked examples.
    QTest::newRow("1 names of an RSS page") << kPageA << "item=item|tag=title|tagvalue=" << 0 << none
                                            << QStringList{"Ep 1", "Ep 2"};
    QTest::newRow("2 addresses with a prefix")
        << kPageA << "item=item|tag=link|tagvalue=|urlbefore=" << 0 << "/site"
        << QStringList{"/site/ep/1", "/site/ep/2"};
    QTest::newRow("3 one opening tag reused") << kPageA << "item=enclosure|var=url|reuse=" << 1 << none
                                              << QStringList{"/ep/1.jpg", "/ep/1.jpg"};
    QTest::newRow("4 tag leaves out items without it")
        << kPageA << "item=item|tag=enclosure|var=url" << 0 << none << QStringList{"/ep/1.jpg"};
    QTest::newRow("5 itemfirst keeps one text per item")
        << kPageA << "item=item|itemfirst=enclosure|var=url" << 0 << none << QStringList{"", ""};
    QTest::newRow("6 the output list gathers over the run")
        << kPageA << "item=item|tag=title|item=item|tag=link|tagvalue=" << 0 << none
        << QStringList{"Ep 1", "Ep 2", "/ep/1", "/ep/2"};
    QTest::newRow("7 splitafter") << kPageA << "item=link|tagvalue=|splitafter=/" << 0 << none
                                  << QStringList{"ep", "ep"};
    QTest::newRow("8 combine two lists")
        << kPageB << "between=<b>,</b>|combine= - |between=<i>,</i>" << 0 << none
        << QStringList{"Ep 1 - May 1", "Ep 2 - May 2"};
    QTest::newRow("9 combine with the same list")
        << kPageB << "between=<b>,</b>|combine= - |addafter=!" << 0 << none
        << QStringList{"Ep 1! - Ep 1!", "Ep 2! - Ep 2!"};
    QTest::newRow("10 combine with an empty later list")
        << kPageB << "between=<b>,</b>|combine= - |between=<u>,</u>" << 0 << none
        << QStringList{"Ep 1", "Ep 2"};
    QTest::newRow("11 replacesplit reorders a date")
        << "2024-05-17" << "itemsplit=EndOfLine|replacesplit=-***[[2]].[[1]].[[0]]" << 0 << none
        << QStringList{"17.05.2024"};
    QTest::newRow("12 an equals sign in an argument") << kPageB << "url=/watch?id///equals7" << 0
                                                      << none << QStringList{"/watch?id=7"};
    QTest::newRow("13 sourcebetween narrows the page")
        << "<div class='list'><a href='/1'>One</a></div><a href='/2'>Two</a>"
        << "sourcebetween=<div class///equals'list'>,</div>|item=a|var=href" << 0 << none
        << QStringList{"/1"};
    QTest::newRow("14 var tries names in order")
        << "<img data-src='/a.jpg' src='/b.jpg'><img src='/c.jpg'>" << "item=img|var=data-src,src"
        << 0 << none << QStringList{"/a.jpg", "/c.jpg"};
    QTest::newRow("14 src is found inside data-src")
        << "<img data-src='/a.jpg' src='/b.jpg'><img src='/c.jpg'>" << "item=img|var=src" << 0
        << none << QStringList{"/a.jpg", "/c.jpg"};

    // Syntax.
    QTest::newRow("empty script") << kPageA << "" << 0 << none << QStringList{};
    QTest::newRow("steps without equals") << kPageA << "item|tag" << 0 << none << QStringList{};
    QTest::newRow("command in capitals") << kPageA << "ITEM=item|Tag=title|TAGVALUE=" << 0 << none
                                         << QStringList{"Ep 1", "Ep 2"};
    QTest::newRow("blank before a command") << kPageA << " item=item" << 0 << none << QStringList{};
    QTest::newRow("unknown command") << kPageA << "foo=bar|url=x" << 0 << none << QStringList{"x"};
    QTest::newRow("pieces after a second equals are dropped")
        << "<a>1</a><b>2</b>" << "item=a=b|tagvalue=" << 0 << none << QStringList{"1"};
    QTest::newRow("&#34; in an attribute") << "<a href=&#34;/x y&#34;>&#39;</a>" << "item=a|var=href"
                                           << 0 << none << QStringList{"/x y"};
    QTest::newRow("&#39; left alone") << "<b>&#39;x&#34;</b>" << "between=<b>,</b>" << 0 << none
                                       << QStringList{"&#39;x\""};
    QTest::newRow("abbr opens an a element")
        << "<abbr>x</abbr><a>y</a>" << "item=a" << 0 << none
        << QStringList{"<abbr>x</abbr><a>y</a>"};

    // Steps.
    QTest::newRow("splitbefore without its separator")
        << "x/y,z" << "itemsplit=,|splitbefore=/" << 0 << none << QStringList{"x", "z"};
    QTest::newRow("replacesplit keeps markers with no piece")
        << "a-b" << "itemsplit=EndOfLine|replacesplit=-***[[0]]+[[1]]+[[2]]" << 0 << none
        << QStringList{"a+b+[[2]]"};
    QTest::newRow("reuse count -1") << kPageA << "item=item|tag=link|tagvalue=|reuse=" << -1 << none
                                    << QStringList{};
    QTest::newRow("reuse count 0") << kPageA << "item=item|tag=link|tagvalue=|reuse=" << 0 << none
                                   << QStringList{"/ep/1"};
    QTest::newRow("reuse count 2") << kPageA << "item=item|tag=link|tagvalue=|reuse=" << 2 << none
                                   << QStringList{"/ep/1", "/ep/1", "/ep/1"};
    QTest::newRow("reuse on an empty list") << kPageA << "reuse=" << 2 << none
                                            << QStringList{"", "", ""};
    QTest::newRow("combine then in-place steps doubles, blank stays")
        << "<b> </b><b>x</b>" << "between=<b>,</b>|combine=-|addafter=" << 0 << none
        << QStringList{" ", "x-x"};
    QTest::newRow("combine with a longer later list")
        << "<b>1</b><i>a</i><i> b </i>" << "between=<b>,</b>|combine=:|between=<i>,</i>" << 0
        << none << QStringList{"1:a", " b "};
    QTest::newRow("combine with a shorter later list")
        << "<b>1</b><b> 2 </b><i>a</i>" << "between=<b>,</b>|combine=:|between=<i>,</i>" << 0
        << none << QStringList{"1:a", " 2 "};
    QTest::newRow("sourcebetween without its markers empties the page")
        << kPageB << "sourcebetween=<x>,</x>|between=<b>,</b>" << 0 << none << QStringList{};
    QTest::newRow("page after sourcebetween has no line breaks")
        << "<div>\nline1\r\nline2\n</div>" << "sourcebetween=<div>,</div>|itemsplit=EndOfLine" << 0
        << none << QStringList{"line1line2"};
    QTest::newRow("EndOfLine cuts at every kind of line break")
        << "a\r\nb\rc\nd" << "itemsplit=EndOfLine" << 0 << none << QStringList{"a", "b", "c", "d"};
    QTest::newRow("cleanspaces leaves tabs") << none << "url=a     b\t\tc|cleanspaces=" << 0 << none
                                             << QStringList{"a b\t\tc"};
    QTest::newRow("match alternatives") << kPageB << "between=<b>,</b>|match=zz*or*2" << 0 << none
                                        << QStringList{"Ep 2"};
    QTest::newRow("match nothing") << kPageB << "between=<b>,</b>|match=zz" << 0 << none
                                   << QStringList{};
    QTest::newRow("match an empty alternative keeps all")
        << kPageB << "between=<b>,</b>|match=zz*or*" << 0 << none << QStringList{"Ep 1", "Ep 2"};
    QTest::newRow("dupes ignores letter case") << "a,A,b,a" << "itemsplit=,|dupes=" << 0 << none
                                               << QStringList{"a", "b"};
    QTest::newRow("insertinto") << none << "url=x|insertinto=<[[INSERT]]>[[insert]]" << 0 << none
                                << QStringList{"<x>x"};
    QTest::newRow("addbefore, addafter and trim")
        << none << "url= x |trim=|addbefore=(|addafter=)" << 0 << none << QStringList{"(x)"};
    QTest::newRow("itemfirst with elements") << kPageA << "item=item|itemfirst=title|tagvalue=" << 0
                                             << none << QStringList{"Ep 1", "Ep 2"};
    QTest::newRow("replace ignores letter case") << none << "url=aBc|replace=b***X" << 0 << none
                                                 << QStringList{"aXc"};

    // Choices the language leaves open.
    QTest::newRow("tagfirst without an element gives an empty item")
        << kPageA << "item=item|tagfirst=enclosure" << 0 << none << QStringList{"", ""};
    QTest::newRow("replace without *** changes nothing") << none << "url=abc|replace=b" << 0 << none
                                                         << QStringList{"abc"};
    QTest::newRow("replace with an empty FROM changes nothing")
        << none << "url=abc|replace=***x" << 0 << none << QStringList{"abc"};
    QTest::newRow("replace takes the second piece of ***")
        << none << "url=abc|replace=b***x***y" << 0 << none << QStringList{"axc"};
    QTest::newRow("replacesplit without *** changes nothing")
        << "a-b" << "itemsplit=EndOfLine|replacesplit=-" << 0 << none << QStringList{"a-b"};
    QTest::newRow("between without a second marker") << kPageB << "between=<b>" << 0 << none
                                                      << QStringList{};
    QTest::newRow("sourcebetween without a second marker")
        << kPageB << "sourcebetween=<b>|itemsplit=EndOfLine" << 0 << none << QStringList{""};
    QTest::newRow("a second tag step reads what it started with")
        << kPageA << "item=item|tag=title|tag=title|tagvalue=" << 0 << none
        << QStringList{"Ep 1", "Ep 2", "Ep 1", "Ep 2"};
    QTest::newRow("itemsplit at an empty separator") << "x,y" << "itemsplit=" << 0 << none
                                                     << QStringList{"x,y"};
    QTest::newRow("itemsplit of an empty page") << none << "itemsplit=," << 0 << none
                                                << QStringList{""};
    QTest::newRow("reuse below -1") << kPageA << "url=x|reuse=" << -5 << none << QStringList{};
}

void tst_ExtractionScript::scripts() {
    QFETCH(QString, page);
    QFETCH(QString, script);
    QFETCH(int, count);
    QFETCH(QString, prefix);
    QFETCH(QStringList, expected);
    QCOMPARE(runExtractionScript(page, script, count, prefix), expected);
}

void tst_ExtractionScript::pageCutsMatchTheHelpers() {
    namespace muf = modUsefulFunctions;
    const QStringList tags = {"item", "ITEM", "a", "b", "i", "title", "img", "Item", "ß", "ss"};
    const QStringList markers = {"<b>,</b>", "<i,</i>", "<item>,</item>", "<,>", "text,<",
                                 "Σ,ς", "<a,", ",b", "ss,SS", "<title>,</title>,x"};
    // The last few pages are longer than the slices the cuts walk in, so that matches
    // stand across the slices' borders.
    for (quint32 seed = 1; seed <= 153; ++seed) {
        const QString page = randomPage(seed, seed <= 150 ? 10 + int(seed % 60) : 40000);
        const feeds::PageCuts cuts(page);
        for (const QString& tag : tags) {
            QCOMPARE(cuts.tagElements(tag), muf::extractHTMLTag(page, tag, -1, QString()));
            QCOMPARE(cuts.tagOpenings(tag), muf::extractHTMLTagSingle(page, tag, QString()));
            const feeds::PageCuts::Markers markers(tag);
            QCOMPARE(cuts.firstTagElement(markers), muf::extractHTMLTag(page, tag, -1, QString()).value(0));
            QCOMPARE(cuts.firstTagOpening(markers), muf::extractHTMLTagSingle(page, tag, QString()).value(0));
            QCOMPARE(cuts.firstClosedPiece(markers), muf::extractHTMLTag(page, tag, 0, QString()).value(0));
        }
        QCOMPARE(feeds::PageCuts::tagText(page), muf::extractHTMLTagText(page, QString()));
        for (const QString find : {"item", "<B>", "ss", "Ab", "x", "\u212A"}) {
            for (const QString with : {"", "Y", "<b>[[0]]</b>"})
                QCOMPARE(feeds::PageCuts::replaceAll(page, find, with, 1 << 20).value(),
                         fw::replaceAll(page, find, with));
            QCOMPARE(feeds::PageCuts::split(page, find), fw::split(page, find));
            const QString ascii = QString(page).remove(QRegularExpression("[^\\x00-\\x7f]"));
            QCOMPARE(feeds::PageCuts::replaceAll(ascii, find, "Z", 1 << 20).value(), fw::replaceAll(ascii, find, "Z"));
        }
        for (const char* a : {"src", "href", "SRC", "ß", "x"})
            QCOMPARE(cuts.attributeValue(a), muf::extractHTMLTagValue(page, a, QString()));
        for (const QString& m : markers) {
            QCOMPARE(cuts.between(m), muf::extractHTMLBetween(page, m, QString()));
            QCOMPARE(cuts.lastBetween(m), muf::extractHTMLSourceBetween(page, m, QString()));
        }
    }
}

void tst_ExtractionScript::scriptsShareOnePage() {
    // The four scripts of a feed over one prepared page give what four separate runs give.
    const feeds::ExtractionPage page(kPageA);
    const QStringList scripts = {"item=item|tag=title|tagvalue=", "item=item|tag=link|tagvalue=|urlbefore=",
                                 "sourcebetween=<item>,</item>|item=title", "item=enclosure|var=url|reuse="};
    for (int round = 0; round < 2; ++round)
        for (const QString& s : scripts)
            QCOMPARE(page.run(s, 1, "/p"), runExtractionScript(kPageA, s, 1, "/p"));
}

void tst_ExtractionScript::hostileScriptsEnd_data() {
    QTest::addColumn<QString>("script");
    QString selfFeeding = "item=item";
    for (int i = 0; i < 40; ++i) selfFeeding += "|tag=title";
    QString doubling = "item=item";
    for (int i = 0; i < 40; ++i) doubling += "|insertinto=[[INSERT]][[INSERT]]";
    QString splitDoubling = "itemsplit=EndOfLine";
    for (int i = 0; i < 40; ++i) splitDoubling += "|replacesplit=<***[[0]][[0]][[1]][[1]]";
    QString combining = "item=item";
    for (int i = 0; i < 40; ++i) combining += "|combine=|addafter=x";
    QString manySteps;
    for (int i = 0; i < 5000; ++i) manySteps += "item=title|";
    QTest::newRow("self-feeding tag steps") << selfFeeding;
    QTest::newRow("repeated doubling") << doubling;
    QTest::newRow("replacesplit doubling") << splitDoubling;
    QTest::newRow("repeated combine") << combining;
    QTest::newRow("thousands of steps") << manySteps;
    QTest::newRow("huge reuse") << "item=item|reuse=";
}

void tst_ExtractionScript::hostileScriptsEnd() {
    QFETCH(QString, script);
    QString page;
    for (int i = 0; page.size() < 1024 * 1024; ++i)
        page += QStringLiteral("<item><title>Episode %1</title><link>/e/%1</link></item>\n").arg(i);
    const feeds::ScriptLimits limits;
    QElapsedTimer clock;
    clock.start();
    const QStringList result = runExtractionScript(page, script, 2000000000, QString());
    qInfo() << "ended after" << clock.elapsed() << "ms with" << result.size() << "items";
    QVERIFY(result.size() <= limits.items);
    qsizetype total = 0;
    for (const QString& s : result) total += s.size();
    QVERIFY(total <= limits.listChars);
}

void tst_ExtractionScript::cutsStayLinear_data() {
    // Pages where a cut that looks again from every opening marker would walk the rest
    // of the page once per opening: twice the page must cost about twice the work.
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("repeated");
    QTest::addColumn<QString>("middle");
    QTest::addColumn<QString>("repeatedAfter");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QString>("script");
    QTest::newRow("tag: openings without a close, one > at the end")
        << "<item>" << "<title " << "" << "" << "></item>" << "item=item|tag=title|tagvalue=";
    QTest::newRow("itemfirst: openings, one close at the end")
        << "<item>" << "<title" << "" << "" << "</title></item>" << "item=item|itemfirst=title|tagvalue=";
    QTest::newRow("nested elements")
        << "" << "<div>" << "x" << "</div>" << "" << "item=div|tag=div|itemfirst=div|tagfirst=div|tagvalue=";
    QTest::newRow("replacesplit: a long piece, then many")
        << "" << "x" << "" << "-" << "" << "itemsplit=EndOfLine|replacesplit=-***[[2]].[[1]].[[0]]";
}

void tst_ExtractionScript::cutsStayLinear() {
    QFETCH(QString, head);
    QFETCH(QString, repeated);
    QFETCH(QString, middle);
    QFETCH(QString, repeatedAfter);
    QFETCH(QString, tail);
    QFETCH(QString, script);
    qsizetype work[2] = {0, 0};
    QStringList results[2];
    for (int i = 0; i < 2; ++i) {
        const int times = (64 * 1024 / int(repeated.size())) << i;
        const QString page = head + repeated.repeated(times) + middle + repeatedAfter.repeated(times) + tail;
        feeds::RunReport report;
        results[i] = feeds::ExtractionPage(page).run(script, 0, {}, {}, &report);
        work[i] = report.work;
    }
    QVERIFY(!results[1].isEmpty()); // ended by its own steps, not by a bound
    QVERIFY2(work[1] <= 2.5 * work[0], qPrintable(QStringLiteral("%1 then %2").arg(work[0]).arg(work[1])));
}

void tst_ExtractionScript::pilingUpWorkEndsAtTheBound() {
    // Thirty thousand items made a thousand characters longer, then replaced 250 times:
    // no list grows past its bounds, only the work does.
    QString chain = "itemsplit=x|addbefore=" + QString(1000, 'a');
    for (int i = 0; i < 250; ++i) chain += "|replace=a***b";
    const QString page(30 * 1024, 'x');
    const feeds::ScriptLimits limits;
    const qsizetype bound = qMax(limits.workChars, limits.workPerPageChar * page.size());
    feeds::RunReport report;
    int switchPoints = 0;
    const auto count = [&] { return ++switchPoints > 0; };
    QCOMPARE(feeds::ExtractionPage(page).run(chain, 0, {}, count, &report), QStringList{});
    QVERIFY(report.bounded);
    QVERIFY(report.work > bound && report.work <= bound + 2 * feeds::kMeterSlice);
    // Every slice of that work reached the switch point.
    QVERIFY(switchPoints >= bound / (2 * feeds::kMeterSlice));
    // Below the bound the same steps give their items.
    const QStringList few = feeds::ExtractionPage(page).run(
        "itemsplit=x|addbefore=" + QString(10, 'a') + "|replace=a***b|replace=b***c", 0, {});
    QCOMPARE(few.size(), page.size() + 1);
    QCOMPARE(few.first(), QString(10, 'c'));
}

void tst_ExtractionScript::aStepCountsWhatItMakes() {
    // A page of 600K characters taken whole as one item, then nine replace steps that
    // each change it: a real script's work, well inside the bound.
    QString body;
    while (body.size() < 600 * 1024) body += QStringLiteral("<p>Rock &amp; Roll, part %1</p>").arg(body.size());
    const QString page = "<rss><item><link>/v/1</link></item>" + body + "</rss>";
    QString nine = "item=rss";
    for (int i = 0; i < 9; ++i) nine += i % 2 ? "|replace=&#38;***&amp;" : "|replace=&amp;***&#38;";
    feeds::RunReport report;
    const QStringList made = feeds::ExtractionPage(page).run(nine + "|tag=link|tagvalue=", 0, {}, {}, &report);
    qInfo() << "nine changing steps: work" << report.work << "for a page of" << page.size();
    QCOMPARE(made, QStringList{"/v/1"});
    QVERIFY(!report.bounded);

    // A step that leaves its item as it was counts the walk, not the item again.
    feeds::RunReport before, after;
    feeds::ExtractionPage(page).run("item=rss", 0, {}, {}, &before);
    QString unchanged = "item=rss";
    for (int i = 0; i < 10; ++i) unchanged += "|replace=zzz***y";
    feeds::ExtractionPage(page).run(unchanged, 0, {}, {}, &after);
    const qsizetype tenSteps = after.work - before.work;
    qInfo() << "ten steps that change nothing: work" << tenSteps;
    QVERIFY2(tenSteps <= 10 * (page.size() + page.size() / 10),
             qPrintable(QStringLiteral("%1 for ten walks of %2").arg(tenSteps).arg(page.size())));
    // ...while a step that makes its item anew counts it, whatever it walked.
    QString anew = "item=rss";
    for (int i = 0; i < 10; ++i) anew += "|addafter=!";
    feeds::ExtractionPage(page).run(anew, 0, {}, {}, &after);
    QVERIFY(after.work - before.work >= 10 * page.size());
}

void tst_ExtractionScript::boundsAreToldApart_data() {
    // Each bound at and just past its edge: a list cut at the item cap, an append
    // refused there, a page cut to its cap and a run ended by its work are bounded; a
    // list or a page exactly at its cap, a page without what the script looks for and a
    // skipped step are not. Limits not given (0) stay at their defaults.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("pageChars");
    QTest::addColumn<QStringList>("result");
    QTest::addColumn<bool>("bounded");
    QString ten, commas, lines;
    QStringList zeroToNine;
    for (int i = 0; i < 10; ++i) {
        ten += QStringLiteral("<b>%1</b>").arg(i);
        commas += (i ? "," : "") + QString::number(i);
        lines += (i ? "\n" : "") + QString::number(i);
        zeroToNine << QString::number(i);
    }
    const QStringList five = zeroToNine.mid(0, 5);
    const QString b12 = "<b>1</b><b>2</b>";
    const QString twoItems = "<item><title>A</title></item><item><title>B</title></item>";
    QString doubling = "item=b";
    for (int i = 0; i < 40; ++i) doubling += "|insertinto=[[INSERT]][[INSERT]]";

    QTest::newRow("exactly the allowed steps: the last runs")
        << b12 << "between=<b>,</b>|addafter=!|addafter=?" << 0 << 3 << 0 << 0 << QStringList{"1!?", "2!?"} << false;
    QTest::newRow("a step past the allowed is skipped")
        << b12 << "between=<b>,</b>|addafter=!|addafter=?" << 0 << 2 << 0 << 0 << QStringList{"1!", "2!"} << false;
    QTest::newRow("between: ten items, a cap of five") << ten << "between=<b>,</b>" << 0 << 0 << 5 << 0 << five << true;
    QTest::newRow("between: ten items, a cap of ten") << ten << "between=<b>,</b>" << 0 << 0 << 10 << 0 << zeroToNine << false;
    QTest::newRow("item: ten items, a cap of five") << ten << "item=b|tagvalue=" << 0 << 0 << 5 << 0 << five << true;
    QTest::newRow("itemsplit: ten items, a cap of five") << commas << "itemsplit=," << 0 << 0 << 5 << 0 << five << true;
    QTest::newRow("itemsplit: ten items, a cap of ten") << commas << "itemsplit=," << 0 << 0 << 10 << 0 << zeroToNine << false;
    QTest::newRow("lines: ten items, a cap of five") << lines << "itemsplit=EndOfLine" << 0 << 0 << 5 << 0 << five << true;
    QTest::newRow("tag: ten appends, a cap of five") << ten << "item=b|tag=b|tagvalue=" << 0 << 0 << 5 << 0 << five << true;
    QTest::newRow("reuse past the cap") << b12 << "url=x|reuse=" << 9 << 0 << 5 << 0 << QStringList(5, "x") << true;
    QTest::newRow("reuse to the cap") << b12 << "url=x|reuse=" << 4 << 0 << 5 << 0 << QStringList(5, "x") << false;
    // The appends of a run stop at the cap, also after the output list was cut short.
    QTest::newRow("appends past the item cap")
        << twoItems << "item=item|tag=title|reuse=|tag=title" << 0 << 0 << 2 << 0 << QStringList{"<title>A</title>"} << true;
    QTest::newRow("a page cut to its cap") << b12 << "between=<b>,</b>" << 0 << 0 << 0 << 10 << QStringList{"1"} << true;
    QTest::newRow("a page exactly at its cap") << b12 << "between=<b>,</b>" << 0 << 0 << 0 << 16 << QStringList{"1", "2"} << false;
    QTest::newRow("a script that does not read the cut page") << b12 << "url=x" << 0 << 0 << 0 << 10 << QStringList{"x"} << false;
    QTest::newRow("a page without what is looked for") << b12 << "between=<i>,</i>" << 0 << 0 << 0 << 0 << QStringList{} << false;
    QTest::newRow("a run ended by its work") << b12 << doubling << 0 << 0 << 0 << 0 << QStringList{} << true;
}

void tst_ExtractionScript::boundsAreToldApart() {
    QFETCH(QString, page);
    QFETCH(QString, script);
    QFETCH(int, count);
    QFETCH(int, steps);
    QFETCH(int, items);
    QFETCH(int, pageChars);
    QFETCH(QStringList, result);
    QFETCH(bool, bounded);
    feeds::ScriptLimits limits;
    if (steps) limits.steps = steps;
    if (items) limits.items = items;
    if (pageChars) limits.pageChars = pageChars;
    feeds::RunReport report;
    QCOMPARE(feeds::ExtractionPage(page, limits).run(script, count, {}, {}, &report), result);
    QCOMPARE(report.bounded, bounded);
}

void tst_ExtractionScript::aOneCharacterCutIsMetered() {
    // A page of a million separators cut at each: the page is read once (a million), the
    // cut walks it (a million more) and makes a million and one items. A work budget of
    // two and a half million ends it at the bound.
    const QString page(1000 * 1000, u',');
    feeds::ScriptLimits limits;
    limits.items = 2 * page.size();
    limits.workChars = page.size() * 5 / 2;
    limits.workPerPageChar = 0;
    feeds::RunReport report;
    QCOMPARE(feeds::ExtractionPage(page, limits).run("itemsplit=,", 0, {}, {}, &report), QStringList{});
    QVERIFY(report.bounded);
    QVERIFY2(report.work >= page.size(), qPrintable(QString::number(report.work)));
    // The same cut with room enough gives every piece.
    limits.workChars = 4 * page.size();
    QCOMPARE(feeds::ExtractionPage(page, limits).run("itemsplit=,", 0, {}, {}, &report).size(), page.size() + 1);
    QVERIFY(!report.bounded);
}

void tst_ExtractionScript::aStoppedRunYieldsNothing() {
    int calls = 0;
    const auto stopAfterTwo = [&] { return ++calls <= 2; };
    QCOMPARE(runExtractionScript(kPageA, "item=item|tag=title|tagvalue=|trim=", 0, {}, stopAfterTwo),
             QStringList{});
    QCOMPARE(calls, 3);
    calls = 0;
    const auto always = [&] { ++calls; return true; };
    QCOMPARE(runExtractionScript(kPageA, "item=item|tag=title|tagvalue=", 0, {}, always),
             (QStringList{"Ep 1", "Ep 2"}));
    QVERIFY(calls >= 3);
}

QTEST_GUILESS_MAIN(tst_ExtractionScript)
#include "tst_ExtractionScript.moc"
