#include "store/RatingStars.h"

#include "core/ResourceItems.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

constexpr int DrawnStarSize = 16;

// A five-pointed star filling `r`.
QPainterPath starPath(const QRectF& r) {
    QPainterPath path;
    const QPointF c = r.center();
    const double outer = qMin(r.width(), r.height()) / 2.0 - 0.5;
    const double inner = outer * 0.45;
    for (int i = 0; i < 10; ++i) {
        const double radius = (i % 2 == 0) ? outer : inner;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF p(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

} // namespace

RatingStars::RatingStars(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RatingStars"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void RatingStars::setMyRating(int rating) {
    rating = qBound(0, rating, StarCount);
    if (rating == m_rating) return;
    m_rating = rating;
    update();
}

int RatingStars::starSize() const {
    const ResourceItems::Picture empty = v_1_0501BW();
    if (empty && !empty->isNull()) return qMax(empty->width(), empty->height());
    return DrawnStarSize;
}

QRect RatingStars::starRect(int n) const {
    const int s = starSize();
    return QRect((n - 1) * s, 0, s, s);
}

int RatingStars::starAt(const QPoint& pos) const {
    for (int n = 1; n <= StarCount; ++n)
        if (starRect(n).contains(pos)) return n;
    return 0;
}

QSize RatingStars::sizeHint() const {
    const int s = starSize();
    return QSize(s * StarCount, s);
}

void RatingStars::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ResourceItems::Picture filledPicture = v_1_05011();
    const ResourceItems::Picture emptyPicture = v_1_0501BW();
    const bool pictures =
        filledPicture && !filledPicture->isNull() && emptyPicture && !emptyPicture->isNull();
    for (int n = 1; n <= StarCount; ++n) {
        const QRect r = starRect(n);
        const bool filled = n <= m_rating;
        if (pictures) {
            p.drawImage(r.topLeft(), filled ? *filledPicture : *emptyPicture);
            continue;
        }
        const QPainterPath path = starPath(r);
        p.setPen(QPen(filled ? QColor(0xc8, 0x8a, 0x00) : QColor(0x90, 0x90, 0x90), 1));
        p.setBrush(filled ? QColor(0xff, 0xc1, 0x07) : QColor(Qt::transparent));
        p.drawPath(path);
    }
}

void RatingStars::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int n = starAt(event->position().toPoint());
    if (n == 0) return;
    Q_EMIT starPressed(n);
}
