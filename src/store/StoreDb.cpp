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
        const QStringList marks(allColumns.size(), QStringLiteral("?"));
        return db.SQLExecute(QStringLiteral("insert into %1 (%2) values (%3)")
                                 .arg(table, allColumns.join(QStringLiteral(", ")),
                                      marks.join(QLatin1Char(','))),
                             allValues);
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

void showError(int code, const QString& message) {
    fw::MsgBox(QStringLiteral("Error ") + QString::number(code) + QStringLiteral(": ") + message);
}

bool finishWrite(fw::Database& db, bool ok) {
    if (ok) ok = db.Commit();
    if (ok) {
        db.Close();
        return true;
    }
    const int code = db.ErrorCode();
    const QString message = db.ErrorMessage();
    db.Rollback();
    db.Close();
    showError(code, message);
    return false;
}

} // namespace store::detail
