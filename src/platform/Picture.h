#pragma once
// Pictures from outside (downloads, and the picture cache that keeps them) are decoded
// here, under one size rule: a picture that was decoded once, and cached, is decoded
// again when it is read back. A picture over the rule, or data that is no picture, is
// none; nothing is allocated for a picture that the rule refuses by its header.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace fw {

// The most pixels a decoded picture may hold: 32 megapixels, the 128 MB that Qt allows by
// default at four bytes a pixel (about 5,790 pixels a side).
inline constexpr qint64 kMaxPicturePixels = 32LL * 1024 * 1024;

// The picture the data holds (turned as its metadata says), or none.
QImage decodePicture(const QByteArray& data);
// The picture in the file, or none (also when the file is missing).
QImage readPictureFile(const QString& path);

} // namespace fw
