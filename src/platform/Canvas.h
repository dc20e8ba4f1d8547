#pragma once
// A canvas: a backdrop picture drawn at its own size from the top-left corner (clipped
// to the canvas), and a Paint event that draws over it.

#include <QImage>
#include <QWidget>
#include <functional>

namespace fw {

class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);
    ~Canvas() override;

    // Draws over the backdrop; `g` covers the whole canvas.
    std::function<void(QPainter& g)> Paint;

    QImage Backdrop() const { return m_backdrop; }
    // A null picture removes the backdrop.
    void setBackdrop(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_backdrop;
};

} // namespace fw
