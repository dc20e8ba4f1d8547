#pragma once
// Shared small helpers: conversions of texts to numbers, flags and dates, the current
// date, leading zeros, the program's folders and the scaling of pictures. None keeps
// state between calls. (The web and HTML helpers of this module live in src/web/.)

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QtGlobal>

namespace fw {
class Window;
}

namespace modUsefulFunctions {

// The number the text begins with (blanks in front are skipped; sign, digits, an
// optional fraction and exponent), 0 when it begins with none. The fraction is cut
// off; values beyond the 32-bit range give the nearest bound.
qint32 cInt(const QString& text);

// True for "true" (any letter case), "1" and "-1"; false for anything else. Blanks
// are not trimmed.
bool cBool(const QString& text);

// The text read as a date in the user's system format; a text that is not one goes
// through cDate2.
QDateTime cDate(const QString& text);

// A year-first date ("2010-03-05", also with "/" or "." between the parts) gives that
// day at midnight; "Never" gives the current day at midnight; anything else gives the
// current date and time.
QDateTime cDate2(const QString& text);

// An SQL date-time ("2010-03-05 14:07:09"). A text in another form gives an invalid
// date (QDateTime::isValid() is false): callers must check it.
QDateTime sqlDate(const QString& text);

// The current local date and time.
QDateTime Now();

// The text with "0" put in front until it has `width` characters; a text already as
// long, or a width of 0 or less, comes back unchanged. Each added character is a
// switch point of the cooperative threads.
QString PadZero(QString text, qint32 width);

// Folders, as absolute paths (a path names the folder whether or not it exists).
// The user's application-data folder.
QString getApplicationData();
// The folder of the preferences: the user's application-data folder.
QString getPreferences();
// The shared application-data folder; the user's own in the store edition
// (modMarquel::mqAppStore).
QString getSharedPreferences();
// The program's folder: the child named modMarquel::mqProgName of the user's
// application-data folder, created when it does not exist.
QString getProgramFolder();

// A new 32-bit picture holding the whole source drawn scaled from its top left corner.
// With keepAspect the longer side of the source (the height for a square) meets its
// target and the other side follows the proportions; without it the size is width by
// height. A positive maxWidth or maxHeight bounds that side (a bound of 0 or less is
// no bound): the size shrinks in steps until it fits. No side is ever below 1 pixel.
// A source without pixels gives a null picture. The source is not changed.
QImage resizeImage(const QImage& picture, qint32 width, qint32 height, bool keepAspect,
                   qint32 maxWidth, qint32 maxHeight);

// Called by every dialog's Open handler; there is nothing to adjust on this platform.
void AdjustButtons(fw::Window* window);

} // namespace modUsefulFunctions
