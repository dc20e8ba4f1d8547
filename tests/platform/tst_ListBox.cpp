#include "platform/ListBox.h"

#include "support/ListBoxText.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTreeView>
#include <QtTest>

namespace {

// A shown list of `rows` rows "r<row>c<column>" in `columns` columns.
struct Fixture {
    fw::ListBox list{nullptr, 1};
    int changes = 0;

    Fixture(int columns, int rows, const QString& widths = {}) {
        list.setColumnCount(columns);
        list.setColumnWidths(widths);
        list.Change = [this] { ++changes; };
        for (int r = 0; r < rows; ++r) {
            list.AddRow(QStringLiteral("r%1c0").arg(r));
            for (int c = 1; c < columns; ++c) list.setCell(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
        }
        list.resize(600, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
    }

    QWidget* viewport() const { return list.view()->viewport(); }
    // Centre of a cell, in the list's own coordinates.
    QPoint cellCentre(int row, int column) const {
        const QRect r = list.view()->visualRect(list.view()->model()->index(row, column));
        const QHeaderView* h = list.view()->header();
        const QRect cell(h->sectionViewportPosition(column), r.y(), h->sectionSize(column), r.height());
        return viewport()->mapTo(&list, cell.center());
    }
    QImage render() { return list.grab().toImage(); }
};

} // namespace

class tst_ListBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void columnWidthsParsed_data() {
        QTest::addColumn<QString>("widths");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("total");
        QTest::addColumn<QVector<int>>("least");
        QTest::addColumn<QVector<int>>("expected");
        QTest::newRow("channel list stars and a hidden column")
            << "25*,5*,20*,5*,0,5*,5*,30*,5*" << 9 << 1000
            << QVector<int>{} << QVector<int>{250, 50, 200, 50, 0, 50, 50, 300, 50};
        QTest::newRow("episode list pixels, percent and rest")
            << "120,48,20%,*,10%" << 5 << 800 << QVector<int>{} << QVector<int>{120, 48, 160, 392, 80};
        QTest::newRow("no text: equal shares") << "" << 3 << 300 << QVector<int>{} << QVector<int>{100, 100, 100};
        QTest::newRow("missing entries take a share") << "100" << 3 << 300 << QVector<int>{} << QVector<int>{100, 100, 100};
        QTest::newRow("shares fill the rest exactly") << "*,*,*" << 3 << 100 << QVector<int>{} << QVector<int>{33, 34, 33};
        QTest::newRow("pixels beyond the width leave no share")
            << "300,300,*" << 3 << 500 << QVector<int>{} << QVector<int>{300, 300, 0};
        QTest::newRow("blanks and empty entries") << " 50 , ,2*" << 3 << 350 << QVector<int>{} << QVector<int>{50, 100, 200};
        QTest::newRow("unreadable entry counts as a share") << "abc,*" << 2 << 200 << QVector<int>{} << QVector<int>{100, 100};
        QTest::newRow("negative pixels are none") << "-20,*" << 2 << 200 << QVector<int>{} << QVector<int>{0, 200};
        QTest::newRow("extra entries ignored") << "10,20,30" << 2 << 200 << QVector<int>{} << QVector<int>{10, 20};
        // Each column that shows is at least as wide as its least (its heading).
        QTest::newRow("a share makes room for its least")
            << "*,*" << 2 << 100 << QVector<int>{70, 0} << QVector<int>{70, 30};
        QTest::newRow("the other shares divide the rest")
            << "*,*,*" << 3 << 90 << QVector<int>{0, 50, 0} << QVector<int>{20, 50, 20};
        QTest::newRow("leasts beyond the total: wider than the list")
            << "*,*" << 2 << 100 << QVector<int>{80, 60} << QVector<int>{80, 60};
        QTest::newRow("pixels and percent grow to their least")
            << "20,10%" << 2 << 200 << QVector<int>{30, 30} << QVector<int>{30, 30};
        QTest::newRow("a hidden column stays hidden")
            << "0,*" << 2 << 100 << QVector<int>{50, 0} << QVector<int>{0, 100};
    }
    void columnWidthsParsed() {
        QFETCH(QString, widths);
        QFETCH(int, columns);
        QFETCH(int, total);
        QFETCH(QVector<int>, least);
        QFETCH(QVector<int>, expected);
        QCOMPARE(fw::columnWidthsFor(widths, columns, total, least), expected);
    }

    void columnWidthsAppliedAndFollowTheWidth() {
        Fixture f(9, 3, QStringLiteral("25*,5*,20*,5*,0,5*,5*,30*,5*"));
        QCOMPARE(f.list.ColumnWidths(), QStringLiteral("25*,5*,20*,5*,0,5*,5*,30*,5*"));
        for (int pass = 0; pass < 2; ++pass) {
            const int total = f.viewport()->width();
            int sum = 0;
            for (int c = 0; c < 9; ++c) sum += f.list.ColumnWidth(c);
            QCOMPARE(sum, total);
            QCOMPARE(f.list.ColumnWidth(4), 0);
            QVERIFY(f.list.view()->header()->isSectionHidden(4));
            QCOMPARE(f.list.ColumnWidth(0), fw::columnWidthsFor(f.list.ColumnWidths(), 9, total).at(0));
            f.list.resize(900 + 200 * pass, 300);
            QTRY_COMPARE(f.viewport()->width() > total, true);
        }
        // A new text is applied at once.
        f.list.setColumnWidths(QStringLiteral("100,*"));
        QCOMPARE(f.list.ColumnWidth(0), 100);
        int sum = 0;
        for (int c = 0; c < 9; ++c) sum += f.list.ColumnWidth(c);
        QCOMPARE(sum, f.viewport()->width());
        QVERIFY(qAbs(f.list.ColumnWidth(1) - f.list.ColumnWidth(8)) <= 1); // the others share
        QVERIFY(!f.list.view()->header()->isSectionHidden(4));
    }

    // Headings are never cut; held widths stay while the list narrows, and a horizontal
    // scroll bar shows what does not fit.
    void headingsFitAndHeldWidthsScroll() {
        Fixture f(4, 50, QStringLiteral("*,*,*,*"));
        f.list.setHasHeading(true);
        const QStringList headings{"Name", "A rather long heading", "Type", "Another long heading"};
        for (int c = 0; c < 4; ++c) f.list.setHeading(c, headings.at(c));
        const QHeaderView* h = f.list.view()->header();
        f.list.resize(200, 300);
        QTRY_VERIFY(f.viewport()->width() < 200);
        for (int c = 0; c < 4; ++c) QVERIFY2(f.list.ColumnWidth(c) >= h->sectionSizeHint(c), qPrintable(headings.at(c)));
        QTRY_VERIFY(f.list.view()->horizontalScrollBar()->isVisible());

        f.list.resize(1200, 300);
        QTRY_VERIFY(f.viewport()->width() > 1000);
        QTRY_VERIFY(!f.list.view()->horizontalScrollBar()->isVisible());
        QVector<int> wide;
        for (int c = 0; c < 4; ++c) wide << f.list.ColumnWidth(c);
        f.list.setColumnWidthsHeld(true);
        f.list.resize(500, 300);
        QTRY_VERIFY(f.viewport()->width() < 500);
        for (int c = 0; c < 4; ++c) QCOMPARE(f.list.ColumnWidth(c), wide.at(c));
        QTRY_VERIFY(f.list.view()->horizontalScrollBar()->isVisible());
        // Released, the columns follow the list again.
        f.list.setColumnWidthsHeld(false);
        QVERIFY(f.list.ColumnWidth(0) < wide.at(0));
    }

    void cellsTagsAndBold() {
        fw::ListBox list(nullptr, 3);
        QCOMPARE(list.ListCount(), 0);
        QCOMPARE(list.LastIndex(), -1);
        list.AddRow(QStringLiteral("a"));
        list.AddRow(QStringList{QStringLiteral("b0"), QStringLiteral("b1"), QStringLiteral("b2"),
                                QStringLiteral("dropped")});
        QCOMPARE(list.LastIndex(), 1);
        QCOMPARE(list.Cell(0, 0), QStringLiteral("a"));
        QCOMPARE(list.Cell(0, 2), QString());
        QCOMPARE(list.Cell(1, 2), QStringLiteral("b2"));
        QCOMPARE(list.Cell(1, 3), QString()); // no fourth column
        QCOMPARE(list.Cell(5, 0), QString());
        list.setCell(0, 2, QStringLiteral("<b>plain</b>"));
        QCOMPARE(list.Cell(0, 2), QStringLiteral("<b>plain</b>"));
        list.setCell(9, 0, QStringLiteral("nowhere")); // ignored, no crash
        QCOMPARE(list.ListCount(), 2);

        list.setRowTag(0, QStringLiteral("3"));
        list.setRowTag(1, 42);
        QCOMPARE(list.RowTag(0).toString(), QStringLiteral("3"));
        QCOMPARE(list.RowTag(1).toInt(), 42);
        QVERIFY(!list.RowTag(7).isValid());

        QVERIFY(!list.CellBold(0, 0));
        list.setCellBold(0, 0, true);
        QVERIFY(list.CellBold(0, 0));
        QVERIFY(!list.CellBold(0, 1));
        list.setCellBold(0, 0, false);
        QVERIFY(!list.CellBold(0, 0));
        list.setRowBold(1, true);
        for (int c = 0; c < 3; ++c) QVERIFY(list.CellBold(1, c));

        // Inserting moves the rows below, with their cells, tags and bold.
        list.InsertRow(0, QStringLiteral("first"));
        QCOMPARE(list.LastIndex(), 0);
        QCOMPARE(list.ListCount(), 3);
        QCOMPARE(list.Cell(0, 0), QStringLiteral("first"));
        QCOMPARE(list.Cell(1, 2), QStringLiteral("<b>plain</b>"));
        QCOMPARE(list.RowTag(1).toString(), QStringLiteral("3"));
        QVERIFY(list.CellBold(2, 1));
        QVERIFY(!list.RowTag(0).isValid());
        list.InsertRow(99, QStringLiteral("last"));
        QCOMPARE(list.LastIndex(), 3);
        QCOMPARE(list.Cell(3, 0), QStringLiteral("last"));

        list.RemoveRow(1);
        QCOMPARE(list.ListCount(), 3);
        QCOMPARE(list.Cell(1, 0), QStringLiteral("b0"));
        QCOMPARE(list.RowTag(1).toInt(), 42);
        list.RemoveRow(-1);
        list.RemoveRow(3);
        QCOMPARE(list.ListCount(), 3);

        // Fewer columns drop the cells of the columns that went.
        list.setColumnCount(2);
        QCOMPARE(list.ColumnCount(), 2);
        QCOMPARE(list.Cell(1, 2), QString());
        list.setColumnCount(3);
        QCOMPARE(list.Cell(1, 2), QString());
        QCOMPARE(list.Cell(1, 1), QStringLiteral("b1"));

        list.DeleteAllRows();
        QCOMPARE(list.ListCount(), 0);
        QCOMPARE(list.LastIndex(), -1);
        list.AddRow(QStringLiteral("again"));
        QCOMPARE(list.Cell(0, 0), QStringLiteral("again"));
        QVERIFY(!list.CellBold(0, 0));
        QVERIFY(!list.RowTag(0).isValid());
    }

    void headings() {
        Fixture f(3, 5);
        QVERIFY(!f.list.HasHeading());
        QVERIFY(f.list.view()->isHeaderHidden());
        f.list.setHeading(0, QStringLiteral("Name"));
        f.list.setHeading(2, QStringLiteral("Region"));
        f.list.setHeading(3, QStringLiteral("none")); // no such column
        QCOMPARE(f.list.Heading(0), QStringLiteral("Name"));
        QCOMPARE(f.list.Heading(1), QString());
        QCOMPARE(f.list.Heading(3), QString());
        QCOMPARE(f.list.view()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Region"));

        const int rowY = f.cellCentre(0, 0).y();
        f.list.setHasHeading(true);
        QVERIFY(f.list.HasHeading());
        QTRY_VERIFY(f.list.view()->header()->isVisible());
        // The heading pushes the rows down.
        QVERIFY(f.cellCentre(0, 0).y() > rowY);
        // Headings survive a change of the column count.
        f.list.setColumnCount(4);
        QCOMPARE(f.list.Heading(2), QStringLiteral("Region"));
        QCOMPARE(f.list.Heading(3), QString());
    }

    void rowAndColumnFromPoint() {
        Fixture f(3, 40, QStringLiteral("100,*,50"));
        f.list.setHasHeading(true);
        f.list.setDefaultRowHeight(30);
        QTRY_VERIFY(f.list.view()->header()->isVisible());
        QCOMPARE(f.list.RowHeight(), 30);
        QTRY_COMPARE(f.list.view()->visualRect(f.list.view()->model()->index(0, 0)).height(), 30);

        const QPoint c = f.cellCentre(2, 1);
        QCOMPARE(f.list.RowFromXY(c.x(), c.y()), 2);
        QCOMPARE(f.list.ColumnFromXY(c.x(), c.y()), 1);
        const QPoint left = f.cellCentre(3, 0);
        QCOMPARE(f.list.RowFromXY(left.x(), left.y()), 3);
        QCOMPARE(f.list.ColumnFromXY(left.x(), left.y()), 0);
        // One row height further down is the next row.
        QCOMPARE(f.list.RowFromXY(c.x(), c.y() + 30), 3);
        // The heading is no row; points outside the list are none.
        const int headingY = f.list.view()->header()->height() / 2;
        QCOMPARE(f.list.RowFromXY(c.x(), headingY), -1);
        QCOMPARE(f.list.RowFromXY(-5, c.y()), -1);
        QCOMPARE(f.list.RowFromXY(c.x(), 5000), -1);

        // Scrolled: the point finds the row shown there.
        f.list.setScrollPosition(10);
        QCOMPARE(f.list.ScrollPosition(), 10);
        const QPoint top = f.cellCentre(10, 1);
        QCOMPARE(f.list.RowFromXY(top.x(), top.y()), 10);
        QCOMPARE(f.list.RowFromXY(c.x(), c.y()), 12);

        // Below the last row there is no row.
        Fixture few(2, 2);
        const QPoint below = few.cellCentre(1, 0) + QPoint(0, 3 * few.list.RowHeight());
        QCOMPARE(few.list.RowFromXY(below.x(), below.y()), -1);
    }

    void changeOnSelection() {
        Fixture f(2, 5);
        QCOMPARE(f.list.ListIndex(), -1);
        f.list.setListIndex(2);
        QCOMPARE(f.list.ListIndex(), 2);
        QCOMPARE(f.changes, 1);
        f.list.setListIndex(2); // no change, no event
        QCOMPARE(f.changes, 1);

        // The handler sees the new index.
        int seen = -2;
        f.list.Change = [&] { ++f.changes; seen = f.list.ListIndex(); };
        f.list.setListIndex(4);
        QCOMPARE(seen, 4);
        f.list.setListIndex(-1);
        QCOMPARE(seen, -1);
        QCOMPARE(f.changes, 3);
        f.list.setListIndex(3);
        f.list.setListIndex(99); // outside the rows: none selected
        QCOMPARE(f.list.ListIndex(), -1);
        QCOMPARE(f.changes, 5);

        // Keyboard selection by the user.
        f.list.setListIndex(1);
        f.list.view()->setFocus();
        QTest::keyClick(f.list.view(), Qt::Key_Down);
        QCOMPARE(f.list.ListIndex(), 2);
        QCOMPARE(seen, 2);
    }

    void removingRowsMovesTheSelection() {
        Fixture f(1, 5);
        f.list.setListIndex(3);
        const int before = f.changes;
        f.list.RemoveRow(4); // below: nothing changes
        QCOMPARE(f.list.ListIndex(), 3);
        QCOMPARE(f.changes, before);
        f.list.RemoveRow(0); // above: the same row, one index up
        QCOMPARE(f.list.ListIndex(), 2);
        QCOMPARE(f.list.Cell(f.list.ListIndex(), 0), QStringLiteral("r3c0"));
        QCOMPARE(f.changes, before + 1);
        f.list.InsertRow(0, QStringLiteral("new"));
        QCOMPARE(f.list.ListIndex(), 3);
        QCOMPARE(f.changes, before + 2);

        // Removing the selected row leaves none selected; selecting the same index
        // again then raises Change.
        f.list.setListIndex(1);
        QCOMPARE(f.changes, before + 3);
        const QString following = f.list.Cell(2, 0);
        f.list.RemoveRow(1);
        QCOMPARE(f.list.ListIndex(), -1);
        QCOMPARE(f.changes, before + 4);
        f.list.setListIndex(1);
        QCOMPARE(f.list.ListIndex(), 1);
        QCOMPARE(f.list.Cell(1, 0), following);
        QCOMPARE(f.changes, before + 5);
    }

    void deleteAllRows() {
        Fixture f(2, 5);
        f.list.DeleteAllRows(); // nothing selected: no Change
        QCOMPARE(f.changes, 0);
        QCOMPARE(f.list.ListCount(), 0);
        f.list.AddRow(QStringLiteral("x"));
        f.list.AddRow(QStringLiteral("y"));
        f.list.setListIndex(1);
        int seenCount = -1;
        f.list.Change = [&] { ++f.changes; seenCount = f.list.ListCount(); };
        f.list.DeleteAllRows();
        QCOMPARE(f.list.ListIndex(), -1);
        QCOMPARE(seenCount, 0); // raised after the rows are gone
        QCOMPARE(f.list.ListCount(), 0);
        QCOMPARE(f.list.RowFromXY(10, 10), -1);
        // The list fills again and paints.
        f.list.AddRow(QStringLiteral("z"));
        f.list.setListIndex(0);
        QCOMPARE(f.list.ListIndex(), 0);
        QVERIFY(!f.render().isNull());
    }

    void paintHooksGetTheirCells() {
        Fixture f(5, 4, QStringLiteral("120,48,20%,*,0"));
        f.list.setDefaultRowHeight(40);
        QSet<QPair<int, int>> background, text;
        QSize cellSize;
        f.list.CellBackgroundPaint = [&](QPainter& g, const QSize& cell, int row, int column) {
            background.insert({row, column});
            if (row == 1 && column == 2) {
                cellSize = cell;
                g.fillRect(QRect(QPoint(0, 0), cell), QColor(255, 0, 0));
                return true;
            }
            if (row == 2 && column == 1) return true; // handled, painted nothing
            return false;
        };
        int textX = -1, textY = -1;
        f.list.CellTextPaint = [&](QPainter& g, const QSize&, int row, int column, int x, int y) {
            text.insert({row, column});
            if (row == 1 && column == 2) {
                textX = x;
                textY = y;
                g.setPen(QColor(0, 0, 255)); // the list draws the text in this colour
                return false;
            }
            return row == 3; // row 3: handler draws (nothing), so no text
        };
        f.list.setListIndex(2);
        const QImage img = f.render();

        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                QVERIFY2(background.contains({r, c}), qPrintable(QStringLiteral("bg %1,%2").arg(r).arg(c)));
                QVERIFY(text.contains({r, c}));
            }
            QVERIFY(!background.contains({r, 4})); // the hidden column is not painted
        }
        QCOMPARE(cellSize, QSize(f.list.ColumnWidth(2), 40));
        QVERIFY(textX >= 0 && textX < 10);
        QVERIFY(textY > 0 && textY < 40);

        // The red cell, with its text drawn in the handler's blue.
        const QPoint red = f.cellCentre(1, 2);
        const QRect redCell(red - QPoint(cellSize.width() / 2, cellSize.height() / 2), cellSize);
        QCOMPARE(img.pixelColor(redCell.topLeft() + QPoint(1, 1)), QColor(255, 0, 0));
        bool blue = false;
        for (int x = redCell.left(); x < redCell.right() && !blue; ++x)
            for (int y = redCell.top(); y < redCell.bottom() && !blue; ++y) {
                const QColor px = img.pixelColor(x, y);
                blue = px.blue() > 150 && px.red() < 100;
            }
        QVERIFY(blue);

        // The selected row is highlighted, except where the handler painted the background.
        const QColor highlight = f.list.view()->palette().color(QPalette::Inactive, QPalette::Highlight);
        const QColor base = f.list.view()->palette().color(QPalette::Base);
        QVERIFY(highlight != base);
        const QPoint selText = f.cellCentre(2, 3) + QPoint(f.list.ColumnWidth(3) / 2 - 2, 0);
        const QColor selPx = img.pixelColor(selText);
        QVERIFY(selPx == highlight ||
                selPx == f.list.view()->palette().color(QPalette::Active, QPalette::Highlight));
        QCOMPARE(img.pixelColor(f.cellCentre(2, 1)), base);

        // Text drawn by the list shows dark pixels; row 3's handler drew it itself (nothing).
        auto hasInk = [&](int row, int column) {
            const QPoint centre = f.cellCentre(row, column);
            const int w = f.list.ColumnWidth(column);
            for (int x = centre.x() - w / 2 + 1; x < centre.x() + w / 2 - 1; ++x)
                for (int y = centre.y() - 10; y < centre.y() + 10; ++y)
                    if (img.pixelColor(x, y).lightness() < 128) return true;
            return false;
        };
        QVERIFY(hasInk(0, 3));
        QVERIFY(!hasInk(3, 3));
    }

    void boldCellsPaintBold() {
        Fixture f(1, 2, QStringLiteral("*"));
        QList<bool> bold;
        f.list.CellTextPaint = [&](QPainter& g, const QSize&, int, int, int, int) {
            bold.append(g.font().bold());
            return false;
        };
        f.list.setCellBold(1, 0, true);
        f.render();
        QCOMPARE(bold, (QList<bool>{false, true}));
    }

    void clickHook_data() {
        QTest::addColumn<bool>("handled");
        QTest::addColumn<int>("expectedIndex");
        QTest::newRow("not handled: the list selects") << false << 2;
        QTest::newRow("handled: no selection") << true << -1;
    }
    void clickHook() {
        QFETCH(bool, handled);
        QFETCH(int, expectedIndex);
        Fixture f(3, 5, QStringLiteral("100,80,*"));
        f.list.setHasHeading(true);
        f.list.setDefaultRowHeight(50);
        QTRY_VERIFY(f.list.view()->header()->isVisible());
        QTRY_COMPARE(f.list.view()->visualRect(f.list.view()->model()->index(0, 0)).height(), 50);
        int row = -1, column = -1, x = -1, y = -1, calls = 0;
        f.list.CellClick = [&](int r, int c, int cx, int cy) {
            ++calls;
            row = r, column = c, x = cx, y = cy;
            return handled;
        };
        const QPoint at = f.viewport()->mapFrom(&f.list, f.cellCentre(2, 1)) + QPoint(-30, 10);
        QTest::mouseClick(f.viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(calls, 1);
        QCOMPARE(row, 2);
        QCOMPARE(column, 1);
        // Within the cell: column 1 starts at 100, row 2 at two row heights.
        const QHeaderView* h = f.list.view()->header();
        QCOMPARE(h->sectionViewportPosition(1), 100);
        QCOMPARE(x, at.x() - 100);
        QCOMPARE(y, at.y() - 2 * 50);
        QVERIFY(x > 0 && x < 80 && y > 0 && y < 50);
        QCOMPARE(f.list.ListIndex(), expectedIndex);
        QCOMPARE(f.changes, expectedIndex >= 0 ? 1 : 0);
    }

    void clickHookSelectingItself() {
        // A handler that selects the row and returns false: one Change only.
        Fixture f(2, 5);
        f.list.CellClick = [&](int r, int, int, int) {
            f.list.setListIndex(r);
            return false;
        };
        QTest::mouseClick(f.viewport(), Qt::LeftButton, {}, f.viewport()->mapFrom(&f.list, f.cellCentre(3, 0)));
        QCOMPARE(f.list.ListIndex(), 3);
        QCOMPARE(f.changes, 1);
        // A handler that empties the list.
        f.list.CellClick = [&](int, int, int, int) {
            f.list.DeleteAllRows();
            return false;
        };
        QTest::mouseClick(f.viewport(), Qt::LeftButton, {}, f.viewport()->mapFrom(&f.list, f.cellCentre(1, 0)));
        QCOMPARE(f.list.ListCount(), 0);
        QCOMPARE(f.list.ListIndex(), -1);
    }

    void scrollPosition() {
        Fixture f(1, 200);
        QCOMPARE(f.list.ScrollPosition(), 0);
        f.list.setScrollPosition(50);
        QCOMPARE(f.list.ScrollPosition(), 50);
        f.list.setScrollPosition(100000); // as far as it goes
        QVERIFY(f.list.ScrollPosition() > 150);
        f.list.setScrollPosition(0);
        QCOMPARE(f.list.ScrollPosition(), 0);
    }

    void appendedRowsReachTheViewInBatches() {
        Fixture f(3, 0);
        QAbstractItemModel* model = f.list.view()->model();
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        for (int r = 0; r < 5000; ++r) {
            f.list.AddRow(QStringList{QStringLiteral("r%1").arg(r), QStringLiteral("b")});
            f.list.setRowTag(r, r);
            f.list.setCell(r, 2, QStringLiteral("c%1").arg(r));
            f.list.setCellBold(r, 0, true);
        }
        // The list answers for every row at once; the view hears of them in few batches.
        QCOMPARE(f.list.ListCount(), 5000);
        QCOMPARE(f.list.LastIndex(), 4999);
        QCOMPARE(f.list.Cell(4999, 2), QStringLiteral("c4999"));
        QCOMPARE(f.list.RowTag(4999).toInt(), 4999);
        QVERIFY(f.list.CellBold(4999, 0));
        QTRY_COMPARE(model->rowCount(), 5000);
        QVERIFY2(inserted.count() <= 3, qPrintable(QString::number(inserted.count())));
        // Inserting among them and selecting one see every row.
        f.list.InsertRow(0, QStringLiteral("first"));
        QCOMPARE(model->rowCount(), 5001);
        f.list.AddRow(QStringLiteral("last"));
        f.list.setListIndex(5001);
        QCOMPARE(f.list.ListIndex(), 5001);
        QCOMPARE(model->rowCount(), 5002);
        QCOMPARE(f.changes, 1);
    }

    // A paint of a part of the list (a control beside it that moves) leaves the rows
    // to their batch; a paint of the whole list shows them all.
    void onlyAWholePaintShowsPendingRows() {
        Fixture f(2, 100);
        QAbstractItemModel* model = f.list.view()->model();
        QTRY_COMPARE(model->rowCount(), 100);
        for (int r = 0; r < 50; ++r) f.list.AddRow(QStringLiteral("more%1").arg(r));
        f.list.repaint(QRect(0, 0, 20, 20));
        QCOMPARE(model->rowCount(), 100);
        f.list.repaint();
        QCOMPARE(model->rowCount(), 150);
    }

    // A column that fits its texts is as wide as the widest, from its own texts or a
    // source's, bold where the cell is, painted whole; it takes no more than its most,
    // narrows again when the rows go, and follows the font. Its neighbours give way.
    void fittedColumnsShowTheirTextsWhole() {
        struct Source : fw::RowSource {
            QString text(int key, int column) const override {
                return column == 1 ? (key == 1 ? QStringLiteral("Portuguese") : QStringLiteral("TV")) : QStringLiteral("other");
            }
        };
        Fixture f(3, 0, QStringLiteral("10*,1*,10*"));
        f.list.resize(400, 300);
        QTRY_VERIFY(f.viewport()->width() < 400);
        const int share = f.list.ColumnWidth(1);
        f.list.setColumnFitsTexts(1, 50);
        QCOMPARE(f.list.ColumnWidth(1), share); // no rows: the share
        const auto source = std::make_shared<Source>();
        f.list.AddRow(source, 0);
        f.list.AddRow(source, 1);
        const QFontMetrics fm(f.list.font());
        const int wide = fm.horizontalAdvance(QStringLiteral("Portuguese"));
        QVERIFY(f.list.ColumnWidth(1) > wide);
        QCOMPARE(testsupport::paintedCells(&f.list, 1).at(1), QStringLiteral("Portuguese"));
        int sum = 0;
        for (int c = 0; c < 3; ++c) sum += f.list.ColumnWidth(c);
        QCOMPARE(sum, f.viewport()->width()); // the others gave way

        // A longer text set later, one on two lines (painted as one), and bold.
        const QString later = QStringLiteral("Somewhat longer\nvalue");
        f.list.AddRow(QStringList{QStringLiteral("a"), later});
        QCOMPARE(testsupport::paintedCells(&f.list, 2).at(1), QStringLiteral("Somewhat longer value"));
        const int plain = f.list.ColumnWidth(1);
        f.list.setCellBold(2, 1, true);
        QVERIFY(f.list.ColumnWidth(1) > plain);
        QCOMPARE(testsupport::paintedCells(&f.list, 2).at(1), QStringLiteral("Somewhat longer value"));

        // At most half the list: a very long text is cut there.
        const QString endless = QStringLiteral("word ").repeated(60);
        f.list.setCell(0, 1, endless);
        QCOMPARE(f.list.ColumnWidth(1), f.viewport()->width() / 2);
        QVERIFY(testsupport::paintedCells(&f.list, 0).at(1) != endless.trimmed());

        // The rows gone, the share again; a larger font, wider texts.
        f.list.DeleteAllRows();
        QCOMPARE(f.list.ColumnWidth(1), share);
        f.list.AddRow(source, 1);
        const int small = f.list.ColumnWidth(1);
        QFont large = f.list.font();
        large.setPointSize(large.pointSize() * 2);
        f.list.setFont(large);
        QVERIFY(f.list.ColumnWidth(1) >= QFontMetrics(large).horizontalAdvance(QStringLiteral("Portuguese")));
        QVERIFY(f.list.ColumnWidth(1) > small);
        f.list.setColumnFitsTexts(1, 0);
        QVERIFY(f.list.ColumnWidth(1) < small);
    }

    // A list shows the same whatever it painted before: a list that was painted at
    // other column widths, in another font, or with a row's texts from its source,
    // paints as a list made afresh at the widths, in the font and with the texts it has
    // now.
    void paintsAsAFreshList_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("column narrowed") << "narrow";
        QTest::newRow("column widened") << "widen";
        QTest::newRow("8 pt to 40 pt") << "font";
        QTest::newRow("a source row's cell set") << "cell";
    }
    void paintsAsAFreshList() {
        QFETCH(QString, change);
        const QString longText = QStringLiteral("The quick brown fox jumps over the lazy dog");
        struct Source : fw::RowSource {
            QString text(int key, int column) const override {
                return column == 0 ? QStringLiteral("The quick brown fox jumps over the lazy dog")
                                   : QStringLiteral("source %1").arg(key);
            }
        };
        const auto source = std::make_shared<Source>();
        QFont small = QApplication::font(), large = small;
        small.setPointSize(8);
        large.setPointSize(40);
        // The state the change goes from and the one it goes to: the column widths, the
        // font, and whether row 0's second cell is set.
        QString before = QStringLiteral("400,*"), after = before;
        QFont fontAfter = small;
        if (change == "narrow") after = QStringLiteral("120,*");
        if (change == "widen") before = QStringLiteral("120,*");
        if (change == "font") fontAfter = large;
        const bool cellSet = change == "cell";

        auto show = [](fw::ListBox& list, const QString& widths, const QFont& font) {
            list.setFont(font);
            list.setColumnWidths(widths);
            list.resize(700, 300);
            list.show();
            return QTest::qWaitForWindowExposed(&list);
        };
        fw::ListBox changed(nullptr, 2);
        changed.AddRow(source, 0);
        changed.AddRow(source, 1);
        QVERIFY(show(changed, before, small));
        const QStringList first = testsupport::paintedCells(&changed, 0);
        changed.setColumnWidths(after);
        changed.setFont(fontAfter);
        if (cellSet) changed.setCell(0, 1, QStringLiteral("own"));

        fw::ListBox fresh(nullptr, 2);
        if (cellSet) fresh.AddRow(QStringList{longText, QStringLiteral("own")});
        else fresh.AddRow(source, 0);
        fresh.AddRow(source, 1);
        QVERIFY(show(fresh, after, fontAfter));
        QTRY_COMPARE(changed.ColumnWidth(0), fresh.ColumnWidth(0));
        QCOMPARE(changed.RowHeight(), fresh.RowHeight());

        const QStringList painted = testsupport::paintedCells(&changed, 0);
        QCOMPARE(painted, testsupport::paintedCells(&fresh, 0));
        QCOMPARE(testsupport::paintedCells(&changed, 1), testsupport::paintedCells(&fresh, 1));
        if (change == "cell") {
            QCOMPARE(painted, (QStringList{first.at(0), QStringLiteral("own")}));
            QCOMPARE(changed.Cell(0, 1), QStringLiteral("own"));
            QCOMPARE(changed.Cell(0, 0), longText); // the row keeps the source's other texts
            QCOMPARE(changed.Cell(1, 1), QStringLiteral("source 1"));
        } else {
            // The change shows: one of the two states cuts the text, the other does not.
            QVERIFY(painted.at(0) != first.at(0));
            QVERIFY((painted.at(0) == longText) != (first.at(0) == longText));
        }
        QCOMPARE(changed.view()->viewport()->grab().toImage(), fresh.view()->viewport()->grab().toImage());
    }

    void aChangedCellRepaintsOnlyItself() {
        Fixture f(4, 10, QStringLiteral("100,100,100,100"));
        QTest::qWait(50);
        struct PaintLog : QObject {
            QRegion painted;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
                return false;
            }
        } log;
        f.viewport()->installEventFilter(&log);
        f.list.setCell(2, 1, QStringLiteral("changed"));
        f.list.setCellBold(3, 2, true);
        QTRY_VERIFY(!log.painted.isEmpty());
        const QTreeView* v = f.list.view();
        const QRect cell21 = v->visualRect(v->model()->index(2, 1));
        const QRect cell32 = v->visualRect(v->model()->index(3, 2));
        QVERIFY(log.painted.boundingRect().height() <= cell21.height() * 2);
        QVERIFY(log.painted.contains(cell21.center()));
        QVERIFY(log.painted.contains(cell32.center()));
        QVERIFY(!log.painted.contains(v->visualRect(v->model()->index(0, 0)).center()));
        f.viewport()->removeEventFilter(&log);
    }
};

QTEST_MAIN(tst_ListBox)
#include "tst_ListBox.moc"
