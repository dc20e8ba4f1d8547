#pragma once
// A plain picture of one colour, encoded as a file of that format would hold it, for
// local sites that serve thumbnails and logos.

#include <QByteArray>
#include <QColor>

namespace testsupport {

QByteArray encodedPicture(int width, int height, const char* format = "JPEG",
                          const QColor& colour = Qt::darkCyan);

} // namespace testsupport
