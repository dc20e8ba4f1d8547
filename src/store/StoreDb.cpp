#include "store/StoreDb.h"

#include "platform/MsgBox.h"

#include <QDateTime>
#include <QFileInfo>

namespace store::detail {

bool connectExisting(fw::Database& db, const QString& file) {
    if (file.isEmpty() || !QFileInfo(file).isFile()) return false;
    db.setPath(file);
    return db.Connect();
}

QVariant text(const QString& s) {
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

QVariant date(const QDateTime& d) {
    return d.isValid() ? QVariant(d) : QVariant();
}

bool upsertById(fw::Database& db, const QString& table, const QString& idColumn, qint64 id,
                const QStringList& columns, const QVariantList& values) {
    // Table and column names are this program's constants, never outside text.
    const fw::RecordSet rs = db.SQLSelect(
        QStringLiteral("select %1 from %2 where %1=? limit 1").arg(idColumn, table), {id});
    if (!rs.isValid()) return false;
    if (rs.RecordCount() == 0) {
        QStringList allColumns{idColumn};
        allColumns += columns;
        QVariantList allValues{id};
        allValues += values;
        return db.InsertRecord(table, allColumns, allValues);
    }
    QStringList sets;
    for (const QString& c : columns)
        sets << c + QStringLiteral("=?");
    QVariantList params = values;
    params << id;
    return db.SQLExecute(QStringLiteral("update %1 set %2 where %3=?")
                             .arg(table, sets.join(QStringLiteral(", ")), idColumn),
                         params);
}

void showError(const fw::Database& db) {
    fw::MsgBox(QStringLiteral("Error ") + QString::number(db.ErrorCode()) + QStringLiteral(": ") +
               db.ErrorMessage());
}

bool finishWrite(fw::Database& db, bool ok) {
    if (ok) ok = db.Commit();
    if (!ok) {
        showError(db);
        db.Rollback();
    }
    db.Close();
    return ok;
}

} // namespace store::detail
