#include "channels/NameFixes.h"

#include "platform/Text.h"

#include <QStringList>

namespace channels {

NameFixes NameFixes::fromTable(const QString& table) {
    NameFixes fixes;
    if (!table.contains(u'|')) return fixes;
    for (const QString& piece : table.split(u'|')) {
        if (!piece.contains(u',')) continue;
        const QStringList parts = piece.split(u',');
        // An empty search text would be found everywhere and never end.
        if (parts.at(0).isEmpty()) continue;
        fixes.m_pairs.append({parts.at(0), parts.at(1)});
    }
    return fixes;
}

QString NameFixes::apply(const QString& text) const {
    QString out = text;
    for (const auto& pair : m_pairs)
        out = fw::replaceAll(out, pair.first, pair.second);
    return out;
}

} // namespace channels
