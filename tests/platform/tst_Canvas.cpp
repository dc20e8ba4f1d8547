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

        // A picture larger than the canvas is clipped, not scaled.
        QImage big = filled(300, 300, Qt::blue);
        QPainter(&big).fillRect(0, 0, 10, 10, Qt::green);
        canvas.setBackdrop(big);
        img = canvas.grab().toImage();
        QCOMPARE(img.pixelColor(5, 5), QColor(Qt::green));
        QCOMPARE(img.pixelColor(50, 50), QColor(Qt::blue));

        // Removed: nothing is drawn.
        canvas.setBackdrop(QImage());
        QVERIFY(canvas.Backdrop().isNull());
        img = canvas.grab().toImage();
        QCOMPARE(img.pixelColor(5, 5), QColor(Qt::white));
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
