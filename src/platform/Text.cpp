#include "platform/Text.h"

namespace fw {

QStringList split(const QString& text, const QString& separator) {
    if (text.isEmpty()) return {};
    if (separator.isEmpty()) return {text};
    // Qt's split keeps every piece, including the empty ones that leading, trailing
    // and adjacent separators make.
    return text.split(separator, Qt::KeepEmptyParts, Qt::CaseInsensitive);
}

bool equals(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

bool contains(const QString& text, const QString& find) {
    return text.contains(find, Qt::CaseInsensitive);
}

bool startsWith(const QString& text, const QString& prefix) {
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

bool endsWith(const QString& text, const QString& suffix) {
    return text.endsWith(suffix, Qt::CaseInsensitive);
}

qsizetype indexOf(const QString& text, const QString& find, qsizetype from) {
    if (from < 0) from = 0;
    if (from > text.size()) return -1;
    return text.indexOf(find, from, Qt::CaseInsensitive);
}

QString replaceAll(const QString& text, const QString& find, const QString& with) {
    if (find.isEmpty()) return text;
    QString result = text;
    // Replaced text is not searched again, so "a" -> "aa" ends.
    result.replace(find, with, Qt::CaseInsensitive);
    return result;
}

QString replaceFirst(const QString& text, const QString& find, const QString& with) {
    if (find.isEmpty()) return text;
    const qsizetype at = text.indexOf(find, 0, Qt::CaseInsensitive);
    if (at < 0) return text;
    QString result = text;
    result.replace(at, find.size(), with);
    return result;
}

int countFields(const QString& text, const QString& separator) {
    return int(split(text, separator).size());
}

QString nthField(const QString& text, const QString& separator, int n) {
    if (n < 1) return {};
    return split(text, separator).value(n - 1);
}

} // namespace fw
