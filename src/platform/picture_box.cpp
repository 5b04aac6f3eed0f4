#include "platform/picture_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace velkor {

namespace {

QColor FromBgr(Color c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

constexpr Color kBackground = 0x00404040;

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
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

QRect PictureBox::ToWidget(const PixelBounds& b) const {
    if (b.Empty()) return {};
    const QPoint o = DrawingArea().topLeft();
    return QRect(QPoint(b.left, b.top) + o, QPoint(b.right, b.bottom) + o);
}

void PictureBox::Rerasterize() {
    const QRect area = DrawingArea();
    raster_ = Rasterize(frame_, twipsPerPixel_, area.width(), area.height());
    rasterStale_ = false;
}

void PictureBox::Present(const Frame& frame) {
    const QRect before = frameBounds_;
    frame_ = frame;
    rasterStale_ = true;  // the strokes are worked out when the frame is painted
    const QRect area = DrawingArea();
    frameBounds_ = ToWidget(FrameBounds(frame_, twipsPerPixel_, area.width(), area.height()));
    // One rectangle for every frame since the last paint: Qt would keep
    // the union of many shifted boxes as a region of many small pieces.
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
    if (event->rect().contains(damage_)) damage_ = {};
    if (rasterStale_) Rerasterize();
    QPainter p(this);
    if (!contentsRect().contains(event->rect())) drawFrame(&p);
    const QRect area = DrawingArea();
    p.fillRect(area & event->rect(), FromBgr(kBackground));
    p.setClipRect(area & event->rect());
    p.translate(area.topLeft());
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
    const std::int16_t shift = (m & Qt::ShiftModifier ? 1 : 0) |
                               (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
    const QPointF pos = event->position() - DrawingArea().topLeft();
    emit MouseMove(button, shift, static_cast<float>(pos.x() * twipsPerPixel_),
                   static_cast<float>(pos.y() * twipsPerPixel_));
}

}  // namespace velkor
