#include "channels/NameFixes.h"

#include <QStringList>

namespace channels {

namespace {

// A character that only itself folds to: ASCII, and no letter.
bool foldsAlone(QChar c) {
    return c.unicode() < 0x80 && !c.isLetter();
}

} // namespace

NameFixes NameFixes::fromTable(const QString& table) {
    NameFixes fixes;
    if (!table.contains(u'|')) return fixes;
    bool plain = true;
    for (const QString& piece : table.split(u'|')) {
        if (!piece.contains(u',')) continue;
        const QStringList parts = piece.split(u',');
        // An empty search text would be found everywhere and never end.
        if (parts.at(0).isEmpty()) continue;
        fixes.m_pairs.append({fw::CaseFinder(parts.at(0)), parts.at(1)});
        const QChar first = parts.at(0).at(0);
        plain = plain && foldsAlone(first);
        if (plain && !fixes.m_plainFirsts.contains(first)) fixes.m_plainFirsts += first;
    }
    if (!plain) fixes.m_plainFirsts.clear();
    return fixes;
}

bool NameFixes::mayFind(const QString& text) const {
    if (m_plainFirsts.isEmpty()) return true;
    for (const QChar c : m_plainFirsts)
        if (text.contains(c)) return true;
    return false;
}

QString NameFixes::apply(const QString& text) const {
    if (m_pairs.isEmpty() || !mayFind(text)) return text;
    QString out = text;
    for (const Pair& pair : m_pairs) out = fw::replaceAll(out, pair.find, pair.with);
    return out;
}

} // namespace channels
