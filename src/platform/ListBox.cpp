#include "platform/ListBox.h"

#include "platform/Thread.h"

#include "platform/Text.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QScopedValueRollback>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <vector>

namespace fw {

namespace {

// Room left of and right of a cell's text.
constexpr int kCellMargin = 4;

// A cell's text as one line of plain text.
QString plainLine(QString text) {
    if (text.contains(u'\n') || text.contains(u'\r') || text.contains(u'\t')) {
        for (QChar& ch : text)
            if (ch == u'\n' || ch == u'\r' || ch == u'\t') ch = u' ';
    }
    return text;
}

// Measured texts kept for the fitted columns, at most; then measured afresh.
constexpr qsizetype kMaxMeasuredTexts = 4096;

} // namespace

QVector<int> columnWidthsFor(const QString& widths, int columnCount, int totalWidth,
                             const QVector<int>& least) {
    QVector<int> out(qMax(0, columnCount), 0);
    if (columnCount <= 0) return out;
    const QStringList entries = split(widths, QStringLiteral(","));
    const int total = qMax(0, totalWidth);
    auto leastOf = [&least](int c) { return c < least.size() ? qMax(0, least.at(c)) : 0; };

    QVector<double> weight(columnCount, 0.0); // > 0: a share of the rest
    int fixed = 0;
    for (int c = 0; c < columnCount; ++c) {
        const QString e = c < entries.size() ? entries.at(c).trimmed() : QString();
        bool ok = true;
        if (e.isEmpty() || e == QLatin1String("*")) {
            weight[c] = 1.0;
        } else if (e.endsWith(QLatin1Char('*'))) {
            const double w = e.chopped(1).trimmed().toDouble(&ok);
            weight[c] = ok ? qMax(0.0, w) : 1.0;
        } else if (e.endsWith(QLatin1Char('%'))) {
            const double p = e.chopped(1).trimmed().toDouble(&ok);
            if (ok) out[c] = qMax(0, qRound(total * p / 100.0));
            else weight[c] = 1.0;
        } else {
            const double px = e.toDouble(&ok);
            if (ok) out[c] = qMax(0, qRound(px));
            else weight[c] = 1.0;
        }
        if (out[c] > 0) out[c] = qMax(out[c], leastOf(c));
        fixed += out[c];
    }

    // A share below its column's least becomes that least, and the other shares divide
    // what is left, until every share is at least its least.
    int rest = qMax(0, total - fixed);
    for (bool settled = false; !settled;) {
        settled = true;
        double sum = 0;
        for (double w : weight) sum += w;
        if (sum <= 0) break;
        double running = 0;
        int edge = 0;
        for (int c = 0; c < columnCount; ++c) {
            if (weight[c] <= 0) continue;
            running += weight[c];
            const int next = qRound(rest * running / sum);
            out[c] = next - edge;
            edge = next;
        }
        for (int c = 0; c < columnCount; ++c) {
            if (weight[c] <= 0 || out[c] >= leastOf(c)) continue;
            out[c] = leastOf(c);
            rest = qMax(0, rest - out[c]);
            weight[c] = 0;
            settled = false;
        }
    }
    return out;
}

// --- Model ---------------------------------------------------------------------------

class ListBoxModel : public QAbstractTableModel {
public:
    struct Row {
        QStringList cells;   // the row's own texts, up to the last column set
        QVariant tag;
        quint64 bold = 0;    // one bit per column
        qint32 key = -1;     // its entry in sources[source]; -1: the row holds its texts
        quint32 source = 0;
    };

    explicit ListBoxModel(QObject* parent) : QAbstractTableModel(parent) {}

    // Only the rows announced to the view: appended rows reach it in batches.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : shown;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : columns;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        return text(index.row(), index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        return section >= 0 && section < headings.size() ? headings.at(section) : QString();
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    }

    QString text(int row, int column) const {
        const Row& r = rows[size_t(row)];
        if (r.key >= 0) return sources[r.source]->text(r.key, column);
        return column < r.cells.size() ? r.cells.at(column) : QString();
    }
    bool bold(int row, int column) const {
        return column < ListBox::MaxBoldColumns && (rows[size_t(row)].bold >> column & 1u);
    }
    // The row holds its texts from now on.
    void ownTexts(Row& r) {
        if (r.key < 0) return;
        QStringList cells;
        for (int c = 0; c < columns; ++c) cells << sources[r.source]->text(r.key, c);
        r.cells = std::move(cells);
        r.key = -1;
    }

    // Inserts among the announced rows (every pending row is announced first).
    void insertRow(int at, const QStringList& texts) {
        announce();
        Row r;
        r.cells = texts.mid(0, columns);
        beginInsertRows({}, at, at);
        rows.insert(rows.begin() + at, std::move(r));
        ++shown;
        endInsertRows();
    }
    // Appends a row that the view learns of at the next announce().
    void appendPending(const QStringList& texts) {
        Row r;
        r.cells = texts.mid(0, columns);
        rows.push_back(std::move(r));
    }
    void appendPending(const std::shared_ptr<const RowSource>& source, int key) {
        if (sources.empty() || sources.back() != source) sources.push_back(source);
        Row r;
        r.key = key;
        r.source = quint32(sources.size() - 1);
        rows.push_back(std::move(r));
    }
    bool hasPending() const { return shown < int(rows.size()); }
    // Tells the view of every pending row at once: one insertion, one layout.
    void announce() {
        if (!hasPending()) return;
        beginInsertRows({}, shown, int(rows.size()) - 1);
        shown = int(rows.size());
        endInsertRows();
    }
    void removeRow(int at) {
        announce();
        beginRemoveRows({}, at, at);
        rows.erase(rows.begin() + at);
        --shown;
        endRemoveRows();
    }
    // The old rows are freed a batch at a time later (releaseSome): freeing a long
    // list in one piece would hold up the window.
    void clear() {
        beginResetModel();
        if (!rows.empty()) discarded.push_back(std::move(rows));
        rows = {};
        shown = 0;
        sources.clear();
        endResetModel();
    }
    // Frees up to `count` discarded rows; true while some are left.
    bool releaseSome(std::size_t count) {
        while (count > 0 && !discarded.empty()) {
            std::vector<Row>& pile = discarded.back();
            const std::size_t n = std::min(count, pile.size());
            pile.resize(pile.size() - n);
            count -= n;
            if (pile.empty()) discarded.pop_back();
        }
        return !discarded.empty();
    }
    // A changed cell is repainted alone, and only once the view knows its row.
    void cellsChanged(int row, int firstColumn, int lastColumn) {
        if (row >= shown || lastColumn < firstColumn) return;
        Q_EMIT dataChanged(index(row, firstColumn), index(row, lastColumn), {Qt::DisplayRole});
    }
    void setColumns(int count) {
        if (count == columns) return;
        if (count > columns) {
            beginInsertColumns({}, columns, count - 1);
            columns = count;
            endInsertColumns();
        } else {
            announce();
            beginRemoveColumns({}, count, columns - 1);
            // Rows of a source keep only the columns that stay.
            for (Row& r : rows) ownTexts(r);
            columns = count;
            const quint64 kept = count >= ListBox::MaxBoldColumns ? ~quint64(0) : (quint64(1) << count) - 1;
            for (Row& r : rows) {
                if (r.cells.size() > count) r.cells.erase(r.cells.begin() + count, r.cells.end());
                r.bold &= kept;
            }
            endRemoveColumns();
        }
        headings.resize(count);
    }
    void setHeading(int column, const QString& text) {
        headings[column] = text;
        Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
    }

    std::vector<Row> rows; // every row, the pending ones at the end
    int shown = 0;         // rows the view knows of
    std::vector<std::vector<Row>> discarded; // removed rows not yet freed
    std::vector<std::shared_ptr<const RowSource>> sources; // of the rows, in order of first use
    QStringList headings;
    int columns = 0;
};

// --- View ----------------------------------------------------------------------------

class ListBoxView : public QTreeView {
public:
    explicit ListBoxView(ListBox* owner) : QTreeView(owner), m_owner(owner) {}

    void relayout() { scheduleDelayedItemsLayout(); }
    // True while the rows are being painted: the view's rows must not change then.
    bool painting() const { return m_painting; }

    // The cell's rectangle in viewport coordinates.
    QRect cellRect(const QModelIndex& index) const {
        const QRect row = visualRect(index);
        return QRect(header()->sectionViewportPosition(index.column()), row.y(),
                     header()->sectionSize(index.column()), row.height());
    }

protected:
    // Every cell of the row goes through the owner's paint hooks; the list draws no row
    // decoration of its own.
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override {
        const int row = index.row();
        const bool selected = selectionModel() && selectionModel()->isRowSelected(row, QModelIndex());
        const QRect clip = painter->clipBoundingRect().toAlignedRect();
        const QHeaderView* h = header();
        for (int v = 0; v < h->count(); ++v) {
            const int column = h->logicalIndex(v);
            if (h->isSectionHidden(column)) continue;
            const int width = h->sectionSize(column);
            if (width <= 0) continue;
            const QRect cell(h->sectionViewportPosition(column), option.rect.y(), width,
                             option.rect.height());
            if (!clip.isEmpty() && !clip.intersects(cell)) continue;
            paintCell(painter, cell, row, column, selected);
            if (row >= m_owner->ListCount()) return; // a hook removed rows
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && m_owner->CellClick) {
            const QPoint p = event->position().toPoint();
            const QModelIndex index = indexAt(p);
            if (index.isValid()) {
                const QRect cell = cellRect(index);
                QPointer<ListBoxView> self(this);
                auto hook = m_owner->CellClick;
                const bool handled = hook(index.row(), index.column(), p.x() - cell.x(), p.y() - cell.y());
                if (!self) return;
                if (handled) {
                    event->accept();
                    return;
                }
            }
        }
        QTreeView::mousePressEvent(event);
    }

private:
    void paintCell(QPainter* painter, const QRect& cell, int row, int column, bool selected) const {
        const QSize size = cell.size();
        const bool bold = m_owner->CellBold(row, column);
        const QFont& font = bold ? m_boldFont : m_font;
        const QFontMetrics& fm = bold ? m_boldMetrics : m_metrics;
        const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
        const int x = kCellMargin;
        const int y = (size.height() - fm.height()) / 2 + fm.ascent();

        if (!m_owner->CellBackgroundPaint && !m_owner->CellTextPaint) {
            // The plain list: no hooks, so no painter state to keep for them.
            if (selected) painter->fillRect(cell, palette().brush(group, QPalette::Highlight));
            const QString text = plainLine(m_owner->Cell(row, column));
            if (text.isEmpty()) return;
            painter->setFont(font);
            painter->setPen(palette().color(group, selected ? QPalette::HighlightedText : QPalette::Text));
            drawCellText(*painter, QPoint(cell.x() + x, cell.y() + y), text, bold, qMax(0, size.width() - 2 * x));
            return;
        }

        bool backgroundDone = false;
        if (m_owner->CellBackgroundPaint) {
            painter->save();
            painter->translate(cell.topLeft());
            painter->setClipRect(QRect(QPoint(0, 0), size), Qt::IntersectClip);
            painter->setFont(font);
            painter->setPen(palette().color(group, QPalette::Text));
            backgroundDone = m_owner->CellBackgroundPaint(*painter, size, row, column);
            painter->restore();
        }
        const bool highlight = selected && !backgroundDone;
        if (highlight) painter->fillRect(cell, palette().brush(group, QPalette::Highlight));

        painter->save();
        painter->translate(cell.topLeft());
        painter->setClipRect(QRect(QPoint(0, 0), size), Qt::IntersectClip);
        painter->setFont(font);
        painter->setPen(palette().color(group, highlight ? QPalette::HighlightedText : QPalette::Text));
        bool textDone = false;
        if (m_owner->CellTextPaint) textDone = m_owner->CellTextPaint(*painter, size, row, column, x, y);
        if (!textDone) {
            const QString text = plainLine(m_owner->Cell(row, column));
            if (!text.isEmpty()) drawCellText(*painter, QPoint(x, y), text, bold, qMax(0, size.width() - 2 * x));
        }
        painter->restore();
    }

    // A cell's text at `baseline`, cut with "…" to `room` pixels, in the painter's font
    // (the list's, bold or not).
    void drawCellText(QPainter& g, QPoint baseline, const QString& text, bool bold, int room) const {
        const QFontMetrics& fm = bold ? m_boldMetrics : m_metrics;
        g.drawStaticText(QPoint(baseline.x(), baseline.y() - fm.ascent()), laidOut(text, bold, room));
    }

    // Laying a text out is most of what a cell costs to paint, and the same texts come
    // back at every paint (many cells share one): the laid-out texts of recent paints are
    // kept, so long as the font stays.
    struct TextKey {
        QString text;
        int room;
        bool bold;
        bool operator==(const TextKey& o) const { return room == o.room && bold == o.bold && text == o.text; }
    };
    friend size_t qHash(const TextKey& k, size_t seed = 0) { return qHashMulti(seed, k.text, k.room, k.bold); }
    static constexpr qsizetype MaxLaidOutTexts = 4096;
    const QStaticText& laidOut(const QString& text, bool bold, int room) const {
        TextKey key{text, room, bold};
        const auto found = m_laidOut.constFind(key);
        if (found != m_laidOut.constEnd()) return *found;
        if (m_laidOut.size() >= MaxLaidOutTexts) m_laidOut.clear();
        const QFontMetrics& fm = bold ? m_boldMetrics : m_metrics;
        QStaticText laid(fm.horizontalAdvance(text) <= room ? text : fm.elidedText(text, Qt::ElideRight, room));
        laid.setTextFormat(Qt::PlainText);
        laid.prepare(QTransform(), bold ? m_boldFont : m_font);
        return *m_laidOut.insert(std::move(key), std::move(laid));
    }

    // The fonts of a paint, made once for all its cells.
    void paintEvent(QPaintEvent* event) override {
        if (font() != m_font) m_laidOut.clear();
        m_font = font();
        m_boldFont = m_font;
        m_boldFont.setBold(true);
        m_metrics = QFontMetrics(m_font);
        m_boldMetrics = QFontMetrics(m_boldFont);
        const QScopedValueRollback<bool> painting(m_painting, true);
        // A paint hook may reach a switch point (a picture read as blocking work); a run
        // that painted on its own stack must not give control away before the paint has
        // ended, or the next paint would meet this one's painter still open.
        const SwitchHold hold;
        QTreeView::paintEvent(event);
    }

    bool m_painting = false;
    QFont m_font, m_boldFont;
    QFontMetrics m_metrics{QFont()}, m_boldMetrics{QFont()};
    mutable QHash<TextKey, QStaticText> m_laidOut;
    ListBox* m_owner;
};

class ListBoxDelegate : public QStyledItemDelegate {
public:
    ListBoxDelegate(ListBox* owner) : QStyledItemDelegate(owner), m_owner(owner) {}
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return QSize(1, m_owner->RowHeight());
    }

private:
    ListBox* m_owner;
};

// --- ListBox -------------------------------------------------------------------------

ListBox::ListBox(QWidget* parent, int columnCount)
    : QWidget(parent), m_model(new ListBoxModel(this)), m_view(new ListBoxView(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFocusProxy(m_view);

    m_model->setColumns(qMax(1, columnCount));
    m_view->setItemDelegate(new ListBoxDelegate(this));
    m_view->setModel(m_model);
    m_view->setRootIsDecorated(false);
    m_view->setItemsExpandable(false);
    m_view->setIndentation(0);
    m_view->setUniformRowHeights(true);
    m_view->setAllColumnsShowFocus(true);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setHeaderHidden(true);
    QHeaderView* h = m_view->header();
    h->setStretchLastSection(false);
    h->setSectionsMovable(false);
    h->setMinimumSectionSize(0);
    h->setSectionResizeMode(QHeaderView::Fixed);
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_view->viewport()->installEventFilter(this);

    m_announceTimer = new QTimer(this);
    m_announceTimer->setSingleShot(true);
    connect(m_announceTimer, &QTimer::timeout, this, [this] { announceRows(); });
    m_releaseTimer = new QTimer(this);
    m_releaseTimer->setInterval(0);
    connect(m_releaseTimer, &QTimer::timeout, this, [this] {
        if (!m_model->releaseSome(ReleaseBatchRows)) m_releaseTimer->stop();
    });

    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_changingRows) syncSelection();
    });
}

ListBox::~ListBox() {
    // No events while the children go; the view goes before the model it shows.
    Change = nullptr;
    CellBackgroundPaint = nullptr;
    CellTextPaint = nullptr;
    CellClick = nullptr;
    disconnect(m_view->selectionModel(), nullptr, this, nullptr);
    m_view->viewport()->removeEventFilter(this);
    delete m_view;
    m_view = nullptr;
}

QTreeView* ListBox::view() const {
    announceRows();
    return m_view;
}

void ListBox::announceRows() const {
    // A paint hook that asks for a row (the one under the pointer) must not add rows
    // to the view in the middle of its paint; the pending ones are not painted yet.
    if (!m_model->hasPending() || m_view->painting()) return;
    m_announceTimer->stop();
    m_model->announce();
}

void ListBox::scheduleAnnounce() {
    if (m_announceTimer->isActive()) return;
    // Until the rows fill the view they show at the next turn of the event loop; after
    // that new rows are below the visible ones, and a batch now and then keeps the
    // scroll bar right without laying out and repainting the list at every turn.
    const int visibleRows = m_view->viewport()->height() / qMax(1, RowHeight()) + 1;
    m_announceTimer->start(m_model->shown <= visibleRows ? 0 : AnnounceIntervalMs);
}

bool ListBox::validRow(int row) const { return row >= 0 && row < ListCount(); }

int ListBox::ColumnCount() const { return m_model->columns; }

void ListBox::setColumnCount(int count) {
    m_model->setColumns(qMax(1, count));
    if (m_fits.size() > ColumnCount()) {
        m_fits.resize(ColumnCount());
        m_fittedColumns = 0;
        for (const TextFit& fit : m_fits) m_fittedColumns += fit.mostPercent > 0;
    }
    applyColumnWidths();
}

void ListBox::setColumnWidths(const QString& widths) {
    m_columnWidths = widths;
    applyColumnWidths();
}

int ListBox::ColumnWidth(int column) const {
    const QHeaderView* h = m_view->header();
    if (column < 0 || column >= ColumnCount() || h->isSectionHidden(column)) return 0;
    return h->sectionSize(column);
}

void ListBox::setColumnsResizable(bool resizable) {
    m_columnsResizable = resizable;
    m_view->header()->setSectionResizeMode(resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void ListBox::setColumnFitsTexts(int column, int mostPercent) {
    if (column < 0 || column >= ColumnCount()) return;
    if (m_fits.size() <= column) m_fits.resize(column + 1);
    const bool was = m_fits[column].mostPercent > 0;
    m_fits[column].mostPercent = qBound(0, mostPercent, 100);
    m_fittedColumns += int(m_fits[column].mostPercent > 0) - int(was);
    refitColumns();
}

void ListBox::fitCell(int row, int column) {
    if (column >= m_fits.size() || m_fits[column].mostPercent <= 0) return;
    const QString text = plainLine(m_model->text(row, column));
    if (text.isEmpty()) return;
    const bool bold = m_model->bold(row, column);
    QHash<QString, int>& measured = m_measured[bold];
    auto found = measured.constFind(text);
    if (found == measured.constEnd()) {
        if (measured.size() >= kMaxMeasuredTexts) measured.clear();
        QFont font = this->font();
        font.setBold(bold);
        found = measured.insert(text, QFontMetrics(font).horizontalAdvance(text) + 2 * kCellMargin);
    }
    if (*found <= m_fits[column].widest) return;
    m_fits[column].widest = *found;
    applyColumnWidths();
}

void ListBox::fitRow(int row) {
    if (m_fittedColumns == 0) return;
    for (int c = 0; c < m_fits.size(); ++c) fitCell(row, c);
}

void ListBox::refitColumns() {
    for (TextFit& fit : m_fits) fit.widest = 0;
    m_measured[0].clear();
    m_measured[1].clear();
    for (int r = 0; m_fittedColumns > 0 && r < ListCount(); ++r) fitRow(r);
    applyColumnWidths();
}

bool ListBox::HasHeading() const { return !m_view->isHeaderHidden(); }

void ListBox::setHasHeading(bool hasHeading) {
    m_view->setHeaderHidden(!hasHeading);
    applyColumnWidths();
}

QString ListBox::Heading(int column) const {
    return column >= 0 && column < ColumnCount() ? m_model->headings.at(column) : QString();
}

void ListBox::setHeading(int column, const QString& text) {
    if (column < 0 || column >= ColumnCount()) return;
    m_model->setHeading(column, text);
    applyColumnWidths(); // the column is at least as wide as its new heading
}

int ListBox::ListCount() const { return int(m_model->rows.size()); }

void ListBox::AddRow(const QStringList& texts) { InsertRow(ListCount(), texts); }

void ListBox::AddRow(const std::shared_ptr<const RowSource>& source, int key) {
    if (!source || key < 0) {
        AddRow(QStringList());
        return;
    }
    m_model->appendPending(source, key);
    m_lastIndex = ListCount() - 1;
    fitRow(m_lastIndex);
    scheduleAnnounce();
}

void ListBox::InsertRow(int row, const QStringList& texts) {
    const int at = qBound(0, row, ListCount());
    if (at == ListCount()) {
        // Appending moves no selection; the view hears of the row in a batch.
        m_model->appendPending(texts);
        m_lastIndex = at;
        fitRow(at);
        scheduleAnnounce();
        return;
    }
    m_changingRows = true;
    m_model->insertRow(at, texts);
    m_changingRows = false;
    m_lastIndex = at;
    fitRow(at);
    syncSelection();
}

void ListBox::RemoveRow(int row) {
    if (!validRow(row)) return;
    m_changingRows = true;
    // Removing the selected row leaves no row selected (the view would move the
    // selection to a neighbour).
    QItemSelectionModel* s = m_view->selectionModel();
    if (s->currentIndex().row() == row) s->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    if (m_listIndex == row) s->clearSelection();
    m_model->removeRow(row);
    m_changingRows = false;
    if (m_lastIndex >= ListCount()) m_lastIndex = ListCount() - 1;
    syncSelection();
}

void ListBox::DeleteAllRows() {
    m_changingRows = true;
    m_model->clear();
    if (!m_model->discarded.empty()) m_releaseTimer->start();
    m_changingRows = false;
    m_lastIndex = -1;
    if (m_fittedColumns > 0) refitColumns();
    syncSelection();
}

QString ListBox::Cell(int row, int column) const {
    if (!validRow(row) || column < 0 || column >= ColumnCount()) return {};
    return m_model->text(row, column);
}

void ListBox::setCell(int row, int column, const QString& text) {
    if (!validRow(row) || column < 0 || column >= ColumnCount()) return;
    ListBoxModel::Row& r = m_model->rows[size_t(row)];
    m_model->ownTexts(r);
    QStringList& cells = r.cells;
    while (cells.size() <= column) cells.append(QString());
    cells[column] = text;
    m_model->cellsChanged(row, column, column);
    fitCell(row, column);
}

bool ListBox::CellBold(int row, int column) const {
    if (!validRow(row) || column < 0 || column >= ColumnCount()) return false;
    return m_model->bold(row, column);
}

void ListBox::setCellBold(int row, int column, bool bold) {
    if (!validRow(row) || column < 0 || column >= qMin(ColumnCount(), MaxBoldColumns)) return;
    quint64& b = m_model->rows[size_t(row)].bold;
    const quint64 bit = quint64(1) << column;
    if (bool(b & bit) == bold) return;
    b = bold ? b | bit : b & ~bit;
    m_model->cellsChanged(row, column, column);
    fitCell(row, column);
}

void ListBox::setRowBold(int row, bool bold) {
    if (!validRow(row)) return;
    const int columns = qMin(ColumnCount(), MaxBoldColumns);
    m_model->rows[size_t(row)].bold =
        !bold ? 0 : columns >= MaxBoldColumns ? ~quint64(0) : (quint64(1) << columns) - 1;
    m_model->cellsChanged(row, 0, ColumnCount() - 1);
    fitRow(row);
}

QVariant ListBox::RowTag(int row) const {
    return validRow(row) ? m_model->rows[size_t(row)].tag : QVariant();
}

void ListBox::setRowTag(int row, const QVariant& tag) {
    if (validRow(row)) m_model->rows[size_t(row)].tag = tag;
}

void ListBox::setListIndex(int row) {
    announceRows();
    QItemSelectionModel* s = m_view->selectionModel();
    if (validRow(row)) {
        s->setCurrentIndex(m_model->index(row, 0),
                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        s->clearSelection();
    }
    syncSelection();
}

void ListBox::syncSelection() {
    int index = -1;
    const QItemSelection selection = m_view->selectionModel()->selection();
    for (const QItemSelectionRange& range : selection) {
        if (range.isValid()) {
            index = range.top();
            break;
        }
    }
    if (index == m_listIndex) return;
    m_listIndex = index;
    if (Change) {
        // The handler may replace the event, or destroy the list.
        auto change = Change;
        change();
    }
}

int ListBox::RowFromXY(int x, int y) const {
    announceRows();
    const QPoint p = m_view->viewport()->mapFrom(this, QPoint(x, y));
    if (!m_view->viewport()->rect().contains(p)) return -1;
    const QModelIndex index = m_view->indexAt(p);
    return index.isValid() ? index.row() : -1;
}

int ListBox::ColumnFromXY(int x, int y) const {
    const QPoint p = m_view->viewport()->mapFrom(this, QPoint(x, y));
    if (!m_view->viewport()->rect().contains(p)) return -1;
    const int column = m_view->header()->logicalIndexAt(p.x());
    return column >= 0 && ColumnWidth(column) > 0 ? column : -1;
}

void ListBox::setDefaultRowHeight(int height) {
    m_defaultRowHeight = height;
    m_view->relayout();
}

int ListBox::RowHeight() const {
    if (m_defaultRowHeight > 0) return m_defaultRowHeight;
    return fontMetrics().height() + 6;
}

int ListBox::ScrollPosition() const {
    announceRows();
    const QModelIndex top = m_view->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

void ListBox::setScrollPosition(int row) {
    if (ListCount() == 0) return;
    announceRows();
    m_view->scrollTo(m_model->index(qBound(0, row, ListCount() - 1), 0), QAbstractItemView::PositionAtTop);
}

void ListBox::paintEvent(QPaintEvent* event) {
    // A paint of the whole list (a grab, a first show) shows every row added so far. A
    // paint of a part (a control above it, a progress bar beside it that moves) leaves
    // the rows to their batch: announcing them lays out the whole list again.
    if (event->rect().contains(rect())) announceRows();
    QWidget::paintEvent(event);
}

void ListBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyColumnWidths();
}

void ListBox::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The texts are as wide as the new font makes them.
    if (event->type() == QEvent::FontChange && m_fittedColumns > 0) refitColumns();
}

bool ListBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view->viewport() && event->type() == QEvent::Resize) applyColumnWidths();
    return QWidget::eventFilter(watched, event);
}

void ListBox::setColumnWidthsHeld(bool held) {
    if (held == ColumnWidthsHeld()) return;
    m_heldWidth = held ? m_view->viewport()->width() : -1;
    applyColumnWidths();
}

void ListBox::applyColumnWidths() {
    QHeaderView* h = m_view->header();
    const int total = m_heldWidth >= 0 ? m_heldWidth : m_view->viewport()->width();
    QVector<int> least(ColumnCount(), 0);
    for (int c = 0; c < ColumnCount(); ++c) {
        if (HasHeading() && !Heading(c).isEmpty()) least[c] = h->sectionSizeHint(c);
        if (c < m_fits.size() && m_fits[c].mostPercent > 0)
            least[c] = qMax(least[c], qMin(m_fits[c].widest, total * m_fits[c].mostPercent / 100));
    }
    const QVector<int> widths = columnWidthsFor(m_columnWidths, ColumnCount(), total, least);
    for (int c = 0; c < widths.size(); ++c) {
        if (widths[c] <= 0) {
            h->setSectionHidden(c, true);
        } else {
            h->setSectionHidden(c, false);
            h->resizeSection(c, widths[c]);
        }
    }
}

} // namespace fw
