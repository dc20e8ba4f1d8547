// Timing of the list box at channel-list size: 20,000 rows of nine columns filled the
// way the channel list fills them (row from column 0, tag, eight more cells, bold on
// column 0 of every other row) into a shown list, then the first paint, a scroll to
// the end, selection changes and the removal of every row. Not a test: nothing is
// asserted.
//
//   QT_QPA_PLATFORM=offscreen bench_listbox [rows]

#include "platform/ListBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeView>

#include <cstdio>
#include <cstdlib>

namespace {

void report(const char* what, qint64 ns, int count, const char* unit = "row") {
    std::printf("%-40s %9.1f ms total %8.2f us/%s\n", what, double(ns) / 1e6, double(ns) / 1e3 / count, unit);
}

void fill(fw::ListBox& list, int rows) {
    for (int j = 0; j < rows; ++j) {
        list.AddRow(QStringLiteral("Channel name %1").arg(j));
        const int row = list.LastIndex();
        list.setRowTag(row, QString::number(j));
        list.setCell(row, 1, QStringLiteral("TV"));
        list.setCell(row, 2, QStringLiteral("News"));
        list.setCell(row, 3, QStringLiteral("English"));
        list.setCell(row, 4, QStringLiteral("%1").arg(j % 1000, 6, 10, QLatin1Char('0')));
        if (j % 2 == 0) list.setCellBold(row, 0, true);
        list.setCell(row, 5, QStringLiteral("4.5"));
        list.setCell(row, 6, QStringLiteral("0"));
        list.setCell(row, 7, QStringLiteral("A channel description that is a little longer"));
        if (j % 10 == 0) list.setCell(row, 8, QStringLiteral("Yes"));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 20000;

    fw::ListBox list(nullptr, 9);
    list.setColumnWidths(QStringLiteral("25*,5*,20*,5*,0,5*,5*,30*,5*"));
    list.setColumnsResizable(true);
    list.setHasHeading(true);
    int changes = 0;
    list.Change = [&] { ++changes; };
    list.resize(1000, 500);
    list.show();
    QApplication::processEvents();

    for (int round = 0; round < 3; ++round) {
        std::printf("round %d, %d rows\n", round + 1, rows);
        QElapsedTimer t;
        t.start();
        fill(list, rows);
        report("fill (AddRow + 8 cells + tag + bold)", t.nsecsElapsed(), rows);

        t.restart();
        QApplication::processEvents();
        list.grab();
        report("first paint after the fill", t.nsecsElapsed(), rows);

        t.restart();
        list.setScrollPosition(rows - 1);
        list.grab();
        report("scroll to the end and paint", t.nsecsElapsed(), rows);

        t.restart();
        for (int i = 0; i < 1000; ++i) list.setListIndex((i * 7919) % rows);
        report("1000 selections by ListIndex", t.nsecsElapsed(), 1000, "selection");

        t.restart();
        list.DeleteAllRows();
        QApplication::processEvents();
        report("DeleteAllRows", t.nsecsElapsed(), rows);
    }

    // Appending one by one into a list that is not shown.
    fw::ListBox hidden(nullptr, 9);
    QElapsedTimer t;
    t.start();
    fill(hidden, rows);
    report("fill of a hidden list", t.nsecsElapsed(), rows);
    std::printf("(%d Change events)\n", changes);
    return 0;
}
