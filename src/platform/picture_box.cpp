#include "platform/picture_box.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace velkor {

namespace {

QColor FromBgr(Color c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

constexpr Color kBackground = 0x00404040;

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QFrame(parent) {
    SetBorder(true);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);  // moves without a button count too
    setCursor(Qt::ArrowCursor);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, FromBgr(kBackground));
    pal.setColor(QPalette::WindowText, FromBgr(kWhite));
    setPalette(pal);
    // We paint every pixel of the drawing area on each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::SetTwipsPerPixel(double twipsPerPixel) {
    twipsPerPixel_ = twipsPerPixel;
    rasterStale_ = true;
    update();
}

void PictureBox::SetBorder(bool shown) {
    setFrameStyle(shown ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
    setLineWidth(shown ? 1 : 0);
    rasterStale_ = true;
    update();
}

PictureBox::DeviceGrid PictureBox::Grid(QPointF origin, double ratio, QSize size, int lineWidth) {
    DeviceGrid g{origin, ratio, {}, {}, lineWidth > 0 ? std::max(1, qRound(lineWidth * ratio)) : 0};
    const QRectF r(origin, QSizeF(size) * ratio);
    g.widget = QRect(QPoint(qRound(r.left()), qRound(r.top())),
                     QPoint(qRound(r.right()) - 1, qRound(r.bottom()) - 1));
    g.area = g.widget.adjusted(g.border, g.border, -g.border, -g.border);
    return g;
}

PictureBox::DeviceGrid PictureBox::ScreenGrid() const {
    const double ratio = devicePixelRatioF();
    return Grid(QPointF(mapTo(window(), QPoint(0, 0))) * ratio, ratio, size(), lineWidth());
}

QRect PictureBox::ToWidget(const PixelBounds& b, const DeviceGrid& g) const {
    if (b.Empty()) return {};
    // The device pixels span [left, right + 1); every widget pixel that
    // holds one of them is taken, and none outside the widget, so that the
    // paint that follows covers all of it.
    const QPointF from = (QPointF(b.left, b.top) + g.area.topLeft() - g.origin) / g.ratio;
    const QPointF to = (QPointF(b.right + 1, b.bottom + 1) + g.area.topLeft() - g.origin) / g.ratio;
    const QRect r(QPoint(int(std::floor(from.x())), int(std::floor(from.y()))),
                  QPoint(int(std::ceil(to.x())) - 1, int(std::ceil(to.y())) - 1));
    return r & rect();
}

void PictureBox::Present(const Frame& frame) {
    const QRect before = frameBounds_;
    frame_ = frame;
    rasterStale_ = true;  // the strokes are worked out when the frame is painted
    const DeviceGrid g = ScreenGrid();
    frameBounds_ =
        ToWidget(FrameBounds(frame_, twipsPerPixel_ / g.ratio, g.area.width(), g.area.height()), g);
    // One rectangle for every frame since the last paint: a plain box fills
    // and clips faster than a region of pieces along the strokes, and the X
    // server takes it in one request.
    const QRect grown = damage_ | before | frameBounds_;
    if (grown == damage_) return;  // already waiting to be repainted
    damage_ = grown;
    update(damage_);
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    rasterStale_ = true;
}

void PictureBox::paintEvent(QPaintEvent* event) {
    // What lies outside the box after it shrank is never painted: a damage
    // kept for it would hold back every frame after.
    if (event->rect().contains(damage_ & rect())) damage_ = {};
    if (rasterStale_) {
        const QRect area = ScreenGrid().area;
        raster_ =
            Rasterize(frame_, twipsPerPixel_ / devicePixelRatioF(), area.width(), area.height());
        rasterStale_ = false;
    }
    QPainter p(this);
    // From here on the painter works in device pixels.
    const QTransform toDevice = p.deviceTransform();
    const DeviceGrid g = Grid(toDevice.map(QPointF(0, 0)), toDevice.m11(), size(), lineWidth());
    p.setWorldTransform(toDevice.inverted());
    if (!g.area.contains(toDevice.mapRect(QRectF(event->rect())).toAlignedRect())) {
        // Sunken: the shade above and left, the light below and right.
        const QRect w = g.widget;
        const int b = g.border;
        const QColor shade = palette().color(QPalette::Dark);
        const QColor light = palette().color(QPalette::Light);
        p.fillRect(QRect(w.left(), w.top(), w.width(), b), shade);
        p.fillRect(QRect(w.left(), w.top(), b, w.height()), shade);
        p.fillRect(QRect(w.left(), w.bottom() - b + 1, w.width(), b), light);
        p.fillRect(QRect(w.right() - b + 1, w.top(), b, w.height()), light);
    }
    // Qt clips the painter to the damaged pixels: one fill does.
    p.fillRect(g.area, FromBgr(kBackground));
    p.setClipRect(g.area);
    p.translate(g.area.topLeft());
    QPen pen(FromBgr(kWhite), 0);  // cosmetic: one device pixel at any scale
    pen.setCosmetic(true);
    Color penColor = kWhite;
    p.setPen(pen);
    for (std::size_t i = 0; i < raster_.count; ++i) {
        const PixelStroke& s = raster_.strokes[i];
        if (s.color != penColor) {
            penColor = s.color;
            pen.setColor(FromBgr(penColor));
            p.setPen(pen);
        }
        if (s.dot)
            p.drawPoint(s.x0, s.y0);
        else
            p.drawLine(s.x0, s.y0, s.x1, s.y1);
    }
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
    // Only keys that produce a character count; Shift and Caps Lock choose it.
    const QString text = event->text();
    if (text.isEmpty()) {
        emit KeyDown(QKeySequence(event->key()).toString(QKeySequence::PortableText));
        QFrame::keyPressEvent(event);
        return;
    }
    emit KeyPress(static_cast<std::int16_t>(text.at(0).unicode()));
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    const Qt::MouseButtons b = event->buttons();
    const std::int16_t button = (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
                                (b & Qt::MiddleButton ? 4 : 0);
    const Qt::KeyboardModifiers m = event->modifiers();
    const std::int16_t shift = (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
                               (m & Qt::AltModifier ? 4 : 0);
    const QPointF pos = event->position() - DrawingArea().topLeft();
    emit MouseMove(button, shift, static_cast<float>(pos.x() * twipsPerPixel_),
                   static_cast<float>(pos.y() * twipsPerPixel_));
}

void PictureBox::wheelEvent(QWheelEvent* event) {
    emit MouseWheel(event->angleDelta().y());
}

}  // namespace velkor
