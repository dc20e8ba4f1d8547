#include "platform/Database.h"
#include "platform/Thread.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <chrono>
#include <thread>

using fw::Database;
using fw::PreparedStatement;
using fw::RecordSet;

class tst_Database : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void createExecuteCommitReopen();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void sqlInParameterStaysData();
    void identifiersAreQuoted();
    void connectMissingFileFailsAndCreatesNothing();
    void createInMissingFolderFails();
    void createOverExistingDatabaseConnects();
    void nonDatabaseFileIsRefused();
    void fieldsByNameIgnoreCase();
    void typedReads_data();
    void typedReads();
    void recordCountAndMoving();
    void commitAndClose_data();
    void commitAndClose();
    void errorsAreReportedAndCleared();
    void oneStatementWithParameters();
    void busyTimeoutWaitsForOtherConnection();
    void everyConnectionIsWalWithNormalSync();
    void transactionIsNeverOpenAcrossASwitchPoint_data();
    void transactionIsNeverOpenAcrossASwitchPoint();
    void damagedFilesAreToldAndSetAside_data();
    void damagedFilesAreToldAndSetAside();
    void preparedStatementRunsManyTimes();
    void unwritableFilesAreRead_data();
    void unwritableFilesAreRead();
    void aStatementStopsWhenItsCheckSaysSo_data();
    void aStatementStopsWhenItsCheckSaysSo();

private:
    QString dbFile(const QString& name = QStringLiteral("test.db")) const {
        return m_dir->filePath(name);
    }
    // A database with table t (id INTEGER, v) committed and closed.
    QString makeTable();
    int rowCount(const QString& file);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_Database::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_Database::cleanup() { m_dir.reset(); }

QString tst_Database::makeTable() {
    const QString file = dbFile();
    Database db(file);
    if (!db.CreateDatabaseFile()) return {};
    db.SQLExecute(QStringLiteral("CREATE TABLE t (id INTEGER, v);"));
    db.Commit();
    return file;
}

int tst_Database::rowCount(const QString& file) {
    Database db(file);
    if (!db.Connect()) return -1;
    RecordSet rs = db.SQLSelect(QStringLiteral("SELECT count(*) FROM t"));
    return rs.isValid() ? int(rs.IdxField(1).IntegerValue()) : -1;
}

void tst_Database::createExecuteCommitReopen() {
    const QString file = dbFile();
    {
        Database db(file);
        QVERIFY(db.CreateDatabaseFile());
        QVERIFY(db.isConnected());
        QVERIFY(QFile::exists(file));
        // Several statements in one text, without parameters.
        QVERIFY(db.SQLExecute(QStringLiteral(
            "CREATE TABLE prefs ( Name TEXT, Value TEXT);\n"
            "INSERT INTO prefs VALUES ('a', 'one');\n"
            "INSERT INTO prefs VALUES ('b', 'two');")));
        QVERIFY(db.Commit());
        QVERIFY(!db.Error());
        db.Close();
        QVERIFY(!db.isConnected());
    }
    Database db(file);
    QVERIFY(db.Connect());
    RecordSet rs = db.SQLSelect(QStringLiteral("SELECT Name, Value FROM prefs ORDER BY Name"));
    QVERIFY(rs.isValid());
    QCOMPARE(rs.RecordCount(), 2);
    QCOMPARE(rs.Field(QStringLiteral("Name")).StringValue(), QStringLiteral("a"));
    QCOMPARE(rs.Field(QStringLiteral("Value")).StringValue(), QStringLiteral("one"));
    rs.MoveNext();
    QCOMPARE(rs.Field(QStringLiteral("Value")).StringValue(), QStringLiteral("two"));
}

void tst_Database::valuesRoundTrip_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("readBack");
    const QString quotes = QStringLiteral("It's a \"quoted\" 'text'");
    const QString breaks = QStringLiteral("line 1\r\nline 2\nline 3\r");
    const QString unicode = QStringLiteral("Zürich – 東京 😀 Ελληνικά");
    QByteArray binary;
    for (int i = 1; i < 256; ++i) binary.append(char(i));
    QTest::newRow("quotes") << QVariant(quotes) << QVariant(quotes);
    QTest::newRow("line breaks") << QVariant(breaks) << QVariant(breaks);
    QTest::newRow("unicode") << QVariant(unicode) << QVariant(unicode);
    QTest::newRow("empty text") << QVariant(QString()) << QVariant(QStringLiteral(""));
    QTest::newRow("binary") << QVariant(binary) << QVariant(binary);
    QTest::newRow("null") << QVariant() << QVariant();
    QTest::newRow("large integer") << QVariant(qint64(9007199254740993LL))
                                   << QVariant(qint64(9007199254740993LL));
    QTest::newRow("int") << QVariant(int(-42)) << QVariant(qint64(-42));
    QTest::newRow("double") << QVariant(0.1) << QVariant(0.1);
    QTest::newRow("bool true") << QVariant(true) << QVariant(qint64(1));
    QTest::newRow("bool false") << QVariant(false) << QVariant(qint64(0));
    QTest::newRow("date") << QVariant(QDate(2009, 3, 7)) << QVariant(QStringLiteral("2009-03-07"));
}

void tst_Database::valuesRoundTrip() {
    QFETCH(QVariant, value);
    QFETCH(QVariant, readBack);
    const QString file = makeTable();
    QVERIFY(!file.isEmpty());
    {
        Database db(file);
        QVERIFY(db.Connect());
        QVERIFY(db.InsertRecord(QStringLiteral("t"), {QStringLiteral("id"), QStringLiteral("v")},
                                {1, value}));
        QVERIFY(db.SQLExecute(QStringLiteral("INSERT INTO t (id, v) VALUES (?, ?)"), {2, value}));
        QVERIFY(db.Commit());
    }
    Database db(file);
    QVERIFY(db.Connect());
    RecordSet rs = db.SQLSelect(QStringLiteral("SELECT v FROM t ORDER BY id"));
    QCOMPARE(rs.RecordCount(), 2);
    for (; !rs.atEnd(); rs.MoveNext()) {
        const QVariant got = rs.Field(QStringLiteral("v")).value();
        QCOMPARE(got.isNull(), readBack.isNull());
        if (!readBack.isNull()) {
            QCOMPARE(got.typeId(), readBack.typeId());
            QCOMPARE(got, readBack);
        }
    }
    // The value also matches as a bound parameter of a query.
    if (!value.isNull()) {
        rs = db.SQLSelect(QStringLiteral("SELECT count(*) FROM t WHERE v = ?"), {value});
        QCOMPARE(rs.IdxField(1).IntegerValue(), qint64(2));
    }
}

void tst_Database::sqlInParameterStaysData() {
    const QString file = makeTable();
    const QString attack = QStringLiteral("x'; DROP TABLE t;--");
    {
        Database db(file);
        QVERIFY(db.Connect());
        QVERIFY(db.SQLExecute(QStringLiteral("INSERT INTO t (id, v) VALUES (?, ?)"), {1, attack}));
        QVERIFY(db.InsertRecord(QStringLiteral("t"), {QStringLiteral("id"), QStringLiteral("v")},
                                {2, attack}));
        QVERIFY(db.Commit());
        // A condition in a parameter is only compared, never run.
        RecordSet rs = db.SQLSelect(QStringLiteral("SELECT v FROM t WHERE v = ?"),
                                    {QStringLiteral("' OR '1'='1")});
        QVERIFY(rs.isValid());
        QCOMPARE(rs.RecordCount(), 0);
    }
    QCOMPARE(rowCount(file), 2);
    Database db(file);
    QVERIFY(db.Connect());
    RecordSet rs = db.SQLSelect(QStringLiteral("SELECT v FROM t WHERE v = ?"), {attack});
    QCOMPARE(rs.RecordCount(), 2);
    QCOMPARE(rs.Field(QStringLiteral("v")).StringValue(), attack);
}

void tst_Database::identifiersAreQuoted() {
    Database db(dbFile());
    QVERIFY(db.CreateDatabaseFile());
    QVERIFY(db.SQLExecute(QStringLiteral("CREATE TABLE \"odd \"\"name\" (\"select\" TEXT, \"a b\" INTEGER)")));
    QVERIFY(db.InsertRecord(QStringLiteral("odd \"name"), {QStringLiteral("select"), QStringLiteral("a b")},
                            {QStringLiteral("x"), 5}));
    RecordSet rs = db.SQLSelect(QStringLiteral("SELECT * FROM \"odd \"\"name\""));
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.Field(QStringLiteral("SELECT")).StringValue(), QStringLiteral("x"));
    QCOMPARE(rs.Field(QStringLiteral("A B")).IntegerValue(), qint64(5));
    // A name cannot close its quotes and add SQL.
    QVERIFY(!db.InsertRecord(QStringLiteral("t\" (x) VALUES (1); DROP TABLE \"odd \"\"name"),
                             {QStringLiteral("x")}, {1}));
    QVERIFY(db.Error());
    QVERIFY(db.SQLSelect(QStringLiteral("SELECT * FROM \"odd \"\"name\"")).isValid());
    // Columns and values must pair up.
    QVERIFY(!db.InsertRecord(QStringLiteral("odd \"name"), {QStringLiteral("select")}, {1, 2}));
    QVERIFY(db.Error());
}

void tst_Database::connectMissingFileFailsAndCreatesNothing() {
    const QString file = dbFile(QStringLiteral("missing.db"));
    Database db(file);
    QVERIFY(!db.Connect());
    QVERIFY(!db.isConnected());
    QVERIFY(db.Error());
    QCOMPARE(db.ErrorCode(), SQLITE_CANTOPEN);
    QVERIFY(!db.ErrorMessage().isEmpty());
    QVERIFY(!QFile::exists(file));
    // Statements on an unconnected object fail too.
    QVERIFY(!db.SQLExecute(QStringLiteral("CREATE TABLE t (a)")));
    QVERIFY(!db.SQLSelect(QStringLiteral("SELECT 1")).isValid());
    QVERIFY(!db.Commit());
    QVERIFY(!QFile::exists(file));

    Database noPath;
    QVERIFY(!noPath.Connect());
    QVERIFY(!noPath.CreateDatabaseFile());
    QVERIFY(noPath.Error());
}

void tst_Database::createInMissingFolderFails() {
    const QString file = m_dir->filePath(QStringLiteral("no/such/folder/test.db"));
    Database db(file);
    QVERIFY(!db.CreateDatabaseFile());
    QVERIFY(!db.isConnected());
    QVERIFY(db.Error());
    QVERIFY(!db.ErrorMessage().isEmpty());
    QVERIFY(!QFile::exists(file));
    QVERIFY(!QDir(m_dir->filePath(QStringLiteral("no"))).exists());
}

void tst_Database::createOverExistingDatabaseConnects() {
    const QString file = makeTable();
    {
        Database db(file);
        QVERIFY(db.Connect());
        QVERIFY(db.InsertRecord(QStringLiteral("t"), {QStringLiteral("id")}, {7}));
        QVERIFY(db.Commit());
    }
    Database db(file);
    QVERIFY(db.CreateDatabaseFile());
    QVERIFY(!db.Error());
    RecordSet rs = db.SQLSelect(QStringLiteral("SELECT id FROM t"));
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.Field(QStringLiteral("id")).IntegerValue(), qint64(7));
}

void tst_Database::nonDatabaseFileIsRefused() {
    const QString file = dbFile(QStringLiteral("notes.txt"));
    const QByteArray content = QByteArray("plain text, no database at all ").repeated(40);
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    Database db(file);
    QVERIFY(!db.Connect());
    QCOMPARE(db.ErrorCode(), SQLITE_NOTADB);
    QVERIFY(!db.CreateDatabaseFile());
    QCOMPARE(db.ErrorCode(), SQLITE_NOTADB);
    QVERIFY(!db.isConnected());
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), content);
}

void tst_Database::fieldsByNameIgnoreCase() {
    Database db(dbFile());
    QVERIFY(db.CreateDatabaseFile());
    RecordSet rs = db.SQLSelect(QStringLiteral("SELECT 'n' AS name, 'v' AS value, 'ü' AS ÄBC"));
    QVERIFY(rs.isValid());
    QCOMPARE(rs.FieldCount(), 3);
    QCOMPARE(rs.Field(QStringLiteral("Value")).StringValue(), QStringLiteral("v"));
    QCOMPARE(rs.Field(QStringLiteral("NAME")).StringValue(), QStringLiteral("n"));
    QCOMPARE(rs.Field(QStringLiteral("äbc")).StringValue(), QStringLiteral("ü"));
    QVERIFY(rs.Field(QStringLiteral("missing")).isNull());
    QCOMPARE(rs.IdxField(1).StringValue(), QStringLiteral("n"));
    QCOMPARE(rs.IdxField(2).StringValue(), QStringLiteral("v"));
    QVERIFY(rs.IdxField(0).isNull());
    QVERIFY(rs.IdxField(4).isNull());
    QCOMPARE(rs.columnName(1), QStringLiteral("value"));
}

void tst_Database::typedReads_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("integer");
    QTest::addColumn<bool>("boolean");
    QTest::addColumn<double>("real");
    QTest::newRow("null") << QVariant() << "" << qint64(0) << false << 0.0;
    QTest::newRow("integer") << QVariant(12) << "12" << qint64(12) << true << 12.0;
    QTest::newRow("zero") << QVariant(0) << "0" << qint64(0) << false << 0.0;
    QTest::newRow("negative") << QVariant(-5) << "-5" << qint64(-5) << true << -5.0;
    QTest::newRow("real") << QVariant(2.5) << "2.5" << qint64(2) << true << 2.5;
    QTest::newRow("negative real") << QVariant(-3.7) << "-3.7" << qint64(-3) << true << -3.7;
    QTest::newRow("text number") << QVariant("12") << "12" << qint64(12) << true << 12.0;
    QTest::newRow("text leading number") << QVariant(" 12abc") << " 12abc" << qint64(12) << true << 12.0;
    QTest::newRow("text real") << QVariant("3.75") << "3.75" << qint64(3) << true << 3.75;
    QTest::newRow("text exponent") << QVariant("1e3") << "1e3" << qint64(1000) << true << 1000.0;
    QTest::newRow("text no number") << QVariant("abc") << "abc" << qint64(0) << false << 0.0;
    QTest::newRow("text empty") << QVariant("") << "" << qint64(0) << false << 0.0;
    QTest::newRow("text True") << QVariant("True") << "True" << qint64(0) << true << 0.0;
    QTest::newRow("text TRUE") << QVariant("TRUE") << "TRUE" << qint64(0) << true << 0.0;
    QTest::newRow("text false") << QVariant("false") << "false" << qint64(0) << false << 0.0;
    QTest::newRow("text zero") << QVariant("0") << "0" << qint64(0) << false << 0.0;
    QTest::newRow("text minus") << QVariant("-") << "-" << qint64(0) << false << 0.0;
    QTest::newRow("bool true") << QVariant(true) << "1" << qint64(1) << true << 1.0;
    QTest::newRow("huge text") << QVariant("99999999999999999999") << "99999999999999999999"
                               << std::numeric_limits<qint64>::max() << true << 1e20;
}

void tst_Database::typedReads() {
    QFETCH(QVariant, stored);
    QFETCH(QString, text);
    QFETCH(qint64, integer);
    QFETCH(bool, boolean);
    QFETCH(double, real);
    Database db(dbFile());
    QVERIFY(db.CreateDatabaseFile());
    QVERIFY(db.SQLExecute(QStringLiteral("CREATE TABLE t (v)")));
    QVERIFY(db.SQLExecute(QStringLiteral("INSERT INTO t VALUES (?)"), {stored}));
    RecordSet rs = db.SQLSelect(QStringLiteral("SELECT v FROM t"));
    QCOMPARE(rs.RecordCount(), 1);
    const fw::FieldValue f = rs.Field(QStringLiteral("V"));
    QCOMPARE(f.StringValue(), text);
    QVERIFY(!f.StringValue().isNull());
    QCOMPARE(f.IntegerValue(), integer);
    QCOMPARE(f.BooleanValue(), boolean);
    QCOMPARE(f.DoubleValue(), real);
}

void tst_Database::recordCountAndMoving() {
    RecordSet rs;
    {
        Database db(dbFile());
        QVERIFY(db.CreateDatabaseFile());
        QVERIFY(db.SQLExecute(QStringLiteral(
            "CREATE TABLE t (id INTEGER); INSERT INTO t VALUES (1), (2), (3);")));
        QVERIFY(db.Commit());
        RecordSet none = db.SQLSelect(QStringLiteral("SELECT id FROM t WHERE id > 9"));
        QVERIFY(none.isValid());
        QCOMPARE(none.RecordCount(), 0);
        QVERIFY(none.EOF_());
        QVERIFY(none.Field(QStringLiteral("id")).isNull());
        rs = db.SQLSelect(QStringLiteral("SELECT id FROM t ORDER BY id"));
    }
    // The set outlives its connection.
    QCOMPARE(rs.RecordCount(), 3);
    QList<qint64> seen;
    while (!rs.EOF_()) {
        seen << rs.Field(QStringLiteral("id")).IntegerValue();
        rs.MoveNext();
    }
    QCOMPARE(seen, (QList<qint64>{1, 2, 3}));
    QVERIFY(rs.atEnd());
    rs.MoveNext();
    QVERIFY(rs.atEnd());
    QVERIFY(rs.Field(QStringLiteral("id")).isNull());
    rs.MoveFirst();
    QCOMPARE(rs.IdxField(1).IntegerValue(), qint64(1));
}

void tst_Database::commitAndClose_data() {
    // Steps: 'w' writes a row, 'c' commits, 'r' rolls back. Then the object closes.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("rowsKept");
    QTest::newRow("write, close") << "w" << 0;
    QTest::newRow("write, commit") << "wc" << 1;
    QTest::newRow("commit after each write") << "wcwc" << 2;
    QTest::newRow("write after commit is lost") << "wcw" << 1;
    QTest::newRow("two writes, one commit") << "wwc" << 2;
    QTest::newRow("rollback") << "wrwc" << 1;
}

void tst_Database::commitAndClose() {
    QFETCH(QString, steps);
    QFETCH(int, rowsKept);
    const QString file = makeTable();
    {
        Database db(file);
        QVERIFY(db.Connect());
        for (QChar step : steps) {
            if (step == u'w') QVERIFY(db.InsertRecord(QStringLiteral("t"), {QStringLiteral("id")}, {1}));
            if (step == u'c') QVERIFY(db.Commit());
            if (step == u'r') QVERIFY(db.Rollback());
        }
        db.Close();
    }
    QCOMPARE(rowCount(file), rowsKept);
    {
        // The destructor closes the same way.
        Database db(file);
        QVERIFY(db.Connect());
        QVERIFY(db.InsertRecord(QStringLiteral("t"), {QStringLiteral("id")}, {1}));
    }
    QCOMPARE(rowCount(file), rowsKept);
}

void tst_Database::errorsAreReportedAndCleared() {
    const QString file = makeTable();
    Database db(file);
    QVERIFY(db.Connect());
    QVERIFY(!db.SQLExecute(QStringLiteral("SELEC nonsense FROM")));
    QVERIFY(db.Error());
    QCOMPARE(db.ErrorCode(), SQLITE_ERROR);
    QVERIFY2(db.ErrorMessage().contains(QStringLiteral("syntax error")), qPrintable(db.ErrorMessage()));

    QVERIFY(db.SQLExecute(QStringLiteral("INSERT INTO t VALUES (1, 'a')")));
    QVERIFY(!db.Error());
    QCOMPARE(db.ErrorCode(), 0);
    QVERIFY(db.ErrorMessage().isEmpty());

    RecordSet rs = db.SQLSelect(QStringLiteral("SELECT * FROM missing_table"));
    QVERIFY(!rs.isValid());
    QCOMPARE(rs.RecordCount(), 0);
    QVERIFY(rs.EOF_());
    QVERIFY(db.ErrorMessage().contains(QStringLiteral("no such table")));

    // Wrong number of parameters, and a value of no supported type.
    QVERIFY(!db.SQLExecute(QStringLiteral("INSERT INTO t VALUES (?, ?)"), {1}));
    QCOMPARE(db.ErrorCode(), SQLITE_RANGE);
    QVERIFY(!db.SQLExecute(QStringLiteral("INSERT INTO t VALUES (?)")));
    QVERIFY(db.Error());
    QVERIFY(!db.SQLExecute(QStringLiteral("INSERT INTO t VALUES (?, ?)"),
                           {1, QVariant::fromValue(QPoint(1, 2))}));
    QCOMPARE(db.ErrorCode(), SQLITE_MISMATCH);

    // A failed statement leaves the earlier writes of the transaction to Commit.
    QVERIFY(db.Commit());
    QVERIFY(!db.Error());
    db.Close();
    QCOMPARE(rowCount(file), 1);
}

void tst_Database::oneStatementWithParameters() {
    const QString file = makeTable();
    Database db(file);
    QVERIFY(db.Connect());
    // With parameters, or in a select, a second statement is refused before anything runs.
    QVERIFY(!db.SQLExecute(QStringLiteral("INSERT INTO t VALUES (?, 'a'); DELETE FROM t"), {1}));
    QVERIFY(db.Error());
    QVERIFY(!db.SQLSelect(QStringLiteral("SELECT 1; DROP TABLE t")).isValid());
    QVERIFY(db.Error());
    // A trailing semicolon or comment is no second statement.
    QVERIFY(db.SQLExecute(QStringLiteral("INSERT INTO t VALUES (?, 'b'); -- done"), {2}));
    QVERIFY(db.SQLSelect(QStringLiteral("SELECT * FROM t;")).isValid());
    QVERIFY(db.Commit());
    db.Close();
    QCOMPARE(rowCount(file), 1);
    // Without parameters several statements run in order, stopping at the first failure.
    Database db2(file);
    QVERIFY(db2.Connect());
    QVERIFY(!db2.SQLExecute(QStringLiteral(
        "INSERT INTO t VALUES (3, 'c'); INSERT INTO nowhere VALUES (1); INSERT INTO t VALUES (4, 'd');")));
    QVERIFY(db2.ErrorMessage().contains(QStringLiteral("nowhere")));
    QVERIFY(db2.Commit());
    db2.Close();
    QCOMPARE(rowCount(file), 2);
}

void tst_Database::busyTimeoutWaitsForOtherConnection() {
    const QString file = makeTable();
    Database writer(file);
    Database other(file);
    QVERIFY(writer.Connect());
    QVERIFY(other.Connect());

    RecordSet timeout = other.SQLSelect(QStringLiteral("PRAGMA busy_timeout"));
    QCOMPARE(timeout.IdxField(1).IntegerValue(), qint64(Database::BusyTimeoutMs));

    // The writer holds an open write transaction.
    QVERIFY(writer.InsertRecord(QStringLiteral("t"), {QStringLiteral("id")}, {1}));
    // Reading needs no write lock and does not see the uncommitted row.
    RecordSet rs = other.SQLSelect(QStringLiteral("SELECT count(*) FROM t"));
    QVERIFY(rs.isValid());
    QCOMPARE(rs.IdxField(1).IntegerValue(), qint64(0));

    // The other connection's write waits for the lock instead of failing at once;
    // the writer commits on another thread while it waits.
    std::thread committer([&writer] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        writer.Commit();
    });
    const bool wrote = other.InsertRecord(QStringLiteral("t"), {QStringLiteral("id")}, {2});
    committer.join();
    QVERIFY2(wrote, qPrintable(other.ErrorMessage()));
    QVERIFY(!writer.Error());
    QVERIFY(other.Commit());
    writer.Close();
    other.Close();
    QCOMPARE(rowCount(file), 2);
}

void tst_Database::everyConnectionIsWalWithNormalSync() {
    const QString file = makeTable();
    for (int i = 0; i < 2; ++i) { // the file's mode, and each new connection's setting
        Database db(file);
        QVERIFY(db.Connect());
        QCOMPARE(db.SQLSelect(QStringLiteral("PRAGMA journal_mode")).IdxField(1).StringValue(),
                 QStringLiteral("wal"));
        QCOMPARE(db.SQLSelect(QStringLiteral("PRAGMA synchronous")).IdxField(1).IntegerValue(),
                 qint64(1)); // NORMAL
    }
    // The last connection's close folds the log back into the file.
    QVERIFY(!QFile::exists(file + QStringLiteral("-wal")));
}

// A writer whose code reaches a switch point between its first write and its commit:
// at a plain switch point, while it waits for blocking work, and on the main context
// while it waits for blocking work. The other writer must neither run inside that
// transaction nor fail.
void tst_Database::transactionIsNeverOpenAcrossASwitchPoint_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("fiber, switch point") << "yield";
    QTest::newRow("fiber, blocking work") << "blocking";
    QTest::newRow("main context, blocking work") << "main";
}

void tst_Database::transactionIsNeverOpenAcrossASwitchPoint() {
    QFETCH(QString, where);
    const QString file = makeTable();
    fw::setTimeSliceMicroseconds(0); // every switch point that may switch does
    const auto restore = qScopeGuard([] {
        fw::shutdownThreads();
        fw::setTimeSliceMicroseconds(-1);
    });
    QStringList log;
    bool otherWrote = false;
    fw::Thread other;
    other.Run = [&] {
        Database db(file);
        otherWrote = db.Connect() && db.InsertRecord(QStringLiteral("t"), {QStringLiteral("id")}, {2}) &&
                     db.Commit();
        log << QStringLiteral("other wrote");
    };
    auto writer = [&] {
        Database db(file);
        QVERIFY(db.Connect());
        QVERIFY(db.InsertRecord(QStringLiteral("t"), {QStringLiteral("id")}, {1}));
        QVERIFY(fw::switchesHeld());
        log << QStringLiteral("writer began");
        if (where == "yield") fw::yieldPoint();
        else fw::runBlocking([](const fw::CancelToken&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        });
        QVERIFY(db.Commit());
        QVERIFY(!fw::switchesHeld());
        log << QStringLiteral("writer committed");
        fw::yieldPoint(); // switches again once the transaction is over
        log << QStringLiteral("writer done");
    };
    fw::Thread writerThread;
    writerThread.Run = writer;
    if (where == "main") {
        other.Start();
        writer();
    } else {
        writerThread.Start();
        other.Start();
    }
    QVERIFY(fw::runThreadsUntilIdle());
    QVERIFY(otherWrote);
    const QStringList expected = where == "main"
        ? QStringList{"writer began", "writer committed", "writer done", "other wrote"}
        : QStringList{"writer began", "writer committed", "other wrote", "writer done"};
    QCOMPARE(log, expected);
    QCOMPARE(rowCount(file), 2);
}

void tst_Database::damagedFilesAreToldAndSetAside_data() {
    QTest::addColumn<QByteArray>("content"); // "-": no file; "db": a database
    QTest::addColumn<bool>("damaged");
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("random bytes") << QByteArray("\x13\x37\x00 not a database at all", 25) << true;
    QTest::newRow("text") << QByteArray(4096, 'x') << true;
    QTest::newRow("database") << QByteArray("db") << false;
    QTest::newRow("no file") << QByteArray("-") << false;
}

void tst_Database::damagedFilesAreToldAndSetAside() {
    QFETCH(QByteArray, content);
    QFETCH(bool, damaged);
    const QString file = dbFile();
    if (content == "db") {
        QVERIFY(!makeTable().isEmpty());
    } else if (content != "-") {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QCOMPARE(Database::isDamaged(file), damaged);
    if (!damaged) return;

    // A stale journal beside it goes too, so a new file there starts clean.
    for (const QString& side : Database::sideFiles(file)) {
        QFile f(side);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("stale");
    }
    const QString first = Database::setAside(file);
    QCOMPARE(first, file + QStringLiteral(".damaged"));
    QVERIFY(!QFile::exists(file));
    for (const QString& side : Database::sideFiles(file)) QVERIFY(!QFile::exists(side));
    QFile kept(first);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), content);

    // A second damaged file does not replace the first one kept.
    QFile again(file);
    QVERIFY(again.open(QIODevice::WriteOnly));
    again.close();
    QCOMPARE(Database::setAside(file), file + QStringLiteral(".damaged2"));
    QVERIFY(QFile::exists(first));
}

void tst_Database::preparedStatementRunsManyTimes() {
    const QString file = makeTable();
    QVERIFY(!file.isEmpty());
    Database db(file);
    QVERIFY(db.Connect());
    QVERIFY(!db.Prepare(QStringLiteral("SELECT 1; SELECT 2")).isValid());
    QVERIFY(db.Error());
    PreparedStatement insert = db.Prepare(QStringLiteral("INSERT INTO t (id, v) VALUES (?, ?)"));
    PreparedStatement byId = db.Prepare(QStringLiteral("SELECT v FROM t WHERE id = ?"));
    QVERIFY(insert.isValid() && byId.isValid());
    for (int i = 1; i <= 3; ++i) QVERIFY(insert.execute({i, QStringLiteral("v%1").arg(i)}));
    QCOMPARE(db.changedRows(), 1);
    QVERIFY(!insert.execute({4})); // one parameter short
    QCOMPARE(db.ErrorCode(), 25);  // SQLITE_RANGE
    RecordSet rs;
    QVERIFY(byId.execute({2}, &rs));
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.Field(QStringLiteral("v")).StringValue(), QStringLiteral("v2"));
    // The rows went in the one transaction that the first change opened.
    QCOMPARE(rowCount(file), 0);
    QVERIFY(db.Commit());
    QCOMPARE(rowCount(file), 3);
    // A statement belongs to its connection: after a new Connect it no longer runs.
    QVERIFY(db.Connect());
    QVERIFY(!byId.execute({2}, &rs));
    QVERIFY(db.Error());
}

// A file or a folder that takes no writes (a read-only profile): the database is read as
// it is, even in WAL mode where its shared-memory file cannot be made, and every write
// fails as SQLite's read-only error.
void tst_Database::unwritableFilesAreRead_data() {
    QTest::addColumn<bool>("fileWritable");
    QTest::addColumn<bool>("folderWritable");
    QTest::addColumn<bool>("wal");
    QTest::newRow("writable") << true << true << true;
    QTest::newRow("read-only file") << false << true << true;
    QTest::newRow("read-only folder, WAL, no side files") << true << false << true;
    QTest::newRow("read-only file and folder, rollback journal") << false << false << false;
}

void tst_Database::unwritableFilesAreRead() {
    QFETCH(bool, fileWritable);
    QFETCH(bool, folderWritable);
    QFETCH(bool, wal);
    RUN_UNPRIVILEGED_UNDER_ROOT();
    const QString file = makeTable();
    {
        Database db(file);
        QVERIFY(db.Connect());
        QVERIFY(db.SQLExecute(QStringLiteral("INSERT INTO t (id, v) VALUES (1, 'a'), (2, 'b')")));
        QVERIFY(db.Commit());
    }
    if (!wal) {
        // Out of WAL mode, as a file of another program may be.
        sqlite3* raw = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(file).constData(), &raw), SQLITE_OK);
        QCOMPARE(sqlite3_exec(raw, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
    }
    for (const QString& side : Database::sideFiles(file)) QVERIFY(!QFile::exists(side));
    const QFileDevice::Permissions readable = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const QFileDevice::Permissions writable = readable | QFileDevice::WriteOwner;
    const QFileDevice::Permissions folder = QFileDevice::ExeOwner | QFileDevice::ReadOwner;
    QVERIFY(QFile::setPermissions(file, fileWritable ? writable : readable));
    QVERIFY(QFile::setPermissions(m_dir->path(), folderWritable ? folder | QFileDevice::WriteOwner : folder));
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(m_dir->path(), folder | QFileDevice::WriteOwner);
        QFile::setPermissions(file, writable);
    });

    const bool readOnly = !fileWritable || !folderWritable;
    QCOMPARE(Database::canWrite(file), !readOnly);
    QCOMPARE(Database::isReadOnlyFile(file), readOnly);
    Database db(file);
    QVERIFY2(db.Connect(), qPrintable(db.ErrorMessage()));
    QCOMPARE(db.isReadOnly(), readOnly);
    QCOMPARE(rowCount(file), 2);
    const RecordSet rs = db.SQLSelect(QStringLiteral("SELECT v FROM t WHERE id = ?"), {2});
    QVERIFY(rs.isValid());
    QCOMPARE(rs.IdxField(1).StringValue(), QStringLiteral("b"));
    const bool wrote = db.SQLExecute(QStringLiteral("INSERT INTO t (id, v) VALUES (3, 'c')")) && db.Commit();
    QCOMPARE(wrote, !readOnly);
    if (readOnly) QCOMPARE(db.ErrorCode(), SQLITE_READONLY);
}

void tst_Database::aStatementStopsWhenItsCheckSaysSo_data() {
    QTest::addColumn<bool>("beforeConnect");
    QTest::newRow("set on the open connection") << false;
    QTest::newRow("set before it opens") << true;
}

void tst_Database::aStatementStopsWhenItsCheckSaysSo() {
    QFETCH(bool, beforeConnect);
    const QString file = makeTable();
    QVERIFY(!file.isEmpty());
    Database db(file);
    int asked = 0;
    auto stop = [&asked] { return ++asked > 3; };
    if (beforeConnect) db.setStopCheck(stop);
    QVERIFY(db.Connect());
    if (!beforeConnect) db.setStopCheck(stop);
    // Counts for ever unless stopped.
    const QString endless = QStringLiteral(
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c");
    QVERIFY(!db.SQLSelect(endless).isValid());
    QCOMPARE(db.ErrorCode(), 9); // SQLITE_INTERRUPT
    QCOMPARE(asked, 4);
    bool sawRow = false;
    QVERIFY(!db.SQLSelectEach(endless, {}, [&sawRow](const fw::RowView&) { return sawRow = true; }));
    QVERIFY(!sawRow);
    // Without the check the connection reads as before.
    db.setStopCheck(nullptr);
    QVERIFY(db.SQLSelect(QStringLiteral("SELECT count(*) FROM t")).isValid());
}

QTEST_GUILESS_MAIN(tst_Database)
#include "tst_Database.moc"
