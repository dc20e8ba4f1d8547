#include "platform/SegmentedControl.h"

#include <QtTest>

namespace {

// The letter bar's 28 segments of 28 pixels: "A" to "Z", "#", "All".
struct LetterBar {
    fw::SegmentedControl bar;
    QList<int> actions;

    LetterBar() {
        for (char c = 'A'; c <= 'Z'; ++c) bar.addSegment(QString(QLatin1Char(c)), 28);
        bar.addSegment(QStringLiteral("#"), 28);
        bar.addSegment(QStringLiteral("All"), 28);
        bar.Action = [this](int index) { actions.append(index); };
        bar.resize(bar.sizeHint());
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
    }
    void click(int index) { QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.segmentRect(index).center()); }
};

} // namespace

class tst_SegmentedControl : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void segmentsAndGeometry() {
        LetterBar f;
        QCOMPARE(f.bar.segmentCount(), 28);
        QCOMPARE(f.bar.caption(0), QStringLiteral("A"));
        QCOMPARE(f.bar.caption(26), QStringLiteral("#"));
        QCOMPARE(f.bar.caption(27), QStringLiteral("All"));
        QCOMPARE(f.bar.caption(28), QString());
        QCOMPARE(f.bar.sizeHint().width(), 28 * 28);
        QCOMPARE(f.bar.segmentRect(3), QRect(3 * 28, 0, 28, f.bar.height()));
        QCOMPARE(f.bar.segmentAt(QPoint(27, 2)), 0);
        QCOMPARE(f.bar.segmentAt(QPoint(28, 2)), 1);
        QCOMPARE(f.bar.segmentAt(QPoint(28 * 28, 2)), -1);
        f.bar.setCaption(1, QStringLiteral("B&"));
        QCOMPARE(f.bar.caption(1), QStringLiteral("B&"));
    }

    void clickSelectsAndRaisesAction_data() {
        QTest::addColumn<int>("segment");
        QTest::newRow("first letter") << 0;
        QTest::newRow("Z") << 25;
        QTest::newRow("#") << 26;
        QTest::newRow("All") << 27;
    }
    void clickSelectsAndRaisesAction() {
        QFETCH(int, segment);
        LetterBar f;
        QCOMPARE(f.bar.selectedIndex(), -1); // none marked at first
        int selectedInAction = -2;
        f.bar.Action = [&](int index) {
            f.actions.append(index);
            selectedInAction = f.bar.selectedIndex();
        };
        f.click(segment);
        QCOMPARE(f.actions, QList<int>{segment});
        QCOMPARE(selectedInAction, segment);
        QCOMPARE(f.bar.selectedIndex(), segment);
        // Clicking the selected segment again raises Action again.
        f.click(segment);
        QCOMPARE(f.actions, (QList<int>{segment, segment}));
    }

    void singleSelection() {
        LetterBar f;
        f.click(2);
        f.click(5);
        QCOMPARE(f.bar.selectedIndex(), 5);
        QCOMPARE(f.actions, (QList<int>{2, 5}));
        // Selecting in code raises no Action.
        f.bar.setSelectedIndex(7);
        QCOMPARE(f.bar.selectedIndex(), 7);
        f.bar.setSelectedIndex(99);
        QCOMPARE(f.bar.selectedIndex(), -1);
        QCOMPARE(f.actions.size(), 2);
    }

    void pressAndReleaseOnDifferentSegmentsDoNothing() {
        LetterBar f;
        QTest::mousePress(&f.bar, Qt::LeftButton, {}, f.bar.segmentRect(1).center());
        QTest::mouseRelease(&f.bar, Qt::LeftButton, {}, f.bar.segmentRect(4).center());
        QVERIFY(f.actions.isEmpty());
        QCOMPARE(f.bar.selectedIndex(), -1);
        // Hidden and shown again (as the group commands do), it still works.
        f.bar.hide();
        QVERIFY(!f.bar.isVisible());
        f.bar.show();
        f.click(4);
        QCOMPARE(f.actions, QList<int>{4});
    }
};

QTEST_MAIN(tst_SegmentedControl)
#include "tst_SegmentedControl.moc"
