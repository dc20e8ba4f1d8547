// The thirteen channel statements on a small directory: which statement each input
// picks, the rows it returns, and that a search with an apostrophe, "%" or "_" finds
// what it says. Inputs without those characters return exactly the rows of the
// statements as first written, by pasting the texts in (built below as the reference).

#include "channels/ChannelStatement.h"
#include "core/modMarquel.h"
#include "platform/Database.h"
#include "store/Store.h"
#include "support/ChannelDirectory.h"
#include "support/TestProfile.h"

#include <QtTest>

using testsupport::FixtureChannel;

namespace {

// The statement as pasted text; only for inputs without quote or wildcard characters.
QString pastedStatement(const QString& search, const QString& category, const QString& letter) {
    const QString s = search.trimmed(), c = category.trimmed(), L = letter.trimmed();
    const QString any = "channel_name like '%" + s + "%' or channel_category like '%" + s +
                        "%' or channel_language like '%" + s + "%' or channel_notes like '%" + s +
                        "%'";
    QStringList d;
    for (int i = 0; i <= 9; ++i)
        d << QString("channel_name like '%1%'").arg(i);
    const QString digits = d.join(" or ");
    const QString order = " order by channel_name ASC";
    auto is = [](const QString& a, const char* b) {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    };
    if (!s.isEmpty() && !c.isEmpty()) {
        if (is(c, "Featured"))
            return "select * from tblChannels where (" + any +
                   ") and ((channel_featured) and (not channel_offline))" + order;
        if (is(c, "Favorites"))
            return "select * from tblChannels where (" + any +
                   ") and ((channel_favorite) and (not channel_offline))" + order;
        return "select * from tblChannels where channel_type='" + c +
               "' and (channel_name like '%" + s + "%' or channel_language like '%" + s +
               "%' or channel_notes like '%" + s + "%')" + order;
    }
    if (c.isEmpty() && s.isEmpty()) {
        if (is(L, "All")) return "select * from tblChannels" + order;
        if (L == "#") return "select * from tblChannels where " + digits + order;
        return "select * from tblChannels where channel_name like '" + L + "%'" + order;
    }
    if (c.isEmpty()) return "select * from tblChannels where " + any + order;
    if (is(c, "Favorites"))
        return "select * from tblChannels where ((channel_favorite) and (not channel_offline))";
    if (is(c, "Featured"))
        return "select * from tblChannels where ((channel_featured) and (not channel_offline))";
    if (is(c, "TV")) {
        if (is(L, "All")) return "select * from tblChannels where channel_type='" + c + "'" + order;
        if (L == "#")
            return "select * from tblChannels where channel_type='" + c + "' and (" + digits + ")" +
                   order;
        return "select * from tblChannels where channel_name like '" + L + "%' and channel_type='" +
               c + "'" + order;
    }
    return "select * from tblChannels where channel_type='" + c + "'" + order;
}

QStringList namesOf(const QString& file, const QString& sql, const QVariantList& params) {
    fw::Database db(file);
    if (!db.Connect()) return {"<no connection>"};
    fw::RecordSet rs = db.SQLSelect(sql, params);
    if (!rs.isValid()) return {"<failed: " + db.ErrorMessage() + ">"};
    QStringList names;
    for (; !rs.EOF_(); rs.MoveNext())
        names << rs.Field("channel_name").StringValue();
    return names;
}

FixtureChannel channel(qint32 id, const QString& name, const QString& type, const QString& category,
                       const QString& notes = {}) {
    FixtureChannel c;
    c.id = id;
    c.name = name;
    c.type = type;
    c.category = category;
    c.notes = notes;
    return c;
}

} // namespace

class tst_ChannelStatement : public QObject {
    Q_OBJECT
    testsupport::TestProfile profile;
    store::Databases dbs;

private Q_SLOTS:
    void initTestCase() {
        modMarquel::mqProgName = "ZentavoTest";
        store::dbCreateDBTV(dbs, true);
        QVector<FixtureChannel> cs{
            channel(1, "News 24", "TV", "News"),
            channel(2, "Radio News", "Radio", "Talk"),
            channel(3, "Jazz FM", "Radio", "Music", "news at noon"),
            channel(4, "Music Box", "Radio", "News"),
            channel(5, "24 Hours", "TV", "Drama"),
            channel(6, "7 Days", "Stream", "Drama"),
            channel(7, "apple tv", "TV", "Tech"),
            channel(8, "Arte", "TV", "Culture"),
            channel(9, "O'Brien Show", "Video", "Comedy"),
            channel(10, "100% Hits", "Radio", "Music"),
            channel(11, "1000 Hits", "Radio", "Music"),
            channel(12, "Snake_Case", "Stream", "Tech"),
            channel(13, "SnakeXCase", "Stream", "Tech"),
            channel(14, "Fav One", "Video", "Comedy"),
            channel(15, "Featured Gone", "TV", "News"),
            channel(16, "Ann's Fav", "Radio", "Talk", "morning news"),
            channel(17, "0 Degrees", "Stream", "Talk"),
            channel(18, "3 Counties", "Stream", "Talk"),
            channel(19, "4 Seasons", "Stream", "Talk"),
            channel(20, "5 Live", "Stream", "Talk"),
            channel(21, "6 Music", "Stream", "Talk"),
            channel(22, "8 Ball", "Stream", "Talk"),
            channel(23, "9 Lives", "TV", "Drama"),
        };
        cs[7].featured = true;
        cs[13].favorite = true;
        cs[14].featured = cs[14].offline = true;
        cs[15].favorite = cs[15].featured = true;
        QVERIFY(testsupport::addChannels(dbs.dbTV, cs));
    }

    void statements_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<int>("caseNumber");
        QTest::addColumn<QStringList>("names");
        // One name for every digit.
        const QStringList digits{"0 Degrees", "100% Hits", "1000 Hits", "24 Hours",
                                 "3 Counties", "4 Seasons", "5 Live",   "6 Music",
                                 "7 Days",    "8 Ball",    "9 Lives"};
        const QStringList all =
            digits + QStringList{"Ann's Fav", "Arte",       "Fav One",    "Featured Gone",
                                 "Jazz FM",   "Music Box",  "News 24",    "O'Brien Show",
                                 "Radio News", "SnakeXCase", "Snake_Case", "apple tv"};
        QTest::newRow("1 featured search") << "news"
                                           << "Featured"
                                           << "A" << 1 << QStringList{"Ann's Fav"};
        QTest::newRow("2 favourites search") << "fav"
                                             << "Favorites"
                                             << "A" << 2 << QStringList{"Ann's Fav", "Fav One"};
        QTest::newRow("3 search in a type, not its category")
            << "news"
            << "Radio"
            << "A" << 3 << QStringList{"Ann's Fav", "Jazz FM", "Radio News"};
        QTest::newRow("3 search in TV ignores the letter")
            << "24"
            << "TV"
            << "Z" << 3 << QStringList{"24 Hours", "News 24"};
        QTest::newRow("4 all") << ""
                               << ""
                               << "All" << 4 << all;
        QTest::newRow("5 digits") << ""
                                  << ""
                                  << "#" << 5 << digits;
        QTest::newRow("6 letter, either case")
            << ""
            << ""
            << "A" << 6 << QStringList{"Ann's Fav", "Arte", "apple tv"};
        QTest::newRow("6 blanks are no search")
            << "   "
            << ""
            << "a" << 6 << QStringList{"Ann's Fav", "Arte", "apple tv"};
        QTest::newRow("7 search ignores the letter")
            << "news"
            << ""
            << "Z" << 7 << QStringList{"Ann's Fav", "Featured Gone", "Jazz FM",
                                       "Music Box", "News 24",       "Radio News"};
        QTest::newRow("8 favourites in table order")
            << ""
            << "Favorites"
            << "A" << 8 << QStringList{"Fav One", "Ann's Fav"};
        QTest::newRow("9 featured, not offline") << ""
                                                 << "Featured"
                                                 << "All" << 9 << QStringList{"Arte", "Ann's Fav"};
        QTest::newRow("10 TV all")
            << ""
            << "TV"
            << "All" << 10
            << QStringList{"24 Hours", "9 Lives", "Arte", "Featured Gone", "News 24", "apple tv"};
        QTest::newRow("11 TV digits") << ""
                                      << "TV"
                                      << "#" << 11 << QStringList{"24 Hours", "9 Lives"};
        QTest::newRow("12 TV letter") << ""
                                      << "TV"
                                      << "A" << 12 << QStringList{"Arte", "apple tv"};
        QTest::newRow("13 a type ignores the letter")
            << ""
            << "Radio"
            << "N" << 13 << QStringList{"100% Hits", "1000 Hits", "Ann's Fav",
                                        "Jazz FM",   "Music Box", "Radio News"};
        // Characters that pasted text would turn into SQL or wildcards.
        QTest::newRow("apostrophe") << "O'Brien"
                                    << ""
                                    << "A" << 7 << QStringList{"O'Brien Show"};
        QTest::newRow("apostrophe in featured") << "'"
                                                << "Featured"
                                                << "A" << 1 << QStringList{"Ann's Fav"};
        QTest::newRow("percent") << "100%"
                                 << ""
                                 << "A" << 7 << QStringList{"100% Hits"};
        QTest::newRow("percent in a type") << "100%"
                                           << "Radio"
                                           << "A" << 3 << QStringList{"100% Hits"};
        QTest::newRow("underscore") << "Snake_"
                                    << ""
                                    << "A" << 7 << QStringList{"Snake_Case"};
        QTest::newRow("backslash") << "\\"
                                   << ""
                                   << "A" << 7 << QStringList{};
        QTest::newRow("quote as letter") << ""
                                         << ""
                                         << "'" << 6 << QStringList{};
        QTest::newRow("injection") << "x' or 1=1 --"
                                   << ""
                                   << "A" << 7 << QStringList{};
    }

    void statements() {
        QFETCH(QString, search);
        QFETCH(QString, category);
        QFETCH(QString, letter);
        QFETCH(int, caseNumber);
        QFETCH(QStringList, names);
        const channels::ChannelStatement st = channels::channelStatement(search, category, letter);
        QCOMPARE(st.caseNumber, caseNumber);
        QCOMPARE(namesOf(dbs.dbTV, st.sql, st.params), names);
        const QString typed = search + letter;
        if (!typed.contains('\'') && !typed.contains('%') && !typed.contains('_') &&
            !typed.contains('\\'))
            QCOMPARE(namesOf(dbs.dbTV, pastedStatement(search, category, letter), {}), names);
    }

    void likeEscape() {
        QCOMPARE(channels::likeEscape("a%b_c\\d'e"), QString("a\\%b\\_c\\\\d'e"));
        QCOMPARE(channels::likeEscape(""), QString(""));
    }
};

QTEST_GUILESS_MAIN(tst_ChannelStatement)
#include "tst_ChannelStatement.moc"
