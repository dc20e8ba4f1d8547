#pragma once
// A segmented control: a row of captioned segments, at most one of them selected. A
// click on a segment selects it and raises Action with its index.

#include <QString>
#include <QVector>
#include <QWidget>
#include <functional>

namespace fw {

class SegmentedControl : public QWidget {
    Q_OBJECT
public:
    explicit SegmentedControl(QWidget* parent = nullptr);
    ~SegmentedControl() override;

    // A segment was clicked (also the selected one); the click has selected it.
    std::function<void(int index)> Action;

    // Appends a segment; a width of 0 or less fits the caption.
    void addSegment(const QString& caption, int width = 0);
    int segmentCount() const { return int(m_segments.size()); }
    QString caption(int index) const;
    void setCaption(int index, const QString& caption);
    // The selected segment, -1 when none. Selecting in code raises no Action; an index
    // outside the segments selects none.
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    // The segment under (x, y) in the control's coordinates, -1 when none.
    int segmentAt(const QPoint& point) const;
    // The segment's rectangle in the control's coordinates.
    QRect segmentRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Segment {
        QString caption;
        int width = 0;
    };
    int segmentWidth(int index) const;
    QVector<Segment> m_segments;
    int m_selected = -1;
    int m_pressed = -1;
};

} // namespace fw
