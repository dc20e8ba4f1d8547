#pragma once
// Connection and upsert helpers shared by the database functions of src/store/.

#include "platform/Database.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace store::detail {

// Connects to an existing file; false when the path is empty, the file is missing or
// it does not open. Never creates the file.
bool connectExisting(fw::Database& db, const QString& file);

// An empty text is bound as the empty text, never as NULL.
QVariant text(const QString& s);
// A date is bound as "yyyy-MM-dd HH:mm:ss"; an invalid one as NULL.
QVariant date(const QDateTime& d);

// Inserts the row of `table` (may be "schema.table") whose `idColumn` equals `id`, or
// updates `columns` of every such row. `values` pairs with `columns`; the id column is
// bound first on insert. False on a database error (the connection's error tells which).
bool upsertById(fw::Database& db, const QString& table, const QString& idColumn, qint64 id,
                const QStringList& columns, const QVariantList& values);

// Shows a database failure: "Error " code ": " message.
void showError(int code, const QString& message);

// Ends a write: commits when `ok`, else rolls back and then shows the error (the files
// are free again while the box is up). Closes the connection. True when committed.
bool finishWrite(fw::Database& db, bool ok);

} // namespace store::detail
