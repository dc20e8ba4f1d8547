#pragma once
// Text helpers. Every comparison, search, split and replace of the program ignores
// letter case; they all go through here.

#include <QString>
#include <QStringList>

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

} // namespace fw
