#pragma once
// Connection and upsert helpers shared by the database functions of src/store/.

#include "platform/Database.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QSet>
#include <QVector>
#include <optional>

namespace store::detail {

// Connects to an existing file; false when the path is empty, the file is missing or
// it does not open. Never creates the file.
bool connectExisting(fw::Database& db, const QString& file);

// An empty text is bound as the empty text, never as NULL.
QVariant text(const QString& s);
// A date is bound as "yyyy-MM-dd HH:mm:ss"; an invalid one as NULL.
QVariant date(const QDateTime& d);

// An upsert by key: the row of `table` whose `keyColumn` equals the key is inserted, or
// `columns` of every such row are updated. Table and column names are this program's
// constants, never outside text. Every upsert of the store is one of these, so the
// one-call writers and the batch writers run the same statements.
struct UpsertSpec {
    QString table;
    QString keyColumn;
    QStringList columns;
    // Columns of `columns` that an insert writes and an update leaves as they are.
    QStringList insertOnly;
};

// An upsert's statements, prepared on one open connection when first run and kept for
// the connection's life, so that a run of many rows prepares them once.
class Upsert {
public:
    Upsert(fw::Database& db, UpsertSpec spec);
    // `values` pairs with the columns of its UpsertSpec. False on a database error (the
    // connection's error tells which).
    bool run(const QVariant& key, const QVariantList& values);
    // The same with the values bound as they stand, one for each column of its
    // UpsertSpec, in their order.
    bool run(const fw::SqlValue& key, const fw::SqlValue* values);
    // For a run of many rows with whole-number keys: the keys in the table are read once
    // (at the first row), so that a row with a key not among them, nor among the rows
    // written since, is inserted without a look-up first. Only while no one else adds
    // rows with such keys meanwhile.
    void rememberKeys() { m_rememberKeys = true; }

private:
    bool prepare();
    // Whether the row of an integer key may be in the table.
    bool mayExist(const fw::SqlValue& key);

    fw::Database& m_db;
    UpsertSpec m_spec;
    bool m_prepared = false;
    fw::PreparedStatement m_select, m_insert, m_update;
    QVector<int> m_updated; // positions in `values` of the columns an update writes
    bool m_rememberKeys = false;
    std::optional<QSet<qint64>> m_keys; // once read: every key in the table
};

// One upsert on an open connection, its statements prepared for this call alone.
bool upsertById(fw::Database& db, const QString& table, const QString& idColumn, qint64 id,
                const QStringList& columns, const QVariantList& values);

// Shows a database failure: "Error " code ": " message.
void showError(int code, const QString& message);

// Ends a write: commits when `ok`, else rolls back and then shows the error (the files
// are free again while the box is up). Closes the connection. True when committed.
bool finishWrite(fw::Database& db, bool ok);

} // namespace store::detail
