#pragma once
// SQLite databases: a connection per object, statements with bound `?` parameters
// only, result sets read into memory with fields found by name ignoring letter case.

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QByteArrayView>
#include <QVector>
#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace fw {

class SwitchHold;
class PreparedStatement;

class FieldValue {
public:
    FieldValue() = default;
    explicit FieldValue(QVariant v) : m_value(std::move(v)) {}
    QString StringValue() const;   // NULL reads as ""
    // Text is read by its leading number, as SQLite's CAST does: "12" and " 12abc"
    // read as 12, "3.7" as 3; NULL and text without a leading number read as 0.
    qint64 IntegerValue() const;
    bool BooleanValue() const;     // non-zero numbers and "True" (any case) are true
    double DoubleValue() const;    // text as for IntegerValue; no number reads as 0
    bool isNull() const { return m_value.isNull(); }
    const QVariant& value() const { return m_value; }

private:
    QVariant m_value;
};

class RecordSet {
public:
    RecordSet() = default;
    bool isValid() const { return m_valid; } // false when the select failed
    int RecordCount() const { return int(m_rows.size()); }
    bool EOF_() const { return m_pos >= m_rows.size(); }
    bool atEnd() const { return EOF_(); }
    void MoveNext() { if (m_pos < m_rows.size()) ++m_pos; }
    void MoveFirst() { m_pos = 0; }
    int FieldCount() const { return int(m_columns.size()); }
    QString columnName(int i) const { return m_columns.value(i); } // 0-based
    // The field of the current row by column name (ignoring case); an unknown name or
    // a finished set gives a null value.
    FieldValue Field(const QString& name) const;
    // The field of the current row by 1-based column position.
    FieldValue IdxField(int index) const;

private:
    friend class Database;
    friend class PreparedStatement;
    bool m_valid = false;
    QStringList m_columns;
    QVector<QVector<QVariant>> m_rows;
    qsizetype m_pos = 0;
};

// One row of a select as the statement reads it (Database::SQLSelectEach); valid only
// inside the call that is handed it.
class RowView {
public:
    int FieldCount() const;
    QString columnName(int i) const; // 0-based
    // The field by 1-based column position, read as RecordSet::IdxField reads it.
    FieldValue IdxField(int index) const;
    // The same as IdxField(index).IntegerValue() and .BooleanValue(), quicker for a
    // field that holds an integer.
    qint64 IntegerValue(int index) const;
    bool BooleanValue(int index) const;
    // True when the field holds text; its UTF-8 bytes stay valid until the next row.
    bool isText(int index) const;
    QByteArrayView textBytes(int index) const;

private:
    friend class Database;
    explicit RowView(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    sqlite3_stmt* m_stmt;
};

class Database;

// A parameter bound as it stands, without a QVariant: runs of many rows (an update's
// upserts) bind the UTF-8 text they already hold, and no copy is made. The text must
// stay as it is until the run that binds it returns.
struct SqlValue {
    enum class Kind { Null, Integer, Text };
    Kind kind = Kind::Null;
    qint64 integer = 0;
    QByteArrayView utf8;

    static SqlValue null() { return {}; }
    static SqlValue number(qint64 v) { return {Kind::Integer, v, {}}; }
    static SqlValue boolean(bool v) { return {Kind::Integer, v ? 1 : 0, {}}; }
    static SqlValue text(QByteArrayView t) { return {Kind::Text, 0, t}; }
};

// One statement prepared once on a connection and run many times with new parameters,
// for work that repeats per row within one operation. It runs only on the connection
// it was prepared on, and only while that stays open: after a Close (or a new Connect)
// running it fails.
class PreparedStatement {
public:
    PreparedStatement() = default;
    ~PreparedStatement();
    PreparedStatement(PreparedStatement&& other) noexcept;
    PreparedStatement& operator=(PreparedStatement&& other) noexcept;
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    bool isValid() const { return m_stmt != nullptr; }
    // Runs the statement with these parameters, as Database::SQLExecute and SQLSelect
    // do (a change opens the write transaction); `rows`, when given, receives the
    // result. False on failure: the connection's Error() tells.
    bool execute(const QVariantList& params, RecordSet* rows = nullptr);
    // The same with `count` values bound as they stand; the run reads no rows.
    bool execute(const SqlValue* params, qsizetype count);

private:
    friend class Database;
    bool usable();
    Database* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    quint64 m_connection = 0;
};

// One connection to one SQLite file.
//
// Writes run inside an implicit transaction: the first statement that changes the
// database begins it, Commit() ends it (and Rollback() undoes it). Close(), and the
// destructor, roll back what was not committed. Reads need no transaction.
//
// Every connection runs in WAL journal mode with synchronous=NORMAL: readers and the
// writer do not block each other, and a commit survives a crash of the program. While
// a transaction is open the calling cooperative thread does not switch (SwitchHold):
// all of them share one OS thread, so another writer could never wait it out.
//
// Error(), ErrorCode() (SQLite's primary result code) and ErrorMessage() describe
// the failure of the last operation; an operation that succeeds clears them.
// Close() leaves them as they are, so they can still be read after closing.
class Database {
public:
    explicit Database(const QString& path = {});
    ~Database(); // closes
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QString path() const { return m_path; }
    void setPath(const QString& path) { m_path = path; }

    // Creates the file and connects to it; false when it cannot be made (its folder
    // missing or not writable). When the file already exists it connects to it and
    // leaves it as it is (false when it is no database).
    bool CreateDatabaseFile();
    // Connects to an existing file; false when it is missing, is no database or
    // cannot be opened. Never creates the file.
    bool Connect();
    bool isConnected() const { return m_db != nullptr; }
    // True when the connection only reads: the file or its folder cannot be written
    // (a read-only profile). Every write then fails with SQLite's read-only error.
    bool isReadOnly() const { return m_db && m_readOnly; }
    void Close();

    // Runs one query with bound parameters (`?`, in order); an invalid set on failure
    // (Error() tells). The whole result is read into memory.
    RecordSet SQLSelect(const QString& sql, const QVariantList& params = {});
    // Runs one query with bound parameters and hands each row to `row` as it is read,
    // keeping none of them; `row` returns false to stop early (no failure). False on
    // failure (Error() tells).
    bool SQLSelectEach(const QString& sql, const QVariantList& params,
                       const std::function<bool(const RowView&)>& row);
    // Runs a statement; without parameters the text may hold several, which run in
    // order until the first failure. False on failure.
    bool SQLExecute(const QString& sql, const QVariantList& params = {});
    // Inserts one row: columns and values pair up; false on failure. Names are
    // quoted as identifiers, values are bound.
    bool InsertRecord(const QString& table, const QStringList& columns, const QVariantList& values);
    // Ends the write transaction, keeping its changes; true when there was none.
    bool Commit();
    // Ends the write transaction, undoing its changes; true when there was none.
    bool Rollback();
    qint64 lastInsertRowId() const;
    // Rows changed by the last insert, update or delete of this connection.
    qint64 changedRows() const;
    // Prepares one statement for repeated runs; an invalid statement on failure
    // (Error() tells).
    PreparedStatement Prepare(const QString& sql);

    bool Error() const { return m_errorCode != 0; }
    int ErrorCode() const { return m_errorCode; }
    QString ErrorMessage() const { return m_errorMessage; }

    // A statement of this connection gives up (fails with SQLITE_INTERRUPT) soon after
    // `stop` answers true, wherever it stands: a read that is no longer wanted ends at
    // once. Asked every StopCheckSteps steps of SQLite's engine (a few microseconds).
    void setStopCheck(std::function<bool()> stop);
    static constexpr int StopCheckSteps = 1000;

    // Milliseconds a statement waits for a lock held by another connection.
    static constexpr int BusyTimeoutMs = 5000;

    // Whether a connection to that file may write it: the file (when it exists) and its
    // folder take writes. A file that exists and may not be written is opened read-only.
    static bool canWrite(const QString& path);
    // The file exists and a connection to it would only read.
    static bool isReadOnlyFile(const QString& path);

    // The journal files SQLite may keep beside a database file (rollback journal, WAL
    // and shared-memory index).
    static QStringList sideFiles(const QString& path);
    // Removes a database file's journal files. A file made anew must not find an old
    // hot journal beside it, which SQLite would replay onto it. True when none is left.
    static bool removeSideFiles(const QString& path);
    // True when the file exists and holds no SQLite database: it is empty, or SQLite
    // finds it is not a database or malformed. A file that cannot be opened for other
    // reasons (permissions) is not called damaged.
    static bool isDamaged(const QString& path);
    // Moves a damaged file out of the way with its bytes kept: renamed to the path with
    // ".damaged" (or ".damaged2", ...) added, its journal files removed. Returns the new
    // path, or "" when it could not be moved.
    static QString setAside(const QString& path);

    // Parameter values: null (or invalid), bool (stored as 1/0), integers, double,
    // QString (UTF-8 text), QByteArray (blob), QDate ("yyyy-MM-dd") and QDateTime
    // ("yyyy-MM-dd HH:mm:ss"); anything else fails the statement.

private:
    friend class PreparedStatement;
    bool open(bool create);
    // Holds the calling thread's switch points exactly while a transaction is open.
    void syncHold();
    using RowSink = std::function<bool(const RowView&)>;
    bool runStatements(const QString& sql, const QVariantList& params, RecordSet* rows,
                       bool single, const RowSink* each);
    // Binds the parameters to a prepared statement and runs it to its end (or until
    // `each` stops it).
    bool runStatement(sqlite3_stmt* stmt, const QVariantList& params, RecordSet* rows,
                      const RowSink* each = nullptr);
    bool runStatement(sqlite3_stmt* stmt, const SqlValue* params, qsizetype count);
    // Runs a statement whose parameters are bound to its end, or until `each` stops it
    // (a change opens the write transaction), and resets it.
    bool stepStatement(sqlite3_stmt* stmt, RecordSet* rows, const RowSink* each = nullptr);
    // Runs the statements of `sql` in order; `single` allows exactly one. `rows`,
    // when given, receives the result of the statement; `each`, when given, its rows
    // one by one.
    bool run(const QString& sql, const QVariantList& params, RecordSet* rows, bool single,
             const RowSink* each = nullptr);
    bool execPlain(const char* sql);
    bool requireConnection();
    bool inTransaction() const;
    void setError(int code, const QString& message);
    void setErrorFromDb(int code);
    void clearError() { setError(0, {}); }

    void applyStopCheck();

    QString m_path;
    sqlite3* m_db = nullptr;
    std::function<bool()> m_stop;
    std::unique_ptr<SwitchHold> m_hold;
    quint64 m_connection = 0; // counts the connections made, so statements know theirs
    int m_errorCode = 0;
    QString m_errorMessage;
    bool m_readOnly = false;
};

} // namespace fw
