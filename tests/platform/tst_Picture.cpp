// Pictures from outside decode under the size rule: one of exactly the most pixels the
// rule allows decodes, from data and from a file; one row or one column more is none.

#include "platform/Picture.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A picture of one colour, encoded; a one-bit PNG keeps even the largest small.
QByteArray encoded(const QSize& size, QImage::Format format, const char* type) {
    QImage picture(size, format);
    picture.fill(0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return picture.save(&buffer, type) ? bytes : QByteArray();
}

} // namespace

class tst_Picture : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sizeRule_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<bool>("decodes");
        QCOMPARE(qint64(8192) * 4096, fw::kMaxPicturePixels);
        QTest::newRow("the limit, one bit a pixel") << QSize(8192, 4096) << int(QImage::Format_Mono) << QByteArray("PNG") << true;
        QTest::newRow("the limit, four bytes a pixel") << QSize(8192, 4096) << int(QImage::Format_RGB32) << QByteArray("JPEG") << true;
        QTest::newRow("the limit turned") << QSize(4096, 8192) << int(QImage::Format_Mono) << QByteArray("PNG") << true;
        QTest::newRow("one row more") << QSize(8192, 4097) << int(QImage::Format_Mono) << QByteArray("PNG") << false;
        QTest::newRow("one column more") << QSize(8193, 4096) << int(QImage::Format_Mono) << QByteArray("PNG") << false;
        QTest::newRow("small") << QSize(120, 90) << int(QImage::Format_RGB32) << QByteArray("JPEG") << true;
    }
    void sizeRule() {
        QFETCH(QSize, size);
        QFETCH(int, format);
        QFETCH(QByteArray, type);
        QFETCH(bool, decodes);
        const QByteArray data = encoded(size, QImage::Format(format), type.constData());
        QVERIFY(!data.isEmpty());
        const QSize none(0, 0); // a null picture's
        QCOMPARE(fw::decodePicture(data).size(), decodes ? size : none);

        QTemporaryDir dir;
        QFile file(dir.filePath("picture.tmp"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(data) == data.size());
        file.close();
        QCOMPARE(fw::readPictureFile(file.fileName()).size(), decodes ? size : none);
    }

    void noPicture_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("not a picture");
        QTest::newRow("a cut PNG head") << encoded(QSize(16, 16), QImage::Format_RGB32, "PNG").left(20);
    }
    void noPicture() {
        QFETCH(QByteArray, data);
        QVERIFY(fw::decodePicture(data).isNull());
    }
};

QTEST_GUILESS_MAIN(tst_Picture)
#include "tst_Picture.moc"
