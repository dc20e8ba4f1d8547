#include "platform/Picture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace fw {

namespace {

bool withinRule(const QSize& size) {
    return qint64(size.width()) * qint64(size.height()) <= kMaxPicturePixels;
}

QImage decode(QImageReader& reader) {
    reader.setAutoTransform(true);
    // Qt's allocation limit is one for the whole process; it is set to what the pixel
    // rule allows at four bytes a pixel (the most a picture written back as JPEG takes),
    // so a deeper format past those bytes is refused as well.
    QImageReader::setAllocationLimit(int(kMaxPicturePixels * 4 / (1024 * 1024)));
    const QSize announced = reader.size();
    if (announced.isValid() && !withinRule(announced)) return {};
    QImage picture = reader.read();
    if (!withinRule(picture.size())) return {};
    return picture;
}

} // namespace

QImage decodePicture(const QByteArray& data) {
    if (data.isEmpty()) return {};
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&buffer);
    return decode(reader);
}

QImage readPictureFile(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) return {};
    QImageReader reader(path);
    return decode(reader);
}

} // namespace fw
