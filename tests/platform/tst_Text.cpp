#include "platform/Text.h"

#include <QRandomGenerator>
#include <QtTest>

class tst_Text : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void split_data();
    void split();
    void equals_data();
    void equals();
    void contains_data();
    void contains();
    void startsWith_data();
    void startsWith();
    void endsWith_data();
    void endsWith();
    void indexOf_data();
    void indexOf();
    void replaceAll_data();
    void replaceAll();
    void replaceFirst_data();
    void replaceFirst();
    void countFields_data();
    void countFields();
    void nthField_data();
    void nthField();
    void searchAgreesWithQt();
    void longSoughtTexts();
    void forwardSearch();
};

void tst_Text::split_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("pieces");
    QTest::newRow("plain") << "a,b,c" << "," << QStringList{"a", "b", "c"};
    QTest::newRow("no separator") << "abc" << "," << QStringList{"abc"};
    QTest::newRow("empty text") << "" << "," << QStringList{};
    QTest::newRow("empty separator") << "a,b" << "" << QStringList{"a,b"};
    QTest::newRow("empty text and separator") << "" << "" << QStringList{};
    QTest::newRow("trailing") << "a,b," << "," << QStringList{"a", "b", ""};
    QTest::newRow("leading") << ",a" << "," << QStringList{"", "a"};
    QTest::newRow("adjacent") << "a,,b" << "," << QStringList{"a", "", "b"};
    QTest::newRow("only separator") << "," << "," << QStringList{"", ""};
    QTest::newRow("multi-char") << "a<br>b<BR>c" << "<br>" << QStringList{"a", "b", "c"};
    QTest::newRow("letter case") << "oneANDtwoandthree" << "and"
                                 << QStringList{"one", "two", "three"};
    QTest::newRow("non-ASCII case") << "xÄyäz" << "ä" << QStringList{"x", "y", "z"};
    QTest::newRow("overlapping") << "aaa" << "aa" << QStringList{"", "a"};
    QTest::newRow("separator longer than text") << "ab" << "abc" << QStringList{"ab"};
    QTest::newRow("line breaks") << "l1\nl2\n" << "\n" << QStringList{"l1", "l2", ""};
}

void tst_Text::split() {
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QStringList, pieces);
    QCOMPARE(fw::split(text, separator), pieces);
}

void tst_Text::equals_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("result");
    QTest::newRow("same") << "abc" << "abc" << true;
    QTest::newRow("case") << "True" << "TRUE" << true;
    QTest::newRow("non-ASCII case") << "Ärger" << "äRGER" << true;
    QTest::newRow("different") << "abc" << "abd" << false;
    QTest::newRow("prefix only") << "abc" << "ab" << false;
    QTest::newRow("both empty") << "" << "" << true;
    QTest::newRow("one empty") << "" << "a" << false;
}

void tst_Text::equals() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, result);
    QCOMPARE(fw::equals(a, b), result);
    QCOMPARE(fw::equals(b, a), result);
}

void tst_Text::contains_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("result");
    QTest::newRow("middle") << "Hello World" << "O W" << true;
    QTest::newRow("non-ASCII") << "Grüße" << "ÜSSE" << false; // ß does not fold to SS
    QTest::newRow("non-ASCII letter") << "Grüße" << "ÜßE" << true;
    QTest::newRow("missing") << "Hello" << "xyz" << false;
    QTest::newRow("empty find") << "Hello" << "" << true;
    QTest::newRow("empty text") << "" << "a" << false;
}

void tst_Text::contains() {
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(bool, result);
    QCOMPARE(fw::contains(text, find), result);
}

void tst_Text::startsWith_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("result");
    QTest::newRow("case") << "HTTP://x" << "http://" << true;
    QTest::newRow("not at start") << "xhttp://" << "http://" << false;
    QTest::newRow("longer prefix") << "ab" << "abc" << false;
    QTest::newRow("empty prefix") << "ab" << "" << true;
    QTest::newRow("non-ASCII") << "Öl" << "ö" << true;
}

void tst_Text::startsWith() {
    QFETCH(QString, text);
    QFETCH(QString, prefix);
    QFETCH(bool, result);
    QCOMPARE(fw::startsWith(text, prefix), result);
}

void tst_Text::endsWith_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("result");
    QTest::newRow("case") << "picture.JPG" << ".jpg" << true;
    QTest::newRow("not at end") << "a.jpg.txt" << ".jpg" << false;
    QTest::newRow("longer suffix") << "pg" << ".jpg" << false;
    QTest::newRow("empty suffix") << "ab" << "" << true;
    QTest::newRow("non-ASCII") << "GRÖSSE" << "össe" << true;
}

void tst_Text::endsWith() {
    QFETCH(QString, text);
    QFETCH(QString, suffix);
    QFETCH(bool, result);
    QCOMPARE(fw::endsWith(text, suffix), result);
}

void tst_Text::indexOf_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<qsizetype>("from");
    QTest::addColumn<qsizetype>("result");
    QTest::newRow("first") << "abcABC" << "B" << qsizetype(0) << qsizetype(1);
    QTest::newRow("from after first") << "abcABC" << "b" << qsizetype(2) << qsizetype(4);
    QTest::newRow("from at match") << "abcABC" << "b" << qsizetype(4) << qsizetype(4);
    QTest::newRow("missing") << "abc" << "x" << qsizetype(0) << qsizetype(-1);
    QTest::newRow("from past end") << "abc" << "a" << qsizetype(10) << qsizetype(-1);
    QTest::newRow("negative from") << "abca" << "A" << qsizetype(-1) << qsizetype(0);
    QTest::newRow("non-ASCII") << "xxÄ" << "ä" << qsizetype(0) << qsizetype(2);
    // A failed partial match must not skip the start of the real one.
    QTest::newRow("border of the sought text") << "aabaabaaab" << "aaab" << qsizetype(0) << qsizetype(6);
    QTest::newRow("border, mixed case") << "ABAaBAB" << "abab" << qsizetype(0) << qsizetype(3);
    QTest::newRow("Kelvin sign folds to k") << QStringLiteral("x\u212Ay") << "K" << qsizetype(0) << qsizetype(1);
    QTest::newRow("long s folds to s") << QStringLiteral("\u017F") << "S" << qsizetype(0) << qsizetype(0);
    QTest::newRow("supplementary letters") << QStringLiteral("x\U00010400\U00010401")
                                           << QStringLiteral("\U00010429") << qsizetype(0) << qsizetype(3);
    QTest::newRow("empty find at from") << "abc" << "" << qsizetype(2) << qsizetype(2);
    QTest::newRow("empty find at the end") << "abc" << "" << qsizetype(3) << qsizetype(3);
}

void tst_Text::indexOf() {
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(qsizetype, from);
    QFETCH(qsizetype, result);
    QCOMPARE(fw::indexOf(text, find, from), result);
}

void tst_Text::replaceAll_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("result");
    QTest::newRow("every, any case") << "a-A-a" << "a" << "x" << "x-x-x";
    QTest::newRow("grows without looping") << "aXa" << "a" << "aa" << "aaXaa";
    QTest::newRow("replacement holds find") << "ab" << "b" << "bb" << "abb";
    QTest::newRow("remove") << "l1\r\nl2\r\n" << "\r\n" << "" << "l1l2";
    QTest::newRow("empty find") << "abc" << "" << "x" << "abc";
    QTest::newRow("missing") << "abc" << "z" << "x" << "abc";
    QTest::newRow("empty text") << "" << "a" << "x" << "";
    QTest::newRow("non-overlapping") << "aaa" << "aa" << "b" << "ba";
    QTest::newRow("non-ASCII") << "Äpfel äpfel" << "ä" << "ae" << "aepfel aepfel";
    QTest::newRow("adjacent matches") << "&LT;&lt;&Lt;" << "&lt;" << "<" << "<<<";
}

void tst_Text::replaceAll() {
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, with);
    QFETCH(QString, result);
    QCOMPARE(fw::replaceAll(text, find, with), result);
}

void tst_Text::replaceFirst_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("result");
    QTest::newRow("first only") << "a-A-a" << "A" << "x" << "x-A-a";
    QTest::newRow("later first") << "xyzXYZ" << "Z" << "!" << "xy!XYZ";
    QTest::newRow("empty find") << "abc" << "" << "x" << "abc";
    QTest::newRow("missing") << "abc" << "z" << "x" << "abc";
    QTest::newRow("remove") << "<b>x</b>" << "<B>" << "" << "x</b>";
}

void tst_Text::replaceFirst() {
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, with);
    QFETCH(QString, result);
    QCOMPARE(fw::replaceFirst(text, find, with), result);
}

void tst_Text::countFields_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<int>("result");
    QTest::newRow("three") << "a,b,c" << "," << 3;
    QTest::newRow("none") << "abc" << "," << 1;
    QTest::newRow("empty text") << "" << "," << 0;
    QTest::newRow("trailing") << "a,b," << "," << 3;
    QTest::newRow("case") << "1x2X3" << "x" << 3;
    QTest::newRow("empty separator") << "abc" << "" << 1;
}

void tst_Text::countFields() {
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(int, result);
    QCOMPARE(fw::countFields(text, separator), result);
}

void tst_Text::nthField_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("result");
    QTest::newRow("first") << "a,b,c" << "," << 1 << "a";
    QTest::newRow("last") << "a,b,c" << "," << 3 << "c";
    QTest::newRow("past end") << "a,b,c" << "," << 4 << "";
    QTest::newRow("zero") << "a,b,c" << "," << 0 << "";
    QTest::newRow("negative") << "a,b,c" << "," << -1 << "";
    QTest::newRow("no separator") << "abc" << "," << 1 << "abc";
    QTest::newRow("empty piece") << "a,,c" << "," << 2 << "";
    QTest::newRow("case") << "keyVALUEvalue" << "value" << 1 << "key";
    QTest::newRow("empty text") << "" << "," << 1 << "";
}

void tst_Text::nthField() {
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(int, n);
    QFETCH(QString, result);
    QCOMPARE(fw::nthField(text, separator, n), result);
}

// Every position of many random texts over a small alphabet (letters in both cases, a
// letter with a sign that folds to it, a surrogate pair) agrees with Qt's own
// case-insensitive search, on the text folded beforehand and while it is searched.
void tst_Text::searchAgreesWithQt() {
    const QStringList alphabet{"a", "A", "b", "B", "k", QStringLiteral("\u212A"), "<", QStringLiteral("\u00C4"),
                               QStringLiteral("\u00E4"), QStringLiteral("\U00010400")};
    QRandomGenerator random(20261227);
    const auto randomText = [&](int units) {
        QString text;
        while (text.size() < units) text += alphabet.at(random.bounded(int(alphabet.size())));
        return text;
    };
    for (int round = 0; round < 2000; ++round) {
        const QString text = randomText(random.bounded(1, 60));
        const QString find = randomText(random.bounded(1, 6));
        const fw::CaseFinder finder(find);
        const QString folded = fw::foldCase(text);
        QCOMPARE(folded.size(), text.size());
        for (qsizetype from = 0; from <= text.size(); ++from) {
            const qsizetype expected = text.indexOf(find, from, Qt::CaseInsensitive);
            QCOMPARE(finder.indexIn(text, from), expected);
            QCOMPARE(finder.indexInFolded(folded, from), expected);
        }
        QCOMPARE(fw::replaceAll(text, find, "#"), QString(text).replace(find, "#", Qt::CaseInsensitive));
        QCOMPARE(fw::split(text, find), text.split(find, Qt::KeepEmptyParts, Qt::CaseInsensitive));
    }
}

// Sought texts of 10,000 units over texts made of their own letters: found exactly where
// they stand whole.
void tst_Text::longSoughtTexts() {
    const QString run(10000, u'a');
    const QString body(200000, u'a');
    QCOMPARE(fw::indexOf(body, "b" + run), qsizetype(-1));
    QCOMPARE(fw::indexOf(body + "B" + run.toUpper(), "b" + run), body.size());
    QCOMPARE(fw::indexOf(body, run + "b"), qsizetype(-1));
    QCOMPARE(fw::indexOf(body + "b", run + "B"), body.size() - run.size());
    QCOMPARE(fw::replaceAll(body, run, "x"), QString(20, u'x'));
    QCOMPARE(fw::split(body, run).size(), 21);
    QString entities;
    for (int i = 0; i < 100000; ++i) entities += "&lt;";
    QCOMPARE(fw::replaceAll(entities, "&LT;", "<"), QString(100000, u'<'));
}

// A walk that asks for the same far occurrence again and again gets it without a new
// search; asking past it searches on.
void tst_Text::forwardSearch() {
    const QString text = "</g></g></g><g>x</g><G>";
    const fw::CaseFinder open(u"<g>");
    fw::ForwardSearch opens(open, text, false);
    QCOMPARE(opens.next(0), qsizetype(12));
    QCOMPARE(opens.next(4), qsizetype(12));
    QCOMPARE(opens.next(12), qsizetype(12));
    QCOMPARE(opens.next(13), qsizetype(20));
    QCOMPARE(opens.next(21), qsizetype(-1));
    QCOMPARE(opens.next(30), qsizetype(-1));
    const QString folded = fw::foldCase(text);
    fw::ForwardSearch foldedOpens(open, folded, true);
    QCOMPARE(foldedOpens.next(13), qsizetype(20));
    // Nothing to fold: the same text, not a copy.
    const QString lower = QString::fromLatin1("abc<>");
    QCOMPARE(fw::foldCase(lower).constData(), lower.constData());
}

QTEST_GUILESS_MAIN(tst_Text)
#include "tst_Text.moc"
