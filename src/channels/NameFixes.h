#pragma once
// The name-fix table "BADCHARS" of the channel database: pieces separated by "|", each
// piece "search,replacement" (anything after a second "," ignored). Texts from the
// directory pass through it before they are shown.

#include "platform/Text.h"

#include <QString>
#include <QVector>

namespace channels {

class NameFixes {
public:
    NameFixes() = default;
    // The table as stored. A table without any "|" is not applied at all; pieces
    // without "," and pairs with an empty search text change nothing.
    static NameFixes fromTable(const QString& table);

    // The text with every pair applied in order, each to the result of the pairs
    // before it, letter case ignored.
    QString apply(const QString& text) const;
    bool isEmpty() const { return m_pairs.isEmpty(); }

private:
    struct Pair {
        fw::CaseFinder find;
        QString with;
    };
    // Whether a pair may find anything in `text`: a table whose search texts all begin
    // with one of a few characters that fold to themselves alone (such as "&") finds
    // nothing in a text without them, which most texts are.
    bool mayFind(const QString& text) const;

    QVector<Pair> m_pairs;
    QString m_plainFirsts; // those first characters, when every search text has one
};

} // namespace channels
