#pragma once
// A list box: rows of text cells in columns, with headings, per-cell bold, a tag per
// row, column widths given as a text ("25*,5*,0,120,20%"), single selection with a
// Change event, and hooks through which the owner paints cells and takes clicks.
// Cell texts are always shown as plain text. A row either holds its texts or takes
// them from a RowSource whenever a cell is painted or read.

#include <QHash>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QTimer;
class QTreeView;

namespace fw {

class ListBoxModel;
class ListBoxView;

// The pixel width of each of `columnCount` columns in `totalWidth` pixels, from a width
// text of comma-separated entries:
//   "120"  pixels;  "20%"  percent of the total;  "3*"  a share (weight 3) of what the
//   pixel and percent columns leave;  "*" or an empty entry  weight 1;  "0"  hidden.
// Columns without an entry take weight 1. Shares are whole pixels and together fill
// the rest exactly; nothing is below 0. A column that is not hidden is at least as wide
// as its entry in `least`: the shares of the others make room for it as far as they can,
// and where they cannot the columns together are wider than the total.
QVector<int> columnWidthsFor(const QString& widths, int columnCount, int totalWidth,
                             const QVector<int>& least = {});

// Where the rows of a long list take their texts from: the cell of column `column` of
// the source's entry `key`. A source does not change what it answers for an entry.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual QString text(int key, int column) const = 0;
};

class ListBox : public QWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr, int columnCount = 1);
    ~ListBox() override;

    // --- Events ------------------------------------------------------------------
    // The selected row changed: by the user, by setting ListIndex, or because rows went.
    std::function<void()> Change;
    // Painting of one cell. `g` is translated so that the cell's top-left corner is
    // (0, 0) and clipped to the cell; `cell` is its size. Returning true means the
    // handler painted the whole background (the list then paints none, not even the
    // selection).
    std::function<bool(QPainter& g, const QSize& cell, int row, int column)> CellBackgroundPaint;
    // Painting of one cell's text at (x, y), the left end of its base line. Returning
    // false lets the list draw the text with g's pen and font as the handler leaves them.
    std::function<bool(QPainter& g, const QSize& cell, int row, int column, int x, int y)>
        CellTextPaint;
    // A mouse press on a cell; x and y within the cell. Returning true ends the list's
    // own handling of the press (no selection by it).
    std::function<bool(int row, int column, int x, int y)> CellClick;

    // --- Columns -----------------------------------------------------------------
    int ColumnCount() const;
    // Cells of columns that go are dropped; new columns start empty.
    void setColumnCount(int count);
    QString ColumnWidths() const { return m_columnWidths; }
    // Applied now and again whenever the list changes width. Each column that shows is
    // at least as wide as its heading; where the columns are wider than the list, a
    // horizontal scroll bar shows the rest.
    void setColumnWidths(const QString& widths);
    // While held, the columns keep the widths they have, however the list's width
    // changes (a list that narrows for a pane beside it); released, they follow it again.
    void setColumnWidthsHeld(bool held);
    bool ColumnWidthsHeld() const { return m_heldWidth >= 0; }
    // The column's current width in pixels (0 when hidden).
    int ColumnWidth(int column) const;
    bool ColumnsResizable() const { return m_columnsResizable; }
    void setColumnsResizable(bool resizable);
    // The column is at least as wide as the widest text its rows hold (bold where the
    // cell is), but grows for it to no more than `mostPercent` percent of the list's
    // width: short values such as a type or a language show whole, whatever the
    // column's share and its heading. It narrows again only when every row goes or the
    // font changes. 0 ends it.
    void setColumnFitsTexts(int column, int mostPercent);
    bool HasHeading() const;
    void setHasHeading(bool hasHeading);
    QString Heading(int column) const;
    void setHeading(int column, const QString& text);

    // --- Rows --------------------------------------------------------------------
    int ListCount() const;
    // Index of the row added or inserted last, -1 before any.
    int LastIndex() const { return m_lastIndex; }
    // Appends a row; texts fill the cells from column 0 (extra texts are dropped).
    void AddRow(const QStringList& texts);
    void AddRow(const QString& text) { AddRow(QStringList{text}); }
    // Appends a row that holds no texts: its cells are source->text(key, column) each
    // time they are painted or read, until setCell gives the row texts of its own.
    void AddRow(const std::shared_ptr<const RowSource>& source, int key);
    // Inserts a row before `row` (appends when row is ListCount or beyond).
    void InsertRow(int row, const QStringList& texts);
    void InsertRow(int row, const QString& text) { InsertRow(row, QStringList{text}); }
    void RemoveRow(int row);
    void DeleteAllRows();

    QString Cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    // Bold applies to the first MaxBoldColumns columns.
    bool CellBold(int row, int column) const;
    void setCellBold(int row, int column, bool bold);
    static constexpr int MaxBoldColumns = 64;
    // Every cell of the row.
    void setRowBold(int row, bool bold);
    QVariant RowTag(int row) const;
    void setRowTag(int row, const QVariant& tag);

    // --- Selection and position ----------------------------------------------------
    // The selected row, -1 when none.
    int ListIndex() const { return m_listIndex; }
    // Selects the row (an index outside the rows selects none); raises Change when the
    // selection changes.
    void setListIndex(int row);
    // Row and column under (x, y) in the list's own coordinates (heading included), -1
    // when there is none.
    int RowFromXY(int x, int y) const;
    int ColumnFromXY(int x, int y) const;
    // Row height in pixels; 0 or less: from the font.
    int DefaultRowHeight() const { return m_defaultRowHeight; }
    void setDefaultRowHeight(int height);
    int RowHeight() const;
    // Index of the top visible row.
    int ScrollPosition() const;
    void setScrollPosition(int row);

    // The view that shows the rows (for layout, focus and tests); it knows every row.
    QTreeView* view() const;

    // Rows appended while the list is already full reach the view in one batch at most
    // this often; a changed cell repaints only itself.
    static constexpr int AnnounceIntervalMs = 50;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ListBoxView;
    friend class ListBoxDelegate;
    bool validRow(int row) const;
    void applyColumnWidths();
    // Widens the fitted columns for the texts of one row or one cell, or of every row.
    void fitRow(int row);
    void fitCell(int row, int column);
    void refitColumns();
    void syncSelection();
    // Lets the view know of the rows appended since the last batch.
    void announceRows() const;
    void scheduleAnnounce();

    ListBoxModel* m_model;
    ListBoxView* m_view;
    QTimer* m_announceTimer = nullptr;
    QTimer* m_releaseTimer = nullptr;
    // Removed rows freed per turn of the event loop.
    static constexpr std::size_t ReleaseBatchRows = 4000;
    QString m_columnWidths;
    // The columns that fit their texts: the most they grow for them (percent of the
    // list, 0: not fitted) and their widest text (margins included) so far.
    struct TextFit {
        int mostPercent = 0;
        int widest = 0;
    };
    QVector<TextFit> m_fits;
    int m_fittedColumns = 0;
    // Widths of texts measured for the fitted columns, plain and bold: many rows share
    // a value.
    QHash<QString, int> m_measured[2];
    int m_heldWidth = -1; // the width the columns were made for while held, else -1
    bool m_columnsResizable = false;
    int m_defaultRowHeight = 0;
    int m_lastIndex = -1;
    int m_listIndex = -1;
    bool m_changingRows = false;
};

} // namespace fw
