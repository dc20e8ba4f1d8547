#pragma once
// The picture cache: JPEG files in the folder "cache" of the program's folder, one per
// key. Keys are ours ("chan" + a channel id), never text from outside, and a file name
// is made only from a key of letters, digits, "-" and "_". Pictures are read under the
// size rule that downloads are decoded under (fw::decodePicture), so a picture that was
// cached reads back, and a damaged or hostile file is no picture rather than a memory spike.

#include <QImage>
#include <QString>

namespace feeds {

// The cache file of a key once the characters that file names cannot hold are taken
// out (blank . : / \ ' " , ? ; ` ~), whether or not it exists; "" when the key holds
// anything else, or the program's folder is not there. Creates the cache folder.
QString cacheFileFor(const QString& key);

// The picture in the file, or none (missing, no picture, or larger than the rule).
QImage readCachedPicture(const QString& file);

// Replaces the file with the picture as JPEG (written beside it, then renamed).
bool writeCachedPicture(const QImage& picture, const QString& file);

} // namespace feeds
