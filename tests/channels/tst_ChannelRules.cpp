// The rules a channel list applies without a window: the region decision, the region
// preferences, the name-fix table, the rating text and the cells of a row; and the
// compact channel table and the arrays made of it.

#include "channels/ChannelArray.h"
#include "channels/ChannelRows.h"
#include "channels/NameFixes.h"
#include "channels/RegionFilter.h"
#include "store/clsVideo.h"

#include <QtTest>

namespace {

std::shared_ptr<clsVideo> record(qint32 id, bool favourite = false, int feeds = 1) {
    auto cam = std::make_shared<clsVideo>();
    cam->id = id;
    cam->Name = QStringLiteral("Channel %1").arg(id);
    cam->Favorite = favourite;
    cam->Feeds.clear(); // a channel without feeds has none, not even an empty slot
    for (int k = 0; k < feeds; ++k) {
        auto f = std::make_shared<clsFeed>();
        f->id = id * 10 + k;
        f->Locale = QStringLiteral("All");
        cam->Feeds.append(f);
    }
    if (feeds > 0) cam->Feeds.append(nullptr); // one slot more than the feeds, as a load makes them
    return cam;
}

QList<qint32> idsOf(const channels::ChannelTable& table) {
    QList<qint32> ids;
    for (int i = 0; i < table.size(); ++i) ids << table.at(i).id;
    return ids;
}

} // namespace

class tst_ChannelRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void regionDecision_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("regional");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("shown");
        // Filtering off shows everything.
        for (const char* locale : {"All", "", "US,GB", "US, GB", "gb", "DE"})
            QTest::addRow("off, %s", locale) << locale << false << "GB" << true;
        QTest::newRow("All") << "All" << true << "GB" << true;
        QTest::newRow("all in lower case") << "all" << true << "GB" << true;
        QTest::newRow("empty locale") << "" << true << "GB" << false;
        QTest::newRow("empty locale, empty code") << "" << true << "" << true;
        QTest::newRow("list holding the code") << "US,GB" << true << "GB" << true;
        QTest::newRow("blank after the comma") << "US, GB" << true << "GB" << false;
        QTest::newRow("other letter case") << "gb" << true << "GB" << true;
        QTest::newRow("another region") << "DE" << true << "GB" << false;
        QTest::newRow("All inside a list") << "All,US" << true << "GB" << false;
        // Show all, no country stored, or no code: nothing is hidden.
        for (const char* code : {"None", "none", "All", ""}) {
            QTest::addRow("code \"%s\", one region", code) << "US" << true << code << true;
            QTest::addRow("code \"%s\", empty locale", code) << "" << true << code << true;
        }
        QTest::newRow("code Other is a region") << "US" << true << "Other" << false;
    }
    void regionDecision() {
        QFETCH(QString, locale);
        QFETCH(bool, regional);
        QFETCH(QString, code);
        QFETCH(bool, shown);
        QCOMPARE(channels::isFeedShown(locale, regional, code), shown);
    }

    void regionPreferences_data() {
        QTest::addColumn<QString>("hide");
        QTest::addColumn<bool>("regional");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("code");
        QTest::newRow("defaults") << "False" << false << "All-Show all content"
                                  << "All";
        QTest::newRow("true any case") << "tRUE" << true << "US-United States"
                                       << "US";
        QTest::newRow("other text") << "yes" << false << "Other-Not listed"
                                    << "Other";
        QTest::newRow("empty") << "" << false << ""
                               << "";
        QTest::newRow("no dash") << "True" << true << "GB"
                                 << "GB";
        QTest::newRow("leading dash") << "True" << true << "-x"
                                      << "";
        QTest::newRow("blank stays") << "True" << true << "US -United States"
                                     << "US ";
        QTest::newRow("first dash only") << "True" << true << "GW-Guinea-Bissau"
                                         << "GW";
    }
    void regionPreferences() {
        QFETCH(QString, hide);
        QFETCH(bool, regional);
        QFETCH(QString, country);
        QFETCH(QString, code);
        QCOMPARE(channels::regionalFromPreference(hide), regional);
        QCOMPARE(channels::regionCodeFromPreference(country), code);
    }

    void nameFixes_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fixed");
        QTest::newRow("no table") << ""
                                  << "Caf&eacute; TV"
                                  << "Caf&eacute; TV";
        QTest::newRow("one pair without |") << "&amp;,&"
                                            << "A &amp; B"
                                            << "A &amp; B";
        QTest::newRow("one pair with |") << "&amp;,&|"
                                         << "A &amp; B &AMP; C"
                                         << "A & B & C";
        QTest::newRow("pairs in order") << "a,b|b,c|"
                                        << "a b"
                                        << "c c";
        QTest::newRow("piece without comma skipped") << "junk|x,y|"
                                                     << "xx"
                                                     << "yy";
        QTest::newRow("only up to the second comma") << "x,y,z|"
                                                     << "x"
                                                     << "y";
        QTest::newRow("empty replacement deletes") << "  ,|"
                                                   << "a    b"
                                                   << "ab";
        QTest::newRow("empty search text does nothing") << ",x|a,b|"
                                                        << "aa"
                                                        << "bb";
        QTest::newRow("only empty pieces") << "|||"
                                           << "text"
                                           << "text";
        // A text is passed over whole only when it holds none of the characters every
        // search text begins with, and only when those fold to themselves alone.
        QTest::newRow("references over a text without one") << "&amp;,&|&#8217;,\u2019|"
                                                             << "Rock and Roll"
                                                             << "Rock and Roll";
        QTest::newRow("a pair makes what a later pair finds") << "#,&|&amp;,and|"
                                                              << "Rock #amp; Roll"
                                                              << "Rock and Roll";
        QTest::newRow("a letter after the references") << "&amp;,&|k,c|"
                                                       << "\u212Aat Kit"
                                                       << "cat cit";
        QTest::newRow("a first letter in the other case") << "cl,Kl|"
                                                          << "CLASSIC"
                                                          << "KlASSIC";
    }
    void nameFixes() {
        QFETCH(QString, table);
        QFETCH(QString, text);
        QFETCH(QString, fixed);
        QCOMPARE(channels::NameFixes::fromTable(table).apply(text), fixed);
    }

    void ratingText_data() {
        QTest::addColumn<double>("rating");
        QTest::addColumn<QString>("text");
        QTest::newRow("4") << 4.0 << "4.0";
        QTest::newRow("4.5") << 4.5 << "4.5";
        QTest::newRow("0") << 0.0 << "0.0";
        QTest::newRow("cut, not rounded") << 3.6666667 << "3.6";
        QTest::newRow("23/10") << 23.0 / 10.0 << "2.3";
        QTest::newRow("10") << 10.0 << "10.0";
        QTest::newRow("10.5") << 10.5 << "10.5";
        QTest::newRow("tiny") << 1e-7 << "0.0";
    }
    void ratingText() {
        QFETCH(double, rating);
        QFETCH(QString, text);
        QCOMPARE(channels::ratingText(rating), text);
    }

    void rowCells() {
        clsVideo cam;
        cam.Name = "Caf&eacute;";
        cam.Type = "TV";
        cam.Category = "News";
        cam.Language = "French";
        cam.Favorites = 42;
        cam.Rating = 9.0 / 2.0;
        cam.MyRating = 0;
        cam.Description = "Notes";
        const auto fixes = channels::NameFixes::fromTable("&eacute;,e|");
        QCOMPARE(channels::channelRowCells(cam, fixes, "Yes"),
                 (QStringList{"Cafe", "TV", "News", "French", "000042", "4.5", "0", "Notes", ""}));
        cam.Favorites = 1234567;
        cam.Featured = true;
        cam.MyRating = 3;
        const QStringList cells = channels::channelRowCells(cam, fixes, "Ja");
        QCOMPARE(cells.at(4), QString("1234567"));
        QCOMPARE(cells.at(6), QString("3"));
        QCOMPARE(cells.at(8), QString("Ja"));
    }

    // A table made of records keeps every field a record of it gives back, and a
    // channel's Feeds has a slot to read even when the channel has no feed.
    void tableOfRecords() {
        const auto table = channels::ChannelTable::fromRecords(
            {record(1, true), record(2, false, 0), record(3, false, 2)});
        QCOMPARE(idsOf(*table), (QList<qint32>{1, 2, 3}));
        QVERIFY(table->record(0)->Favorite);
        QVERIFY(!table->record(1)->Favorite);
        const auto none = table->record(1);
        QCOMPARE(none->Feeds.size(), 1);
        QVERIFY(!none->Feeds[0]);
        const auto two = table->record(2);
        QCOMPARE(two->Feeds.size(), 3);
        QCOMPARE(two->Feeds[0]->id, 30);
        QCOMPARE(two->Feeds[1]->id, 31);
        QVERIFY(!two->Feeds[2]);
    }

    // An array of a table with records appended behind it: each entry reads its own
    // record, and the table of its rows holds them all.
    void arrayWithAppendedRecords() {
        channels::ChannelArray array(channels::ChannelTable::fromRecords({record(1), record(2)}));
        QCOMPARE(array.size(), 2);
        QCOMPARE(idsOf(*array.rowTable()), (QList<qint32>{1, 2}));
        const auto third = record(3, true);
        array.append(third);
        QCOMPARE(array.size(), 3);
        // Before any record of the table is read, and after.
        QCOMPARE(idsOf(*array.rowTable()), (QList<qint32>{1, 2, 3}));
        QVERIFY(array.rowTable()->at(2).favorite);
        QCOMPARE(array.at(2), third);
        QCOMPARE(array.at(1)->id, 2);
        QCOMPARE(array.at(0)->id, 1);
        QCOMPARE(idsOf(*array.rowTable()), (QList<qint32>{1, 2, 3}));
        // The records of the table's entries are made once: every read meets the same one.
        QCOMPARE(array.at(0), array.at(0));
        QCOMPARE(array.toList(), (QList<channels::ChannelArray::Record>{array.at(0), array.at(1), third}));
    }
};

QTEST_GUILESS_MAIN(tst_ChannelRules)
#include "tst_ChannelRules.moc"
