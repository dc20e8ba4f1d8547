#include "platform/Canvas.h"
#include "platform/ProgressWheel.h"

#include <QPainter>
#include <QtTest>

namespace {
QImage filled(int w, int h, QColor colour) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(colour);
    return img;
}
} // namespace

class tst_Canvas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void backdropDrawnAtItsSizeFromTheCorner() {
        fw::Canvas canvas;
        canvas.resize(100, 80);
        canvas.setAutoFillBackground(true);
        QPalette pal = canvas.palette();
        pal.setColor(QPalette::Window, Qt::white);
        canvas.setPalette(pal);
        canvas.setBackdrop(filled(40, 30, Qt::red));
        QCOMPARE(canvas.Backdrop().size(), QSize(40, 30));

        QImage img = canvas.grab().toImage();
        QCOMPARE(img.pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(img.pixelColor(39, 29), QColor(Qt::red));
        QCOMPARE(img.pixelColor(40, 10), QColor(Qt::white));
        QCOMPARE(img.pixelColor(10, 30), QColor(Qt::white));

        // Removed: nothing is drawn.
        canvas.setBackdrop(QImage());
        QVERIFY(canvas.Backdrop().isNull());
        img = canvas.grab().toImage();
        QCOMPARE(img.pixelColor(5, 5), QColor(Qt::white));
    }

    // A picture larger than its canvas is scaled down to fit, keeping its aspect
    // ratio, so that all of it shows: each case marks the picture's far corner.
    void largerBackdropScaledToFit_data() {
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("drawn");
        QTest::newRow("icon of twice the size") << QSize(16, 16) << QSize(32, 32) << QSize(16, 16);
        QTest::newRow("wide picture") << QSize(160, 120) << QSize(640, 120) << QSize(160, 30);
        QTest::newRow("tall picture") << QSize(160, 120) << QSize(100, 480) << QSize(25, 120);
        QTest::newRow("wider only") << QSize(100, 80) << QSize(200, 40) << QSize(100, 20);
    }
    void largerBackdropScaledToFit() {
        QFETCH(QSize, canvas);
        QFETCH(QSize, picture);
        QFETCH(QSize, drawn);
        fw::Canvas c;
        c.resize(canvas);
        c.setAutoFillBackground(true);
        QPalette pal = c.palette();
        pal.setColor(QPalette::Window, Qt::white);
        c.setPalette(pal);
        QImage big = filled(picture.width(), picture.height(), Qt::blue);
        // The picture's bottom right quarter is green: it shows only when the whole
        // picture is drawn.
        QPainter(&big).fillRect(picture.width() / 2, picture.height() / 2, picture.width() - picture.width() / 2,
                                picture.height() - picture.height() / 2, Qt::green);
        c.setBackdrop(big);
        QCOMPARE(c.Backdrop().size(), picture); // kept as given
        const QImage img = c.grab().toImage();
        QCOMPARE(img.pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(img.pixelColor(drawn.width() - 1, drawn.height() - 1), QColor(Qt::green));
        if (drawn.width() < canvas.width())
            QCOMPARE(img.pixelColor(drawn.width(), 0), QColor(Qt::white));
        if (drawn.height() < canvas.height())
            QCOMPARE(img.pixelColor(0, drawn.height()), QColor(Qt::white));
    }

    void paintDrawsOverTheBackdrop() {
        fw::Canvas canvas;
        canvas.resize(50, 50);
        canvas.setBackdrop(filled(50, 50, Qt::red));
        int calls = 0;
        canvas.Paint = [&](QPainter& g) {
            ++calls;
            g.fillRect(10, 10, 5, 5, Qt::blue);
        };
        const QImage img = canvas.grab().toImage();
        QVERIFY(calls >= 1);
        QCOMPARE(img.pixelColor(12, 12), QColor(Qt::blue));
        QCOMPARE(img.pixelColor(30, 30), QColor(Qt::red));
    }

    void wheelSpinsWhileVisible() {
        QWidget window;
        auto* wheel = new fw::ProgressWheel(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(wheel->isSpinning());
        wheel->hide();
        QVERIFY(!wheel->isSpinning());
        wheel->show();
        QVERIFY(wheel->isSpinning());
        window.hide(); // hidden with its window
        QVERIFY(!wheel->isSpinning());
        // A wheel whose window was never shown does not spin.
        fw::ProgressWheel lone;
        QVERIFY(!lone.isSpinning());
    }
};

QTEST_MAIN(tst_Canvas)
#include "tst_Canvas.moc"
