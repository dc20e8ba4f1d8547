#include "core/modPrefs.h"

#include "core/modMarquel.h"
#include "core/modUsefulFunctions.h"
#include "localisation/modLanguages.h"
#include "platform/Database.h"
#include "platform/Folders.h"
#include "platform/MsgBox.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace modPrefs {

namespace {

// Connects to the existing store; false when it is missing or cannot be opened.
bool connectExisting(fw::Database& db) {
    if (!QFileInfo::exists(DBPrefs)) return false;
    return db.Connect();
}

// An empty text bound as a value is stored as the empty text, never as NULL.
QString asText(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

// Values that could not be stored, by name, for this run.
QHash<QString, QString> g_unsaved;

bool store(const QString& name, const QString& value) {
    fw::Database db(DBPrefs);
    if (!connectExisting(db)) return false;
    const fw::RecordSet rs = db.SQLSelect(
        QStringLiteral("select rowid,Name,Value from prefs where Name=?"), {asText(name)});
    if (!rs.isValid()) return false;
    bool ok = false;
    if (rs.RecordCount() == 0) {
        ok = db.InsertRecord(QStringLiteral("prefs"),
                             {QStringLiteral("Name"), QStringLiteral("Value")},
                             {asText(name), asText(value)});
    } else {
        // The first row found is the one the reader returns.
        ok = db.SQLExecute(QStringLiteral("update prefs set Value=? where rowid=?"),
                           {asText(value), rs.IdxField(1).value()});
    }
    ok = ok && db.Commit();
    db.Close();
    return ok;
}

} // namespace

void setDBPaths() {
    const QString folder =
        QDir(modUsefulFunctions::getPreferences()).filePath(modMarquel::mqProgName);
    if (!QFileInfo(folder).isDir()) fw::ensureFolder(folder); // failure: creating the file fails later
    DBPrefs = QDir::cleanPath(QDir(folder).filePath(QStringLiteral("prefs.rsd")));
    g_unsaved.clear();
}

bool replaceDamagedStore() {
    if (DBPrefs.isEmpty() || !fw::Database::isDamaged(DBPrefs)) return false;
    const QString kept = fw::Database::setAside(DBPrefs);
    if (kept.isEmpty()) {
        modLanguages::myMsgBox(QStringLiteral("PREFS04"));
        return true;
    }
    createDatabase(); // tells of its own failure
    if (!QFileInfo::exists(DBPrefs)) return true;
    fw::MsgBox(modLanguages::getCaption(QStringLiteral("MSG_PREFS05")) + QStringLiteral("\n\n") +
               QDir::toNativeSeparators(kept));
    return true;
}

void createDatabase() {
    if (DBPrefs.isEmpty()) return;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (QFileInfo::exists(DBPrefs)) break;
        fw::Database db(DBPrefs);
        if (db.CreateDatabaseFile()) {
            db.SQLExecute(QStringLiteral("CREATE TABLE prefs ( Name TEXT, Value TEXT);"));
            db.Commit();
            db.Close();
        } else {
            modLanguages::myMsgBox(QStringLiteral("PREFS04"));
        }
    }
}

QString getPrefsData(const QString& name, const QString& defaultValue) {
    if (DBPrefs.isEmpty()) return defaultValue;
    if (const auto kept = g_unsaved.constFind(name); kept != g_unsaved.cend()) return *kept;
    fw::Database db(DBPrefs);
    if (!connectExisting(db)) return QString();
    const fw::RecordSet rs = db.SQLSelect(
        QStringLiteral("select name,value from prefs where Name=?"), {asText(name)});
    QString result = defaultValue;
    if (rs.isValid() && rs.RecordCount() > 0) result = rs.Field(QStringLiteral("value")).StringValue();
    db.Close();
    return result;
}

bool savePrefsData(const QString& name, const QString& value) {
    if (DBPrefs.isEmpty()) return false;
    if (store(name, value)) {
        g_unsaved.remove(name);
        return true;
    }
    g_unsaved.insert(name, asText(value));
    return false;
}

void release() {
    DBPrefs.clear();
    g_unsaved.clear();
}

} // namespace modPrefs
