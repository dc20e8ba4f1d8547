// make-pictures: draws the pictures of the application package into a folder.
//
//   make-pictures <output folder>
//
// Icons are drawn on a 32-unit grid and written at their size. A masked icon is
// written as two files: the picture on a white ground, and its mask, a grey-level
// picture that is black where the icon is opaque and white where it is transparent.
// Two icons that share a mask have the same outline.

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <QtMath>
#include <functional>

namespace {

using Draw = std::function<void(QPainter&)>;

const QColor kInk(0x33, 0x33, 0x33);

QPen pen(const QColor& c, double w) {
    QPen p(c, w);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

QImage render(int size, const Draw& draw) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(size / 32.0, size / 32.0);
    draw(p);
    p.end();
    return img;
}

QPainterPath starPath(QPointF c, double outer, double inner) {
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        const double a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0) path.moveTo(pt);
        else path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

QPainterPath gearPath(QPointF c, double outer, double inner, int teeth) {
    QPainterPath path;
    const int steps = teeth * 4;
    for (int i = 0; i < steps; ++i) {
        const double a = 2 * M_PI * i / steps;
        const double r = (i % 4 == 0 || i % 4 == 1) ? outer : inner;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0) path.moveTo(pt);
        else path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

QPainterPath heartPath() {
    QPainterPath path;
    path.moveTo(16, 28);
    path.cubicTo(4, 20, 2, 13, 4, 9);
    path.cubicTo(6, 4, 13, 3, 16, 9);
    path.cubicTo(19, 3, 26, 4, 28, 9);
    path.cubicTo(30, 13, 28, 20, 16, 28);
    path.closeSubpath();
    return path;
}

void playTriangle(QPainter& p, QPointF c, double r, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    const QPointF pts[3] = {{c.x() - r * 0.45, c.y() - r * 0.6},
                            {c.x() - r * 0.45, c.y() + r * 0.6},
                            {c.x() + r * 0.65, c.y()}};
    p.drawPolygon(pts, 3);
}

void roundButton(QPainter& p, const QColor& top, const QColor& bottom) {
    QLinearGradient g(0, 2, 0, 30);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(pen(bottom.darker(130), 1.5));
    p.setBrush(g);
    p.drawEllipse(QPointF(16, 16), 13.5, 13.5);
}

// ---- the drawings ---------------------------------------------------------------------

void drawTV(QPainter& p) {
    p.setPen(pen(kInk, 2));
    p.drawLine(QPointF(16, 9), QPointF(9, 2));
    p.drawLine(QPointF(16, 9), QPointF(23, 2));
    QLinearGradient body(0, 9, 0, 28);
    body.setColorAt(0, QColor(0x6b, 0x6b, 0x6b));
    body.setColorAt(1, QColor(0x3a, 0x3a, 0x3a));
    p.setPen(pen(QColor(0x22, 0x22, 0x22), 1.5));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(2.5, 9, 27, 18.5), 3, 3);
    QLinearGradient screen(0, 12, 0, 25);
    screen.setColorAt(0, QColor(0x9e, 0xd8, 0xff));
    screen.setColorAt(1, QColor(0x2f, 0x7f, 0xd1));
    p.setPen(Qt::NoPen);
    p.setBrush(screen);
    p.drawRoundedRect(QRectF(5.5, 12, 17, 12.5), 2, 2);
    p.setBrush(QColor(0xd0, 0xd0, 0xd0));
    p.drawEllipse(QPointF(26, 15), 1.6, 1.6);
    p.drawEllipse(QPointF(26, 21), 1.6, 1.6);
    p.setBrush(QColor(0x22, 0x22, 0x22));
    p.drawRect(QRectF(7, 27.5, 3, 2.5));
    p.drawRect(QRectF(22, 27.5, 3, 2.5));
}

void drawHome(QPainter& p) {
    p.setPen(pen(QColor(0x7a, 0x5a, 0x2a), 1.5));
    p.setBrush(QColor(0xf4, 0xe2, 0xb8));
    p.drawRect(QRectF(7, 15, 18, 13.5));
    p.setBrush(QColor(0x9a, 0x3a, 0x2a));
    p.drawRect(QRectF(20, 5, 3.5, 7));
    const QPointF roof[3] = {{3, 16.5}, {16, 4}, {29, 16.5}};
    p.setPen(pen(QColor(0x6e, 0x22, 0x16), 1.5));
    p.setBrush(QColor(0xc8, 0x3c, 0x28));
    p.drawPolygon(roof, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x7a, 0x4a, 0x1a));
    p.drawRect(QRectF(13.5, 20, 5, 8.5));
    p.setBrush(QColor(0x8f, 0xc8, 0xf0));
    p.drawRect(QRectF(9.5, 18, 3, 3));
    p.drawRect(QRectF(20, 18, 3, 3));
}

void drawLayers(QPainter& p) {
    const QColor colors[3] = {QColor(0x2f, 0x7f, 0xd1), QColor(0x3c, 0xa5, 0x4a), QColor(0xf0, 0x8a, 0x1c)};
    for (int i = 2; i >= 0; --i) {
        const double y = 6 + i * 7;
        const QPointF d[4] = {{16, y}, {29, y + 6}, {16, y + 12}, {3, y + 6}};
        p.setPen(pen(colors[i].darker(140), 1.2));
        p.setBrush(colors[i]);
        p.drawPolygon(d, 4);
    }
}

void drawWebcam(QPainter& p) {
    p.setPen(pen(QColor(0x44, 0x44, 0x44), 1.2));
    p.setBrush(QColor(0x55, 0x55, 0x55));
    const QPointF base[4] = {{9, 30}, {23, 30}, {20, 25}, {12, 25}};
    p.drawPolygon(base, 4);
    p.drawRect(QRectF(14.5, 21, 3, 5));
    QRadialGradient shell(QPointF(12, 8), 16);
    shell.setColorAt(0, Qt::white);
    shell.setColorAt(1, QColor(0x9a, 0xa4, 0xae));
    p.setBrush(shell);
    p.drawEllipse(QPointF(16, 12.5), 10.5, 10.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1e, 0x1e, 0x2a));
    p.drawEllipse(QPointF(16, 12.5), 5.5, 5.5);
    p.setBrush(QColor(0x3f, 0x8f, 0xe8));
    p.drawEllipse(QPointF(16, 12.5), 3, 3);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(14.8, 11.2), 1, 1);
    p.setBrush(QColor(0xe0, 0x20, 0x20));
    p.drawEllipse(QPointF(24, 5.5), 2.2, 2.2);
}

void drawFilm(QPainter& p) {
    p.setPen(pen(QColor(0x11, 0x11, 0x11), 1));
    p.setBrush(QColor(0x2a, 0x2a, 0x2a));
    p.drawRoundedRect(QRectF(5, 2.5, 22, 27), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int i = 0; i < 6; ++i) {
        p.drawRect(QRectF(6.5, 4.5 + i * 4.2, 2.5, 2.2));
        p.drawRect(QRectF(23, 4.5 + i * 4.2, 2.5, 2.2));
    }
    QLinearGradient g(0, 4, 0, 28);
    g.setColorAt(0, QColor(0x9e, 0xd8, 0xff));
    g.setColorAt(1, QColor(0xf0, 0xb0, 0x40));
    p.setBrush(g);
    p.drawRect(QRectF(10.5, 4.5, 11, 10.5));
    p.drawRect(QRectF(10.5, 17, 11, 10.5));
}

void drawRadio(QPainter& p) {
    p.setPen(pen(kInk, 1.8));
    p.drawLine(QPointF(8, 11), QPointF(25, 2.5));
    QLinearGradient body(0, 11, 0, 29);
    body.setColorAt(0, QColor(0xe0, 0x4a, 0x3a));
    body.setColorAt(1, QColor(0xa8, 0x22, 0x18));
    p.setPen(pen(QColor(0x70, 0x14, 0x0e), 1.5));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(2.5, 11, 27, 18), 3.5, 3.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x33, 0x20, 0x1c));
    p.drawEllipse(QPointF(11, 20), 5.5, 5.5);
    p.setBrush(QColor(0x77, 0x55, 0x50));
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) p.drawEllipse(QPointF(9 + x * 2, 18 + y * 2), 0.6, 0.6);
    p.setBrush(QColor(0xfa, 0xf0, 0xc8));
    p.drawRect(QRectF(19, 14.5, 8, 4));
    p.setBrush(QColor(0xe0, 0x20, 0x20));
    p.drawRect(QRectF(22, 14.5, 1, 4));
    p.setBrush(QColor(0xee, 0xee, 0xee));
    p.drawEllipse(QPointF(21, 23.5), 2, 2);
    p.drawEllipse(QPointF(26, 23.5), 2, 2);
}

void drawApps(QPainter& p) {
    const QColor colors[4] = {QColor(0xe8, 0x44, 0x3a), QColor(0x2f, 0x7f, 0xd1),
                              QColor(0x3c, 0xa5, 0x4a), QColor(0xf0, 0xa8, 0x1c)};
    for (int i = 0; i < 4; ++i) {
        const QRectF r(3 + (i % 2) * 14, 3 + (i / 2) * 14, 12, 12);
        p.setPen(pen(colors[i].darker(140), 1));
        p.setBrush(colors[i]);
        p.drawRoundedRect(r, 3, 3);
    }
}

void drawHeart(QPainter& p) {
    QLinearGradient g(0, 4, 0, 28);
    g.setColorAt(0, QColor(0xff, 0x6a, 0x6a));
    g.setColorAt(1, QColor(0xc0, 0x10, 0x28));
    p.setPen(pen(QColor(0x90, 0x0c, 0x1e), 1.5));
    p.setBrush(g);
    p.drawPath(heartPath());
}

void drawRosette(QPainter& p) {
    p.setPen(pen(QColor(0x1a, 0x4a, 0x8a), 1));
    p.setBrush(QColor(0x2f, 0x6f, 0xc8));
    const QPointF left[4] = {{10, 18}, {15, 20}, {12, 30}, {8.5, 27}};
    const QPointF right[4] = {{22, 18}, {17, 20}, {20, 30}, {23.5, 27}};
    p.drawPolygon(left, 4);
    p.drawPolygon(right, 4);
    p.setPen(pen(QColor(0xa8, 0x7a, 0x00), 1.2));
    p.setBrush(QColor(0xf5, 0xc2, 0x1b));
    p.drawPath(gearPath(QPointF(16, 13), 11.5, 9.5, 12));
    p.setPen(pen(Qt::white, 2.6));
    p.setBrush(Qt::NoBrush);
    const QPointF check[3] = {{11, 13.5}, {14.5, 17}, {21, 9.5}};
    p.drawPolyline(check, 3);
}

void drawAdd(QPainter& p) {
    roundButton(p, QColor(0x6c, 0xd0, 0x60), QColor(0x2a, 0x8a, 0x2a));
    p.setPen(pen(Qt::white, 4));
    p.drawLine(QPointF(16, 9), QPointF(16, 23));
    p.drawLine(QPointF(9, 16), QPointF(23, 16));
}

void arrowArc(QPainter& p, double startDeg, double spanDeg, const QColor& c) {
    const QRectF box(6, 6, 20, 20);
    p.setPen(pen(c, 3.5));
    p.setBrush(Qt::NoBrush);
    p.drawArc(box, int(startDeg * 16), int(spanDeg * 16));
    const double end = qDegreesToRadians(startDeg + spanDeg);
    const QPointF tip(16 + 10 * std::cos(end), 16 - 10 * std::sin(end));
    // Arrowhead pointing along the arc's direction (counter-clockwise).
    const QPointF dir(-std::sin(end), -std::cos(end));
    const QPointF normal(std::cos(end), -std::sin(end));
    const QPointF head[3] = {tip + dir * 5.5, tip + normal * 5, tip - normal * 5};
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(head, 3);
}

void drawUpdate(QPainter& p) {
    arrowArc(p, 20, 140, QColor(0x2f, 0x7f, 0xd1));
    arrowArc(p, 200, 140, QColor(0x3c, 0xa5, 0x4a));
}

void drawGear(QPainter& p) {
    QPainterPath gear = gearPath(QPointF(16, 16), 14, 10.5, 8);
    QPainterPath hole;
    hole.addEllipse(QPointF(16, 16), 4.5, 4.5);
    QLinearGradient g(0, 2, 0, 30);
    g.setColorAt(0, QColor(0xb8, 0xc0, 0xc8));
    g.setColorAt(1, QColor(0x60, 0x68, 0x70));
    p.setPen(pen(QColor(0x40, 0x44, 0x48), 1.2));
    p.setBrush(g);
    p.drawPath(gear.subtracted(hole));
}

void drawGlobe(QPainter& p) {
    QRadialGradient g(QPointF(12, 10), 18);
    g.setColorAt(0, QColor(0x9e, 0xd8, 0xff));
    g.setColorAt(1, QColor(0x1f, 0x5f, 0xb1));
    p.setPen(pen(QColor(0x14, 0x40, 0x80), 1.5));
    p.setBrush(g);
    p.drawEllipse(QPointF(16, 16), 13.5, 13.5);
    p.setPen(pen(QColor(255, 255, 255, 200), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(16, 16), 6, 13.5);
    p.drawLine(QPointF(16, 2.5), QPointF(16, 29.5));
    p.drawLine(QPointF(2.5, 16), QPointF(29.5, 16));
    p.drawLine(QPointF(5, 9), QPointF(27, 9));
    p.drawLine(QPointF(5, 23), QPointF(27, 23));
}

void drawConnection(QPainter& p) {
    // A globe with a small plug: the connection settings.
    p.save();
    p.translate(0, 0);
    p.scale(0.8, 0.8);
    drawGlobe(p);
    p.restore();
    p.setPen(pen(QColor(0x40, 0x40, 0x40), 1.2));
    p.setBrush(QColor(0xf0, 0xa8, 0x1c));
    p.drawRoundedRect(QRectF(18, 19, 11, 8), 2, 2);
    p.setPen(pen(QColor(0x40, 0x40, 0x40), 2));
    p.drawLine(QPointF(21, 19), QPointF(21, 15.5));
    p.drawLine(QPointF(26, 19), QPointF(26, 15.5));
    p.drawLine(QPointF(23.5, 27), QPointF(23.5, 30.5));
}

void drawStarFilled(QPainter& p) {
    QLinearGradient g(0, 2, 0, 30);
    g.setColorAt(0, QColor(0xff, 0xe0, 0x50));
    g.setColorAt(1, QColor(0xf0, 0xa0, 0x00));
    p.setPen(pen(QColor(0xb0, 0x70, 0x00), 2));
    p.setBrush(g);
    p.drawPath(starPath(QPointF(16, 17), 14.5, 6.5));
}

void drawStarEmpty(QPainter& p) {
    p.setPen(pen(QColor(0x90, 0x90, 0x90), 2));
    p.setBrush(QColor(0xe8, 0xe8, 0xe8));
    p.drawPath(starPath(QPointF(16, 17), 14.5, 6.5));
}

void drawPlayRow(QPainter& p) {
    roundButton(p, QColor(0x8a, 0xa8, 0xc8), QColor(0x48, 0x68, 0x90));
    playTriangle(p, QPointF(16, 16), 11, Qt::white);
}

void drawPlayActive(QPainter& p) {
    roundButton(p, QColor(0x6c, 0xd0, 0x60), QColor(0x2a, 0x8a, 0x2a));
    playTriangle(p, QPointF(16, 16), 11, Qt::white);
}

void drawPlayButton(QPainter& p) {
    roundButton(p, QColor(0x6c, 0xd0, 0x60), QColor(0x2a, 0x8a, 0x2a));
    playTriangle(p, QPointF(16.5, 16), 12, Qt::white);
}

void drawQuit(QPainter& p) {
    p.setPen(pen(QColor(0xc8, 0x20, 0x20), 3.5));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(5, 6, 22, 22), 60 * 16, -300 * 16);
    p.drawLine(QPointF(16, 3), QPointF(16, 15));
}

void drawUndo(QPainter& p) {
    QPainterPath path;
    path.moveTo(26, 26);
    path.cubicTo(28, 14, 20, 9, 10, 11);
    p.setPen(pen(QColor(0x2f, 0x6f, 0xc8), 3.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    const QPointF head[3] = {{4, 11.5}, {12, 4.5}, {13, 17}};
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2f, 0x6f, 0xc8));
    p.drawPolygon(head, 3);
}

void drawCut(QPainter& p) {
    p.setPen(pen(QColor(0x70, 0x78, 0x80), 2.5));
    p.drawLine(QPointF(11, 19), QPointF(22, 3));
    p.drawLine(QPointF(21, 19), QPointF(10, 3));
    p.setPen(pen(QColor(0xc8, 0x20, 0x20), 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(9, 24), 4.5, 4.5);
    p.drawEllipse(QPointF(23, 24), 4.5, 4.5);
}

void drawPaste(QPainter& p) {
    p.setPen(pen(QColor(0x6a, 0x46, 0x1e), 1.2));
    p.setBrush(QColor(0xb0, 0x7a, 0x3a));
    p.drawRoundedRect(QRectF(5, 4, 22, 26), 2, 2);
    p.setBrush(Qt::white);
    p.setPen(pen(QColor(0x99, 0x99, 0x99), 1));
    p.drawRect(QRectF(8, 9, 16, 18));
    p.setPen(pen(QColor(0xa0, 0xa0, 0xa0), 1.2));
    for (int i = 0; i < 4; ++i) p.drawLine(QPointF(10.5, 13 + i * 3.5), QPointF(21.5, 13 + i * 3.5));
    p.setPen(pen(QColor(0x55, 0x55, 0x55), 1));
    p.setBrush(QColor(0xc8, 0xc8, 0xc8));
    p.drawRoundedRect(QRectF(11, 2, 10, 5), 1.5, 1.5);
}

void drawClear(QPainter& p) {
    p.setPen(pen(QColor(0xd0, 0x22, 0x22), 4.5));
    p.drawLine(QPointF(7, 7), QPointF(25, 25));
    p.drawLine(QPointF(25, 7), QPointF(7, 25));
}

void drawSelectAll(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x9e, 0xc8, 0xf0));
    p.drawRect(QRectF(5, 5, 22, 22));
    QPen dashed(QColor(0x20, 0x40, 0x80), 1.5, Qt::DashLine);
    p.setPen(dashed);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(4, 4, 24, 24));
    p.setPen(pen(QColor(0x20, 0x40, 0x80), 1.5));
    for (int i = 0; i < 4; ++i) p.drawLine(QPointF(9, 10 + i * 4), QPointF(23, 10 + i * 4));
}

void drawInformation(QPainter& p) {
    roundButton(p, QColor(0x6a, 0xb0, 0xf0), QColor(0x1f, 0x5f, 0xb1));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 9.5), 2.4, 2.4);
    p.drawRoundedRect(QRectF(13.8, 13.5, 4.4, 11.5), 1, 1);
}

void drawHelp(QPainter& p) {
    roundButton(p, QColor(0x6a, 0xb0, 0xf0), QColor(0x1f, 0x5f, 0xb1));
    QPainterPath hook;
    hook.moveTo(11, 12);
    hook.cubicTo(11, 6, 21, 6, 21, 12);
    hook.cubicTo(21, 16, 16, 15.5, 16, 20);
    p.setPen(pen(Qt::white, 3.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 24.5), 2.2, 2.2);
}

void bubble(QPainter& p, const QRectF& r, const QColor& c, bool tailLeft, const QString& letter) {
    QPainterPath path;
    path.addRoundedRect(r, 4, 4);
    QPainterPath tail;
    if (tailLeft) {
        tail.moveTo(r.left() + 3, r.bottom() - 1);
        tail.lineTo(r.left() + 1, r.bottom() + 5);
        tail.lineTo(r.left() + 9, r.bottom() - 1);
    } else {
        tail.moveTo(r.right() - 3, r.bottom() - 1);
        tail.lineTo(r.right() - 1, r.bottom() + 5);
        tail.lineTo(r.right() - 9, r.bottom() - 1);
    }
    tail.closeSubpath();
    p.setPen(pen(c.darker(150), 1.2));
    p.setBrush(c);
    p.drawPath(path.united(tail));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, letter);
}

void drawLanguages(QPainter& p) {
    bubble(p, QRectF(2, 3, 17, 14), QColor(0x2f, 0x7f, 0xd1), true, QStringLiteral("A"));
    bubble(p, QRectF(13, 12, 17, 14), QColor(0xf0, 0x8a, 0x1c), false, QString(QChar(0x42F)));
}

void drawNotInstalled(QPainter& p) {
    roundButton(p, QColor(0xf0, 0x60, 0x50), QColor(0xb0, 0x18, 0x10));
    p.setPen(pen(Qt::white, 3.5));
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
}

// ---- the large pictures ----------------------------------------------------------------

void drawIconAt(QPainter& p, const Draw& draw, QPointF topLeft, double size) {
    p.save();
    p.translate(topLeft);
    p.scale(size / 32.0, size / 32.0);
    draw(p);
    p.restore();
}

QImage splash(const QString& name) {
    const QSize size(480, 300);
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient bg(0, 0, 0, size.height());
    bg.setColorAt(0, QColor(0x14, 0x2c, 0x5a));
    bg.setColorAt(1, QColor(0x06, 0x10, 0x26));
    p.fillRect(img.rect(), bg);
    p.setPen(QPen(QColor(255, 255, 255, 28), 2));
    for (int i = 0; i < 6; ++i) p.drawEllipse(QPointF(110, 150), 60.0 + i * 34, 60.0 + i * 34);
    drawIconAt(p, drawTV, QPointF(40, 70), 140);
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setBold(true);
    title.setPixelSize(52);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRectF(200, 80, 270, 70), Qt::AlignLeft | Qt::AlignVCenter, name);
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(15);
    p.setFont(sub);
    p.setPen(QColor(0xc8, 0xd8, 0xf0));
    p.drawText(QRectF(202, 150, 270, 50), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("Internet television, radio, streams and video"));
    const Draw row[4] = {drawRadio, drawWebcam, drawFilm, drawStarFilled};
    for (int i = 0; i < 4; ++i) drawIconAt(p, row[i], QPointF(204 + i * 46, 210), 34);
    p.end();
    return img;
}

QImage banner() {
    const QSize size(501, 73);
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, size.width(), 0);
    bg.setColorAt(0, QColor(0xfa, 0xfc, 0xff));
    bg.setColorAt(0.55, QColor(0xe4, 0xef, 0xfb));
    bg.setColorAt(1, QColor(0xb8, 0xd4, 0xf2));
    p.fillRect(img.rect(), bg);
    p.setPen(QPen(QColor(0x2f, 0x7f, 0xd1, 60), 1.5));
    for (int i = 0; i < 3; ++i) {
        QPainterPath wave;
        wave.moveTo(0, 58 + i * 5);
        wave.cubicTo(160, 40 + i * 5, 300, 76 + i * 5, 501, 50 + i * 5);
        p.drawPath(wave);
    }
    const Draw row[5] = {drawTV, drawRadio, drawWebcam, drawFilm, drawStarFilled};
    for (int i = 0; i < 5; ++i) drawIconAt(p, row[i], QPointF(300 + i * 40, 20), 34);
    p.end();
    return img;
}

// ---- writing ----------------------------------------------------------------------------

QImage onWhite(const QImage& icon) {
    QImage out(icon.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, icon);
    p.end();
    return out;
}

QImage maskOf(const QImage& icon) {
    const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
    QImage mask(icon.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < icon.height(); ++y) {
        const QRgb* src = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uchar* dst = mask.scanLine(y);
        for (int x = 0; x < icon.width(); ++x) dst[x] = uchar(255 - qAlpha(src[x]));
    }
    return mask;
}

struct Writer {
    QDir dir;
    bool ok = true;
    void save(const QString& file, const QImage& img) {
        const char* format = file.endsWith(QStringLiteral(".jpg")) ? "JPEG" : "PNG";
        if (!img.save(dir.filePath(file), format, file.endsWith(QStringLiteral(".jpg")) ? 90 : -1)) {
            QTextStream(stderr) << "make-pictures: cannot write " << dir.filePath(file) << '\n';
            ok = false;
        }
    }
    void plain(const QString& file, int size, const Draw& draw) { save(file, render(size, draw)); }
    // A masked icon; the mask file is written too unless empty.
    void masked(const QString& file, const QString& maskFile, int size, const Draw& draw) {
        const QImage icon = render(size, draw);
        save(file, onWhite(icon));
        if (!maskFile.isEmpty()) save(maskFile, maskOf(icon));
    }
};

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: make-pictures <output folder>\n";
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "make-pictures: cannot make " << dir.path() << '\n';
        return 1;
    }
    Writer w{dir};

    w.save(QStringLiteral("programsplash.jpg"), splash(QStringLiteral("Zentavo")));
    w.save(QStringLiteral("programbanner.jpg"), banner());

    // Menu and window pictures.
    w.plain(QStringLiteral("v_1_0907.png"), 32, drawQuit);
    w.plain(QStringLiteral("v_1_0709.png"), 32, drawUndo);
    w.plain(QStringLiteral("v_1_0608.png"), 32, drawCut);
    w.plain(QStringLiteral("v_1_0610.png"), 32, drawGear);
    w.plain(QStringLiteral("v_1_0609.png"), 32, drawPaste);
    w.plain(QStringLiteral("v_1_0809.png"), 32, drawClear);
    w.plain(QStringLiteral("v_1_0904.png"), 32, drawSelectAll);
    w.plain(QStringLiteral("Symbol-Information.png"), 32, drawInformation);
    w.plain(QStringLiteral("Symbol-Help.png"), 32, drawHelp);
    w.plain(QStringLiteral("v_1_0413.png"), 32, drawLanguages);
    w.plain(QStringLiteral("v_1_09074.png"), 16, drawNotInstalled);
    w.plain(QStringLiteral("v_1_07071.png"), 32, drawPlayButton);

    // Toolbar icons with their masks.
    w.masked(QStringLiteral("v_1_0103.png"), QStringLiteral("v_1_0103Mask.png"), 32, drawHome);
    w.masked(QStringLiteral("allcontent32.png"), QStringLiteral("allcontent32Mask.png"), 32, drawLayers);
    w.masked(QStringLiteral("little_tv_32.png"), QStringLiteral("little_tv_32Mask.png"), 32, drawTV);
    w.masked(QStringLiteral("VIDEO CHAT_7.png"), QStringLiteral("VIDEO CHAT_7Mask.png"), 32, drawWebcam);
    w.masked(QStringLiteral("Video.png"), QStringLiteral("VideoMask.png"), 32, drawFilm);
    w.masked(QStringLiteral("Music.png"), QStringLiteral("MusicMask.png"), 32, drawRadio);
    w.masked(QStringLiteral("v_1_0605.png"), QStringLiteral("v_1_0605Mask.png"), 32, drawApps);
    w.masked(QStringLiteral("v_1_05013.png"), QStringLiteral("v_1_0501Mask2.png"), 32, drawHeart);
    w.masked(QStringLiteral("v_1_0805.png"), QStringLiteral("v_1_0805Mask.png"), 32, drawRosette);
    w.masked(QStringLiteral("v_1_09041.png"), QStringLiteral("v_1_0904Mask.png"), 32, drawAdd);
    w.masked(QStringLiteral("v_1_0903.png"), QStringLiteral("v_1_0903Mask.png"), 32, drawUpdate);
    w.masked(QStringLiteral("v_1_06102.png"), QStringLiteral("v_1_0610Mask1.png"), 32, drawGear);
    w.masked(QStringLiteral("v_1_0308.png"), QStringLiteral("v_1_0308Mask1.png"), 32, drawGlobe);
    w.masked(QStringLiteral("v_1_03083.png"), QStringLiteral("v_1_0308Mask2.png"), 32, drawConnection);

    // Rating stars (one outline, one mask) and the episode rows' play icons.
    w.masked(QStringLiteral("v_1_05011.png"), QStringLiteral("v_1_0501Mask1.png"), 16, drawStarFilled);
    w.masked(QStringLiteral("v_1_0501BW.png"), QString(), 16, drawStarEmpty);
    w.masked(QStringLiteral("v_1_07072.png"), QStringLiteral("v_1_0707Mask2.png"), 16, drawPlayRow);
    w.masked(QStringLiteral("v_1_0707active.png"), QString(), 16, drawPlayActive);

    return w.ok ? 0 : 1;
}
