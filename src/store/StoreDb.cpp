#include "store/StoreDb.h"

#include "platform/MsgBox.h"

#include <QDateTime>
#include <QFileInfo>
#include <QVarLengthArray>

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

Upsert::Upsert(fw::Database& db, UpsertSpec spec) : m_db(db), m_spec(std::move(spec)) {}

bool Upsert::prepare() {
    const UpsertSpec& s = m_spec;
    QStringList names{s.keyColumn};
    QStringList marks{QStringLiteral("?")};
    QStringList sets;
    for (int i = 0; i < s.columns.size(); ++i) {
        names << s.columns.at(i);
        marks << QStringLiteral("?");
        if (s.insertOnly.contains(s.columns.at(i))) continue;
        sets << s.columns.at(i) + QStringLiteral("=?");
        m_updated << i;
    }
    m_insert = m_db.Prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                                .arg(s.table, names.join(QStringLiteral(", ")),
                                     marks.join(QStringLiteral(", "))));
    if (!m_insert.isValid()) return false;
    if (!sets.isEmpty()) {
        m_update = m_db.Prepare(QStringLiteral("update %1 set %2 where %3=?")
                                    .arg(s.table, sets.join(QStringLiteral(", ")), s.keyColumn));
        if (!m_update.isValid()) return false;
    } else {
        m_select = m_db.Prepare(
            QStringLiteral("select %1 from %2 where %1=? limit 1").arg(s.keyColumn, s.table));
        if (!m_select.isValid()) return false;
    }
    m_prepared = true;
    return true;
}

bool Upsert::run(const QVariant& key, const QVariantList& values) {
    if (!m_prepared && !prepare()) return false;
    if (!m_updated.isEmpty()) {
        // Updating first finds an existing row in one look-up; a row that is not there
        // yet changes nothing and is inserted.
        QVariantList params;
        params.reserve(m_updated.size() + 1);
        for (const int i : m_updated) params << values.at(i);
        params << key;
        if (!m_update.execute(params)) return false;
        if (m_db.changedRows() > 0) return true;
    } else {
        fw::RecordSet rs;
        if (!m_select.execute({key}, &rs)) return false;
        if (rs.RecordCount() > 0) return true;
    }
    QVariantList params{key};
    params += values;
    return m_insert.execute(params);
}

bool Upsert::mayExist(const fw::SqlValue& key) {
    if (!m_rememberKeys || key.kind != fw::SqlValue::Kind::Integer) return true;
    if (!m_keys) {
        fw::RecordSet rs = m_db.SQLSelect(
            QStringLiteral("select distinct %1 from %2").arg(m_spec.keyColumn, m_spec.table));
        if (!rs.isValid()) {
            m_rememberKeys = false;
            return true;
        }
        m_keys.emplace();
        m_keys->reserve(rs.RecordCount());
        for (; !rs.EOF_(); rs.MoveNext()) {
            const fw::FieldValue k = rs.IdxField(1);
            if (k.isNull()) continue; // equals no key
            // A key that is no whole number might still equal one: look it up always.
            if (k.value().typeId() != QMetaType::LongLong) {
                m_rememberKeys = false;
                m_keys.reset();
                return true;
            }
            m_keys->insert(k.IntegerValue());
        }
    }
    const bool known = m_keys->contains(key.integer);
    if (!known) m_keys->insert(key.integer);
    return known;
}

bool Upsert::run(const fw::SqlValue& key, const fw::SqlValue* values) {
    if (!m_prepared && !prepare()) return false;
    QVarLengthArray<fw::SqlValue, 32> params;
    if (!mayExist(key)) {
        // New to the table: inserted at once.
    } else if (!m_updated.isEmpty()) {
        for (const int i : m_updated) params.append(values[i]);
        params.append(key);
        if (!m_update.execute(params.constData(), params.size())) return false;
        if (m_db.changedRows() > 0) return true;
    } else {
        // Only a table whose every column an update leaves: a rare look-up.
        const QVariant k = key.kind == fw::SqlValue::Kind::Integer ? QVariant(key.integer)
                         : key.kind == fw::SqlValue::Kind::Text
                             ? QVariant(QString::fromUtf8(key.utf8))
                             : QVariant();
        fw::RecordSet rs;
        if (!m_select.execute({k}, &rs)) return false;
        if (rs.RecordCount() > 0) return true;
    }
    params.clear();
    params.append(key);
    params.append(values, m_spec.columns.size());
    return m_insert.execute(params.constData(), params.size());
}

bool upsertById(fw::Database& db, const QString& table, const QString& idColumn, qint64 id,
                const QStringList& columns, const QVariantList& values) {
    Upsert upsert(db, UpsertSpec{table, idColumn, columns, {}});
    return upsert.run(id, values);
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
