#include "platform/Database.h"

#include "platform/Text.h"
#include "platform/Thread.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace fw {

namespace {

// The number at the start of a text, read the way SQLite's CAST reads it: leading
// blanks, a sign, digits, a fraction and an exponent; anything after is ignored.
// No leading number reads as 0.
struct LeadingNumber {
    bool isInteger = true;
    qint64 integer = 0;
    double real = 0.0;
};

LeadingNumber leadingNumber(const QString& text) {
    LeadingNumber n;
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size && text.at(i).isSpace()) ++i;
    const qsizetype start = i;
    if (i < size && (text.at(i) == u'+' || text.at(i) == u'-')) ++i;
    const qsizetype digitsStart = i;
    while (i < size && text.at(i) >= u'0' && text.at(i) <= u'9') ++i;
    bool anyDigit = i > digitsStart;
    if (i < size && text.at(i) == u'.') {
        const qsizetype fracStart = ++i;
        while (i < size && text.at(i) >= u'0' && text.at(i) <= u'9') ++i;
        if (i > fracStart) anyDigit = true;
        n.isInteger = false;
    }
    if (!anyDigit) return {};
    if (i < size && (text.at(i) == u'e' || text.at(i) == u'E')) {
        qsizetype j = i + 1;
        if (j < size && (text.at(j) == u'+' || text.at(j) == u'-')) ++j;
        const qsizetype expStart = j;
        while (j < size && text.at(j) >= u'0' && text.at(j) <= u'9') ++j;
        if (j > expStart) {
            i = j;
            n.isInteger = false;
        }
    }
    const QString number = text.mid(start, i - start);
    bool ok = false;
    if (n.isInteger) {
        n.integer = number.toLongLong(&ok);
        if (ok) {
            n.real = double(n.integer);
            return n;
        }
        n.isInteger = false; // out of range: read as a real
    }
    n.real = number.toDouble(&ok);
    if (!ok && !std::isinf(n.real)) n.real = 0.0;
    return n;
}

qint64 truncateToInteger(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 9223372036854775807.0) return std::numeric_limits<qint64>::max();
    if (d <= -9223372036854775808.0) return std::numeric_limits<qint64>::min();
    return qint64(d);
}

QString textOf(const QVariant& v) {
    if (v.typeId() == QMetaType::QByteArray) return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

// Finalises a statement on every way out.
class Statement {
public:
    explicit Statement(sqlite3_stmt* s) : m_stmt(s) {}
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt;
};

// Binds one parameter; on a value of no supported type returns SQLITE_MISMATCH.
int bindValue(sqlite3_stmt* stmt, int index, const QVariant& v) {
    if (!v.isValid() || v.isNull()) return sqlite3_bind_null(stmt, index);
    switch (v.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int64(stmt, index, v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return sqlite3_bind_int64(stmt, index, v.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const quint64 u = v.toULongLong();
        if (u > quint64(std::numeric_limits<qint64>::max()))
            return sqlite3_bind_double(stmt, index, double(u));
        return sqlite3_bind_int64(stmt, index, qint64(u));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, v.toDouble());
    case QMetaType::QString: {
        const QByteArray utf8 = v.toString().toUtf8();
        return sqlite3_bind_text64(stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    case QMetaType::QByteArray: {
        const QByteArray data = v.toByteArray();
        if (data.isEmpty()) return sqlite3_bind_zeroblob(stmt, index, 0);
        return sqlite3_bind_blob64(stmt, index, data.constData(), sqlite3_uint64(data.size()),
                                   SQLITE_TRANSIENT);
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QString text = v.typeId() == QMetaType::QDate
            ? v.toDate().toString(QStringLiteral("yyyy-MM-dd"))
            : v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QByteArray utf8 = text.toUtf8();
        return sqlite3_bind_text64(stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    default:
        return SQLITE_MISMATCH;
    }
}

QVariant columnValue(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        const int bytes = sqlite3_column_bytes(stmt, i);
        return QVariant(QString::fromUtf8(text ? text : "", bytes));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, i));
        const int bytes = sqlite3_column_bytes(stmt, i);
        return QVariant(data ? QByteArray(data, bytes) : QByteArray(""));
    }
    default:
        return QVariant();
    }
}

QString quoteIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// Reading the schema tells a database from any other file.
int readSchema(sqlite3* db) {
    return sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
}

// A connection serves one operation on one thread at a time: SQLite need not lock it at
// every call.
constexpr int kOneThreadAtATime = SQLITE_OPEN_NOMUTEX;

int openReadWrite(const QString& file, bool create, sqlite3** db) {
    int flags = SQLITE_OPEN_READWRITE | kOneThreadAtATime;
    if (create) flags |= SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), db, flags, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(*db, Database::BusyTimeoutMs);
        rc = readSchema(*db);
    }
    return rc;
}

// A file that cannot be written is read as it is. A database in WAL mode needs its
// shared-memory file even to be read; where that cannot be made (the folder takes no
// new file) the file is opened as immutable: no locks and no journal, which holds as
// long as nothing else writes it.
int openReadOnly(const QString& file, sqlite3** db) {
    int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), db,
                             SQLITE_OPEN_READONLY | kOneThreadAtATime, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(*db, Database::BusyTimeoutMs);
        rc = readSchema(*db);
    }
    const int primary = rc & 0xff;
    if (primary != SQLITE_CANTOPEN && primary != SQLITE_READONLY && primary != SQLITE_BUSY)
        return rc;
    sqlite3_close_v2(*db);
    *db = nullptr;
    const QByteArray uri = QUrl::fromLocalFile(file).toEncoded() + "?immutable=1";
    rc = sqlite3_open_v2(uri.constData(), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | kOneThreadAtATime,
                         nullptr);
    if (rc == SQLITE_OK) rc = readSchema(*db);
    return rc;
}

} // namespace

// --- FieldValue -------------------------------------------------------------------

QString FieldValue::StringValue() const {
    if (m_value.isNull()) return QStringLiteral("");
    switch (m_value.typeId()) {
    case QMetaType::Double:
        return QString::number(m_value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QByteArray:
        return QString::fromUtf8(m_value.toByteArray());
    default:
        return m_value.toString();
    }
}

qint64 FieldValue::IntegerValue() const {
    if (m_value.isNull()) return 0;
    switch (m_value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
        return m_value.toLongLong();
    case QMetaType::Double:
        return truncateToInteger(m_value.toDouble());
    default: {
        const LeadingNumber n = leadingNumber(textOf(m_value));
        return n.isInteger ? n.integer : truncateToInteger(n.real);
    }
    }
}

bool FieldValue::BooleanValue() const {
    if (m_value.isNull()) return false;
    switch (m_value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
        return m_value.toLongLong() != 0;
    case QMetaType::Double:
        return m_value.toDouble() != 0.0;
    default: {
        const QString text = textOf(m_value).trimmed();
        if (equals(text, QStringLiteral("true"))) return true;
        const LeadingNumber n = leadingNumber(text);
        return n.isInteger ? n.integer != 0 : n.real != 0.0;
    }
    }
}

double FieldValue::DoubleValue() const {
    if (m_value.isNull()) return 0.0;
    switch (m_value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
        return double(m_value.toLongLong());
    case QMetaType::Double:
        return m_value.toDouble();
    default:
        return leadingNumber(textOf(m_value)).real;
    }
}

// --- RecordSet --------------------------------------------------------------------

FieldValue RecordSet::Field(const QString& name) const {
    if (EOF_()) return FieldValue();
    for (int i = 0; i < m_columns.size(); ++i) {
        if (equals(m_columns.at(i), name)) return FieldValue(m_rows.at(m_pos).value(i));
    }
    return FieldValue();
}

FieldValue RecordSet::IdxField(int index) const {
    if (EOF_() || index < 1 || index > m_columns.size()) return FieldValue();
    return FieldValue(m_rows.at(m_pos).value(index - 1));
}

// --- RowView ----------------------------------------------------------------------

int RowView::FieldCount() const { return sqlite3_column_count(m_stmt); }

QString RowView::columnName(int i) const {
    if (i < 0 || i >= FieldCount()) return QString();
    return QString::fromUtf8(sqlite3_column_name(m_stmt, i));
}

FieldValue RowView::IdxField(int index) const {
    if (index < 1 || index > FieldCount()) return FieldValue();
    return FieldValue(columnValue(m_stmt, index - 1));
}

qint64 RowView::IntegerValue(int index) const {
    if (index >= 1 && index <= FieldCount() && sqlite3_column_type(m_stmt, index - 1) == SQLITE_INTEGER)
        return sqlite3_column_int64(m_stmt, index - 1);
    return IdxField(index).IntegerValue();
}

bool RowView::BooleanValue(int index) const {
    if (index >= 1 && index <= FieldCount() && sqlite3_column_type(m_stmt, index - 1) == SQLITE_INTEGER)
        return sqlite3_column_int64(m_stmt, index - 1) != 0;
    return IdxField(index).BooleanValue();
}

bool RowView::isText(int index) const {
    return index >= 1 && index <= FieldCount() &&
           sqlite3_column_type(m_stmt, index - 1) == SQLITE_TEXT;
}

QByteArrayView RowView::textBytes(int index) const {
    if (!isText(index)) return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, index - 1));
    return QByteArrayView(text, text ? sqlite3_column_bytes(m_stmt, index - 1) : 0);
}

// --- Database ---------------------------------------------------------------------

Database::Database(const QString& path) : m_path(path) {}

Database::~Database() { Close(); }

bool Database::CreateDatabaseFile() { return open(true); }

bool Database::Connect() { return open(false); }

bool Database::open(bool create) {
    Close();
    if (m_path.isEmpty()) {
        setError(SQLITE_CANTOPEN, QStringLiteral("no database file is set"));
        return false;
    }
    // An absolute path never reads as an SQLite URI or as the temporary database.
    const QString file = QFileInfo(m_path).absoluteFilePath();
    if (!create && !QFileInfo(file).isFile()) {
        setError(SQLITE_CANTOPEN, QStringLiteral("the database file does not exist: ") + file);
        return false;
    }
    const bool readOnly = QFileInfo::exists(file) && !canWrite(file);
    sqlite3* db = nullptr;
    int rc = readOnly ? openReadOnly(file, &db) : openReadWrite(file, create, &db);
    if (rc == SQLITE_OK && !readOnly) {
        // A file that cannot be written (read-only) keeps its journal mode; that is no
        // failure of the connection.
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db))
                                   : QStringLiteral("out of memory");
        sqlite3_close_v2(db);
        setError(rc & 0xff, message + QStringLiteral(": ") + file);
        return false;
    }
    m_db = db;
    m_readOnly = readOnly;
    ++m_connection;
    applyStopCheck();
    clearError();
    return true;
}

bool Database::canWrite(const QString& path) {
    const QFileInfo info(path);
    // The journal files are made beside the database: its folder must take new files.
    return (!info.exists() || info.isWritable()) && QFileInfo(info.absolutePath()).isWritable();
}

bool Database::isReadOnlyFile(const QString& path) {
    return QFileInfo(path).isFile() && !canWrite(path);
}

void Database::setStopCheck(std::function<bool()> stop) {
    m_stop = std::move(stop);
    applyStopCheck();
}

void Database::applyStopCheck() {
    if (!m_db) return;
    if (!m_stop) {
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
        return;
    }
    sqlite3_progress_handler(
        m_db, StopCheckSteps,
        [](void* self) -> int { return static_cast<Database*>(self)->m_stop() ? 1 : 0; }, this);
}

void Database::Close() {
    if (!m_db) return;
    if (inTransaction()) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_hold.reset();
}

void Database::syncHold() {
    if (inTransaction()) {
        if (!m_hold) m_hold = std::make_unique<SwitchHold>();
    } else {
        m_hold.reset();
    }
}

QStringList Database::sideFiles(const QString& path) {
    return {path + QStringLiteral("-journal"), path + QStringLiteral("-wal"),
            path + QStringLiteral("-shm")};
}

bool Database::removeSideFiles(const QString& path) {
    bool ok = true;
    for (const QString& f : sideFiles(path))
        if (QFileInfo::exists(f) && !QFile::remove(f)) ok = false;
    return ok;
}

bool Database::isDamaged(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) return false;
    if (info.size() == 0) return true;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(info.absoluteFilePath()).constData(), &db,
                             SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

QString Database::setAside(const QString& path) {
    QString target = path + QStringLiteral(".damaged");
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = path + QStringLiteral(".damaged") + QString::number(n);
    if (!QFile::rename(path, target)) return QString();
    removeSideFiles(path);
    return target;
}

RecordSet Database::SQLSelect(const QString& sql, const QVariantList& params) {
    RecordSet rows;
    if (!run(sql, params, &rows, true)) return RecordSet();
    rows.m_valid = true;
    return rows;
}

bool Database::SQLSelectEach(const QString& sql, const QVariantList& params,
                             const std::function<bool(const RowView&)>& row) {
    return run(sql, params, nullptr, true, &row);
}

bool Database::SQLExecute(const QString& sql, const QVariantList& params) {
    return run(sql, params, nullptr, !params.isEmpty());
}

bool Database::InsertRecord(const QString& table, const QStringList& columns,
                            const QVariantList& values) {
    if (!requireConnection()) return false;
    if (table.isEmpty() || columns.size() != values.size()) {
        setError(SQLITE_MISUSE, QStringLiteral("an insert needs a table and one value per column"));
        return false;
    }
    QString sql = QStringLiteral("INSERT INTO ") + quoteIdentifier(table);
    if (columns.isEmpty()) {
        sql += QStringLiteral(" DEFAULT VALUES");
    } else {
        QStringList names;
        QStringList marks;
        for (const QString& column : columns) {
            names << quoteIdentifier(column);
            marks << QStringLiteral("?");
        }
        sql += QStringLiteral(" (") + names.join(u',') + QStringLiteral(") VALUES (")
            + marks.join(u',') + u')';
    }
    return run(sql, values, nullptr, true);
}

bool Database::Commit() {
    if (!requireConnection()) return false;
    const bool ok = !inTransaction() || execPlain("COMMIT");
    syncHold();
    if (ok) clearError();
    return ok;
}

bool Database::Rollback() {
    if (!requireConnection()) return false;
    const bool ok = !inTransaction() || execPlain("ROLLBACK");
    syncHold();
    if (ok) clearError();
    return ok;
}

qint64 Database::changedRows() const { return m_db ? sqlite3_changes64(m_db) : 0; }

qint64 Database::lastInsertRowId() const {
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

bool Database::run(const QString& sql, const QVariantList& params, RecordSet* rows, bool single,
                   const RowSink* each) {
    const bool ok = runStatements(sql, params, rows, single, each);
    syncHold();
    return ok;
}

bool Database::runStatements(const QString& sql, const QVariantList& params, RecordSet* rows,
                             bool single, const RowSink* each) {
    if (!requireConnection()) return false;
    const QByteArray text = sql.toUtf8();
    if (text.contains('\0')) {
        setError(SQLITE_MISUSE, QStringLiteral("the SQL text holds a NUL character"));
        return false;
    }
    const char* next = text.constData();
    const char* const end = next + text.size();
    int statements = 0;
    while (next < end) {
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v2(m_db, next, int(end - next), &raw, &tail);
        if (rc != SQLITE_OK) {
            setErrorFromDb(rc);
            return false;
        }
        next = tail;
        if (!raw) continue; // only blanks or comments were left
        Statement stmt(raw);
        ++statements;

        if (single) {
            // Nothing may follow the one statement (checked before it runs).
            sqlite3_stmt* extra = nullptr;
            rc = sqlite3_prepare_v2(m_db, next, int(end - next), &extra, nullptr);
            sqlite3_finalize(extra);
            if (rc != SQLITE_OK || extra) {
                setError(SQLITE_MISUSE, QStringLiteral("only one statement may be given here"));
                return false;
            }
            next = end;
        }

        if (!runStatement(raw, params, rows, each)) return false;
    }
    if (single && statements == 0) {
        setError(SQLITE_MISUSE, QStringLiteral("no statement was given"));
        return false;
    }
    clearError();
    return true;
}

bool Database::runStatement(sqlite3_stmt* stmt, const QVariantList& params, RecordSet* rows,
                            const RowSink* each) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    int rc = SQLITE_OK;
    const int wanted = sqlite3_bind_parameter_count(stmt);
    if (wanted != params.size()) {
        setError(SQLITE_RANGE, QStringLiteral("the statement takes %1 parameters, %2 given")
                                   .arg(wanted).arg(params.size()));
        return false;
    }
    for (int i = 0; i < wanted; ++i) {
        rc = bindValue(stmt, i + 1, params.at(i));
        if (rc == SQLITE_MISMATCH) {
            setError(SQLITE_MISMATCH, QStringLiteral("parameter %1 has an unsupported type (%2)")
                                          .arg(i + 1)
                                          .arg(QString::fromLatin1(params.at(i).typeName())));
            return false;
        }
        if (rc != SQLITE_OK) {
            setErrorFromDb(rc);
            return false;
        }
    }
    return stepStatement(stmt, rows, each);
}

bool Database::runStatement(sqlite3_stmt* stmt, const SqlValue* params, qsizetype count) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    const int wanted = sqlite3_bind_parameter_count(stmt);
    if (wanted != count) {
        setError(SQLITE_RANGE, QStringLiteral("the statement takes %1 parameters, %2 given")
                                   .arg(wanted).arg(count));
        return false;
    }
    for (int i = 0; i < wanted; ++i) {
        const SqlValue& v = params[i];
        int rc = SQLITE_OK;
        switch (v.kind) {
        case SqlValue::Kind::Null: rc = sqlite3_bind_null(stmt, i + 1); break;
        case SqlValue::Kind::Integer: rc = sqlite3_bind_int64(stmt, i + 1, v.integer); break;
        case SqlValue::Kind::Text:
            // A view of nothing is still text: the empty text, never NULL.
            rc = sqlite3_bind_text64(stmt, i + 1, v.utf8.data() ? v.utf8.data() : "",
                                     sqlite3_uint64(v.utf8.size()), SQLITE_STATIC, SQLITE_UTF8);
            break;
        }
        if (rc != SQLITE_OK) {
            setErrorFromDb(rc);
            return false;
        }
    }
    const bool ok = stepStatement(stmt, nullptr);
    // The bound text belongs to the caller: nothing may point into it once this returns.
    sqlite3_clear_bindings(stmt);
    return ok;
}

bool Database::stepStatement(sqlite3_stmt* stmt, RecordSet* rows, const RowSink* each) {
    int rc = SQLITE_OK;
    // The first change opens the write transaction that Commit() ends.
    if (!sqlite3_stmt_readonly(stmt) && !inTransaction() && !execPlain("BEGIN IMMEDIATE"))
        return false;

    const int columns = sqlite3_column_count(stmt);
    if (rows) {
        rows->m_columns.clear();
        rows->m_rows.clear();
        for (int i = 0; i < columns; ++i)
            rows->m_columns << QString::fromUtf8(sqlite3_column_name(stmt, i));
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (each) {
            if (!(*each)(RowView(stmt))) {
                rc = SQLITE_DONE;
                break;
            }
            continue;
        }
        if (!rows) continue;
        QVector<QVariant> row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i) row << columnValue(stmt, i);
        rows->m_rows << std::move(row);
    }
    if (rc != SQLITE_DONE) {
        setErrorFromDb(rc);
        sqlite3_reset(stmt);
        return false;
    }
    // A statement kept for later runs holds no lock meanwhile.
    sqlite3_reset(stmt);
    return true;
}

PreparedStatement Database::Prepare(const QString& sql) {
    PreparedStatement prepared;
    if (!requireConnection()) return prepared;
    const QByteArray text = sql.toUtf8();
    if (text.contains('\0')) {
        setError(SQLITE_MISUSE, QStringLiteral("the SQL text holds a NUL character"));
        return prepared;
    }
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, text.constData(), int(text.size()),
                                      SQLITE_PREPARE_PERSISTENT, &raw, &tail);
    if (rc != SQLITE_OK) {
        setErrorFromDb(rc);
        return prepared;
    }
    sqlite3_stmt* extra = nullptr;
    const char* const end = text.constData() + text.size();
    const int rest = raw ? sqlite3_prepare_v2(m_db, tail, int(end - tail), &extra, nullptr)
                         : SQLITE_OK;
    sqlite3_finalize(extra);
    if (!raw || rest != SQLITE_OK || extra) {
        sqlite3_finalize(raw);
        setError(SQLITE_MISUSE, QStringLiteral("exactly one statement must be given here"));
        return prepared;
    }
    prepared.m_db = this;
    prepared.m_stmt = raw;
    prepared.m_connection = m_connection;
    clearError();
    return prepared;
}

// --- PreparedStatement ------------------------------------------------------------

PreparedStatement::~PreparedStatement() { sqlite3_finalize(m_stmt); }

PreparedStatement::PreparedStatement(PreparedStatement&& other) noexcept
    : m_db(other.m_db), m_stmt(other.m_stmt), m_connection(other.m_connection) {
    other.m_stmt = nullptr;
    other.m_db = nullptr;
}

PreparedStatement& PreparedStatement::operator=(PreparedStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_db = other.m_db;
        m_stmt = other.m_stmt;
        m_connection = other.m_connection;
        other.m_stmt = nullptr;
        other.m_db = nullptr;
    }
    return *this;
}

bool PreparedStatement::usable() {
    if (!m_db || !m_stmt) return false;
    if (!m_db->requireConnection()) return false;
    if (m_db->m_connection != m_connection) {
        m_db->setError(SQLITE_MISUSE, QStringLiteral("the statement belongs to a closed connection"));
        return false;
    }
    return true;
}

bool PreparedStatement::execute(const QVariantList& params, RecordSet* rows) {
    if (!usable()) return false;
    const bool ok = m_db->runStatement(m_stmt, params, rows);
    m_db->syncHold();
    if (!ok) return false;
    if (rows) rows->m_valid = true;
    m_db->clearError();
    return true;
}

bool PreparedStatement::execute(const SqlValue* params, qsizetype count) {
    if (!usable()) return false;
    const bool ok = m_db->runStatement(m_stmt, params, count);
    m_db->syncHold();
    if (!ok) return false;
    m_db->clearError();
    return true;
}

bool Database::execPlain(const char* sql) {
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        setErrorFromDb(rc);
        return false;
    }
    return true;
}

bool Database::requireConnection() {
    if (m_db) return true;
    setError(SQLITE_MISUSE, QStringLiteral("not connected to a database"));
    return false;
}

bool Database::inTransaction() const { return m_db && !sqlite3_get_autocommit(m_db); }

void Database::setError(int code, const QString& message) {
    m_errorCode = code;
    m_errorMessage = message;
}

void Database::setErrorFromDb(int code) {
    setError(code & 0xff, QString::fromUtf8(sqlite3_errmsg(m_db)));
}

} // namespace fw
