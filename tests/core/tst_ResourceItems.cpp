// Resource items: pictures, masked pictures and texts of the Resources folder.

#include "core/ResourceItems.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

Q_DECLARE_METATYPE(std::function<ResourceItems::Picture()>)

namespace {
using PictureFn = std::function<ResourceItems::Picture()>;

QImage solid(int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}
} // namespace

class TestResourceItems : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QString file(const QString& name) const { return QDir(m_dir->path()).filePath(name); }
    void put(const QString& name, const QImage& img) { QVERIFY(img.save(file(name), "PNG")); }
    void putBytes(const QString& name, const QByteArray& bytes) {
        QFile f(file(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private Q_SLOTS:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        ResourceItems::setFolderForTesting(m_dir->path());
        ResourceItems::resetForTesting();
    }
    void cleanup() {
        ResourceItems::setFolderForTesting({});
        ResourceItems::resetForTesting();
        m_dir.reset();
    }

    void pictureIsCachedAndOpenedOnce() {
        put(QStringLiteral("v_1_0907.png"), solid(16, 16, Qt::red));
        const auto first = v_1_0907();
        QVERIFY(first);
        QCOMPARE(first->size(), QSize(16, 16));
        put(QStringLiteral("v_1_0907.png"), solid(8, 8, Qt::blue)); // not read again
        const auto second = v_1_0907();
        QCOMPARE(second.get(), first.get());
        QCOMPARE(second->size(), QSize(16, 16));
    }

    void missingPictureIsRetried_data() {
        QTest::addColumn<QByteArray>("firstContent"); // empty: no file at first
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a picture") << QByteArray("this is no picture");
    }
    void missingPictureIsRetried() {
        QFETCH(QByteArray, firstContent);
        if (!firstContent.isEmpty()) putBytes(QStringLiteral("programsplash.jpg"), firstContent);
        QVERIFY(!programsplash());
        QVERIFY(!programsplash());
        QVERIFY(solid(40, 30, Qt::green).save(file(QStringLiteral("programsplash.jpg")), "JPEG"));
        const auto loaded = programsplash();
        QVERIFY(loaded);
        QCOMPARE(loaded->size(), QSize(40, 30));
    }

    void missingFolderGivesNothing() {
        ResourceItems::setFolderForTesting(file(QStringLiteral("no such folder")));
        QVERIFY(!programbanner());
        QCOMPARE(installagreement(), QString());
        QCOMPARE(TV(), QByteArray());
    }

    void textIsReadOnce() {
        QCOMPARE(installagreement(), QString()); // missing: empty, and not tried again
        putBytes(QStringLiteral("installagreement.txt"), "Agreement");
        QCOMPARE(installagreement(), QString());

        putBytes(QStringLiteral("HelpEN.txt"), QString::fromUtf8("Hilfe \xc3\xbc\n").toUtf8());
        QCOMPARE(HelpEN(), QString::fromUtf8("Hilfe \xc3\xbc\n"));
        putBytes(QStringLiteral("HelpEN.txt"), "changed");
        QCOMPARE(HelpEN(), QString::fromUtf8("Hilfe \xc3\xbc\n"));
    }

    void seedIsReadAsBytes() {
        QByteArray bytes("SQLite format 3\0", 16);
        for (int i = 0; i < 256; ++i) bytes.append(char(i));
        putBytes(QStringLiteral("TV.txt"), bytes);
        QCOMPARE(TV(), bytes);
    }

    void maskGivesTransparency() {
        // Left half of the mask black (opaque), right half white (transparent), one
        // column of mid grey; the mask covers only the top three rows.
        put(QStringLiteral("v_1_0103.png"), solid(4, 4, Qt::red));
        QImage mask = solid(4, 3, Qt::white);
        for (int y = 0; y < 3; ++y) {
            mask.setPixel(0, y, qRgb(0, 0, 0));
            mask.setPixel(1, y, qRgb(0, 0, 0));
            mask.setPixel(2, y, qRgb(128, 128, 128));
        }
        put(QStringLiteral("v_1_0103Mask.png"), mask);
        const auto icon = v_1_0103();
        QVERIFY(icon);
        QCOMPARE(qAlpha(icon->pixel(0, 0)), 255);
        QCOMPARE(QColor(icon->pixel(1, 1)), QColor(Qt::red));
        QVERIFY(qAbs(qAlpha(icon->pixel(2, 1)) - 127) <= 1);
        QCOMPARE(qAlpha(icon->pixel(3, 2)), 0);
        QCOMPARE(qAlpha(icon->pixel(3, 3)), 255); // beyond the mask: as the picture was

        // The mask item was loaded and kept by the masked item.
        put(QStringLiteral("v_1_0103Mask.png"), solid(1, 1, Qt::black));
        const auto kept = v_1_0103Mask();
        QVERIFY(kept);
        QCOMPARE(kept->size(), QSize(4, 3));
    }

    void sharedMaskLoadsOnce() {
        put(QStringLiteral("v_1_05011.png"), solid(4, 4, Qt::yellow));
        put(QStringLiteral("v_1_0501BW.png"), solid(4, 4, Qt::gray));
        put(QStringLiteral("v_1_0501Mask1.png"), solid(4, 4, Qt::white));
        QVERIFY(v_1_05011());
        put(QStringLiteral("v_1_0501Mask1.png"), solid(4, 4, Qt::black)); // not read again
        const auto empty = v_1_0501BW();
        QVERIFY(empty);
        QCOMPARE(qAlpha(empty->pixel(1, 1)), 0);
        QCOMPARE(qAlpha(v_1_05011()->pixel(1, 1)), 0);
    }

    void maskedPictureWithoutMaskStaysOpaque() {
        put(QStringLiteral("Music.png"), solid(4, 4, Qt::blue));
        const auto icon = Music();
        QVERIFY(icon);
        QCOMPARE(qAlpha(icon->pixel(2, 2)), 255);
        QVERIFY(!MusicMask());
    }

    void fileNames_data() {
        QTest::addColumn<PictureFn>("item");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("v_1_03081") << PictureFn(&v_1_03081) << "v_1_0308.png";
        QTest::newRow("VIDEOCHAT_7") << PictureFn(&VIDEOCHAT_7) << "VIDEO CHAT_7.png";
        QTest::newRow("VIDEOCHAT_7Mask") << PictureFn(&VIDEOCHAT_7Mask) << "VIDEO CHAT_7Mask.png";
        QTest::newRow("SymbolInformation") << PictureFn(&SymbolInformation) << "Symbol-Information.png";
        QTest::newRow("SymbolHelp") << PictureFn(&SymbolHelp) << "Symbol-Help.png";
        QTest::newRow("v_1_05013") << PictureFn(&v_1_05013) << "v_1_05013.png";
    }
    void fileNames() {
        QFETCH(PictureFn, item);
        QFETCH(QString, fileName);
        QVERIFY(!item());
        put(fileName, solid(2, 2, Qt::red));
        QVERIFY(item());
    }

    // Every item of the application package is there and loads from the real folder.
    void packageHoldsEveryItem_data() {
        QTest::addColumn<PictureFn>("item");
        QTest::addColumn<bool>("masked");
#define ROW(name, masked) QTest::newRow(#name) << PictureFn(&name) << masked
        ROW(programsplash, false); ROW(programbanner, false); ROW(v_1_0907, false);
        ROW(v_1_0709, false); ROW(v_1_0608, false); ROW(v_1_0610, false); ROW(v_1_0609, false);
        ROW(v_1_0809, false); ROW(v_1_0904, false); ROW(SymbolInformation, false);
        ROW(SymbolHelp, false); ROW(v_1_0413, false); ROW(v_1_09074, false); ROW(v_1_07071, false);
        ROW(v_1_0103, true); ROW(allcontent32, true); ROW(little_tv_32, true); ROW(VIDEOCHAT_7, true);
        ROW(Video, true); ROW(Music, true); ROW(v_1_0605, true); ROW(v_1_05013, true);
        ROW(v_1_0805, true); ROW(v_1_09041, true); ROW(v_1_0903, true); ROW(v_1_06102, true);
        ROW(v_1_03081, true); ROW(v_1_03083, true); ROW(v_1_05011, true); ROW(v_1_0501BW, true);
        ROW(v_1_07072, true); ROW(v_1_0707active, true);
        ROW(v_1_0103Mask, false); ROW(allcontent32Mask, false); ROW(little_tv_32Mask, false);
        ROW(VIDEOCHAT_7Mask, false); ROW(VideoMask, false); ROW(MusicMask, false);
        ROW(v_1_0605Mask, false); ROW(v_1_0501Mask2, false); ROW(v_1_0805Mask, false);
        ROW(v_1_0904Mask, false); ROW(v_1_0903Mask, false); ROW(v_1_0610Mask1, false);
        ROW(v_1_0308Mask1, false); ROW(v_1_0308Mask2, false); ROW(v_1_0501Mask1, false);
        ROW(v_1_0707Mask2, false);
#undef ROW
    }
    void packageHoldsEveryItem() {
        QFETCH(PictureFn, item);
        QFETCH(bool, masked);
        ResourceItems::setFolderForTesting({});
        const auto picture = item();
        QVERIFY2(picture, qPrintable(QStringLiteral("not in ") + fw::resourcesFolder()));
        QVERIFY(picture->width() >= 16 && picture->height() >= 16);
        if (masked) {
            // The icons stand on a transparent ground, and a good part of them is opaque.
            QCOMPARE(qAlpha(picture->pixel(0, 0)), 0);
            int opaque = 0;
            for (int y = 0; y < picture->height(); ++y)
                for (int x = 0; x < picture->width(); ++x) opaque += qAlpha(picture->pixel(x, y)) == 255;
            QVERIFY(opaque > picture->width() * picture->height() / 10);
        }
    }

    void packageHoldsAgreement() {
        ResourceItems::setFolderForTesting({});
        QVERIFY(installagreement().contains(QStringLiteral("Zentavo")));
    }
};

QTEST_MAIN(TestResourceItems)
#include "tst_ResourceItems.moc"
