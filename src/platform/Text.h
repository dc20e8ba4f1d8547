#pragma once
// Text helpers. Every comparison, search, split and replace of the program ignores
// letter case; they all go through here.
//
// Searches fold letter case per UTF-16 unit (a surrogate pair folded as the one
// character it is, as Qt's own case-insensitive comparisons do), so a folded text keeps
// its source's length and every position in it. The matcher is Knuth-Morris-Pratt over
// folded text: a search costs time linear in the text, whatever the text and the sought
// text hold. Downloaded pages and scripts meet here, so no input can make a search slow.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

namespace fw {

// The pieces between the separator's occurrences, in order, without the separator.
// A text without the separator is one piece (the whole text); an empty text gives no
// pieces. An empty separator gives the whole text as one piece.
QStringList split(const QString& text, const QString& separator);

// An empty `find`, prefix or suffix is found in every text (at its start).
bool equals(const QString& a, const QString& b);
bool contains(const QString& text, const QString& find);
bool startsWith(const QString& text, const QString& prefix);
bool endsWith(const QString& text, const QString& suffix);
// Position of `find` in `text` at or after `from` (0-based; a negative `from` counts
// as 0), or -1.
qsizetype indexOf(const QString& text, const QString& find, qsizetype from = 0);
// Every occurrence replaced, left to right; replaced text is not searched again. An
// empty `find` leaves the text unchanged (also for replaceFirst).
QString replaceAll(const QString& text, const QString& find, const QString& with);
// The first occurrence replaced.
QString replaceFirst(const QString& text, const QString& find, const QString& with);
// Number of pieces of split() for a non-empty text (at least 1), 0 for an empty one.
int countFields(const QString& text, const QString& separator);
// The piece at 1-based position `n` of split(), or "" when there is none.
QString nthField(const QString& text, const QString& separator, int n);

// The text itself when it has at most `maxChars` characters; else its first `maxChars`
// followed by "…". A surrogate pair is never split.
QString cutText(const QString& text, qsizetype maxChars);

// ---- Searching one text many times -----------------------------------------------------

// The text with letter case folded, position for position. A text with nothing to fold
// comes back shared, without a copy.
QString foldCase(const QString& text);

// One sought text, prepared once for any number of searches.
class CaseFinder {
public:
    explicit CaseFinder(QStringView needle);
    qsizetype size() const { return m_needle.size(); }

    // First occurrence at or after `from` (a negative `from` counts as 0), or -1; an
    // empty needle is found at `from` when that lies within the text.
    // `text` is folded while it is searched...
    qsizetype indexIn(QStringView text, qsizetype from = 0) const;
    // ...or was folded beforehand by foldCase (faster, for a text searched many times).
    qsizetype indexInFolded(QStringView folded, qsizetype from = 0) const;

private:
    template <bool Folded>
    qsizetype search(QStringView text, qsizetype from) const;

    QVarLengthArray<char16_t, 32> m_needle; // folded
    QVarLengthArray<qsizetype, 32> m_fail;  // longest proper border of each prefix
    // The first unit of the needle when only it folds to itself (an ASCII character
    // that is not a letter): a text not folded beforehand can then be skipped through
    // quickly up to it.
    bool m_plainFirst = false;
    // Likewise for a needle starting with an ASCII letter: only a few units fold to it.
    bool m_letterFirst = false;
    char16_t m_letterOther = 0;
};

// replaceAll with the sought text prepared once, for many texts.
QString replaceAll(const QString& text, const CaseFinder& find, const QString& with);

// Successive searches of one needle through one text, each from a position no smaller
// than the one before (walking a text from start to end). A search from a position at
// or before the last occurrence found returns that occurrence again without searching,
// so a walk that asks for the same far occurrence again and again stays linear.
class ForwardSearch {
public:
    // `folded`: whether `text` was folded by foldCase. The finder and the text must
    // outlive the search.
    ForwardSearch(const CaseFinder& finder, QStringView text, bool folded)
        : m_finder(finder), m_text(text), m_folded(folded) {}
    qsizetype next(qsizetype from);

private:
    const CaseFinder& m_finder;
    QStringView m_text;
    bool m_folded;
    qsizetype m_from = -1;  // where the last search started...
    qsizetype m_found = -2; // ...and what it found (-1: nothing); -2 before the first
};

} // namespace fw
