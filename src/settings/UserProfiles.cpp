#include "settings/UserProfiles.h"

#include "platform/Text.h"

namespace userprofiles {

namespace {
const QString kSeparator = QStringLiteral("|");
}

QStringList rowsFromStored(const QString& stored, const QString& defaultText) {
    if (!stored.contains(kSeparator)) return {defaultText};
    QStringList rows;
    const QStringList elements = (defaultText + kSeparator + stored).split(kSeparator);
    for (const QString& element : elements)
        if (!element.trimmed().isEmpty()) rows << element;
    return rows;
}

QString storedFromRows(const QStringList& rows, const QString& defaultText) {
    QString stored;
    for (const QString& row : rows)
        if (!fw::equals(row, defaultText)) stored += row + kSeparator;
    return stored;
}

int rowOf(const QStringList& rows, const QString& text) {
    for (int i = 0; i < rows.size(); ++i)
        if (fw::equals(rows.at(i), text)) return i;
    return -1;
}

bool isAcceptableName(const QString& name) {
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.size() > kMaxNameLength)
        return false;
    for (const QChar c : name) {
        // Every control character: those of ASCII, DEL, and the C1 controls beyond.
        if (c == u'|' || c == u'/' || c == u'\\' || c == u':' ||
            c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

AddCheck checkNameToAdd(const QStringList& rows, const QString& typed) {
    const QString name = typed.trimmed();
    if (name.isEmpty() || rowOf(rows, name) >= 0) return AddCheck::Ignore;
    return isAcceptableName(name) ? AddCheck::Add : AddCheck::Refuse;
}

QString nameToAdd(const QStringList& rows, const QString& typed) {
    return checkNameToAdd(rows, typed) == AddCheck::Add ? typed.trimmed() : QString();
}

QString currentUserValue(const QString& comboText, const QString& defaultText) {
    return fw::equals(comboText, defaultText) ? kDefaultUser : comboText;
}

} // namespace userprofiles
