#include "support/EncodedPicture.h"

#include <QBuffer>
#include <QImage>

namespace testsupport {

QByteArray encodedPicture(int width, int height, const char* format, const QColor& colour) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

} // namespace testsupport
