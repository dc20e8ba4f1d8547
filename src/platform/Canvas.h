#pragma once
// A canvas: a backdrop picture drawn from the top-left corner, and a Paint event that
// draws over it. A backdrop larger than the canvas is scaled down to fit it, keeping
// its aspect ratio, so that the whole picture shows; a smaller one is drawn at its own
// size.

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

    // The picture as it was given, whatever size it is drawn at.
    QImage Backdrop() const { return m_backdrop; }
    // A null picture removes the backdrop.
    void setBackdrop(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_backdrop;
    QImage m_drawn; // the backdrop at the size it was last drawn
};

} // namespace fw
