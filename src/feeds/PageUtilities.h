#pragma once
// Small page and picture utilities of the episode side: a rule filter over parallel
// lists, the title and the picture address of an HTML snippet, a reversible character
// shift, and a sampling picture comparison. Pure functions.

#include <QImage>
#include <QString>
#include <QStringList>

namespace feeds {

// Applies the "|"-separated rules to four parallel lists: each "value=TEXT" rule removes
// every row whose first entry lacks TEXT or is empty, or whose second entry is empty.
// The shorter of the other lists are first padded to the first list's length. A rule
// without "=" has no text to match and is ignored.
void checkMatches(QStringList& first, QStringList& second, QStringList& third,
                  QStringList& fourth, const QString& rules);

// The snippet's text, or else the value of its first title attribute.
QString snippetTitle(const QString& snippet);
// The src value of the snippet's first img tag, or "".
QString snippetImage(const QString& snippet);

// A character shift, not protection: never use it for secrets. Codes 0 to 255 shift
// round within 0 to 255, so decode gives every one of them back; other characters stay.
QString encodeShift(const QString& text);
QString decodeShift(const QString& text);

// Samples every step-th column and row from the bottom-right corner; true when at most
// `tolerance` percent of the samples differ. The same picture twice (or none twice) is
// equal; one missing, different sizes, or a step below 1 are not.
bool picturesMatch(const QImage* first, const QImage* second, qint32 step, qint32 tolerance);

} // namespace feeds
