#include "support/ListBoxText.h"

#include "platform/ListBox.h"

#include <QHeaderView>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPainter>
#include <QTreeView>
#include <QVector>

namespace testsupport {

namespace {

// A paint device that keeps only the texts drawn on it and where they were drawn.
class TextRecorder : public QPaintDevice {
public:
    struct Drawn {
        QPointF at;
        QString text;
    };
    explicit TextRecorder(QSize size) : m_size(size) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const QVector<Drawn>& drawn() const { return m_engine.drawn; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override {
            if (state.state() & DirtyTransform) m_transform = state.transform();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override {
            drawn.append({m_transform.map(p), item.text()});
        }
        Type type() const override { return QPaintEngine::User; }
        mutable QVector<Drawn> drawn;

    private:
        QTransform m_transform;
    };
    QSize m_size;
    mutable Engine m_engine;
};

} // namespace

QStringList columnTexts(const fw::ListBox* list, int column) {
    QStringList texts;
    for (int r = 0; r < list->ListCount(); ++r) texts << list->Cell(r, column);
    return texts;
}

QStringList rowTags(const fw::ListBox* list) {
    QStringList texts;
    for (int r = 0; r < list->ListCount(); ++r) texts << list->RowTag(r).toString();
    return texts;
}

QStringList paintedCells(fw::ListBox* list, int row) {
    QTreeView* view = list->view();
    QWidget* viewport = view->viewport();
    TextRecorder recorder(viewport->size());
    viewport->render(&recorder);
    QStringList cells(list->ColumnCount());
    const QRect rowRect = view->visualRect(view->model()->index(row, 0));
    for (const TextRecorder::Drawn& d : recorder.drawn()) {
        const QPoint at = d.at.toPoint();
        if (at.y() < rowRect.top() || at.y() > rowRect.bottom()) continue;
        const int column = view->header()->logicalIndexAt(at.x());
        if (column >= 0 && column < cells.size()) cells[column] += d.text;
    }
    return cells;
}

} // namespace testsupport
