#include "platform/picture_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <vector>

namespace velkor {

namespace {

QColor FromBgr(Color c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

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
    // The window's update request comes just before Qt paints it.
    window()->installEventFilter(this);
}

void PictureBox::SetTwipsPerPixel(double twipsPerPixel) {
    twipsPerPixel_ = twipsPerPixel;
    Restart();
}

QRegion PictureBox::Cover(const Raster& raster) const {
    const QRect area = DrawingArea();
    std::vector<PixelBounds> boxes;
    QRegion cover;
    for (std::size_t i = 0; i < raster.count; ++i) {
        boxes.clear();
        CoverStroke(raster.strokes[i], area.width(), area.height(), boxes);
        // A stroke's boxes come row after row, which QRegion takes cheaply.
        QRegion stroke;
        for (const PixelBounds& b : boxes)
            stroke += QRect(QPoint(b.left, b.top), QPoint(b.right, b.bottom));
        cover |= stroke;
    }
    return cover.translated(area.topLeft());
}

void PictureBox::Restart() {
    const QRect area = DrawingArea();
    shown_ = Rasterize(frame_, twipsPerPixel_, area.width(), area.height());
    cover_ = Cover(shown_);
    newestMarked_ = true;
    update();
}

void PictureBox::Present(const Frame& frame) {
    frame_ = frame;
    newestMarked_ = false;
    if (syncAsked_) return;
    // Asks for a paint of the strokes on screen; the newest frame's join them
    // when the paint comes, so the frames presented in between cost nothing.
    if (cover_.isEmpty()) {
        MarkNewest();
        return;
    }
    syncAsked_ = true;
    update(cover_);
}

void PictureBox::MarkNewest() {
    newestMarked_ = true;
    const QRect area = DrawingArea();
    const Raster next = Rasterize(frame_, twipsPerPixel_, area.width(), area.height());
    if (next == shown_) return;
    const QRegion nextCover = Cover(next);
    update(cover_ | nextCover);
    syncAsked_ = true;
    shown_ = next;
    cover_ = nextCover;
}

bool PictureBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::UpdateRequest && watched == window()) {
        syncAsked_ = false;
        if (!newestMarked_) MarkNewest();
    }
    return QFrame::eventFilter(watched, event);
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    Restart();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    // A paint that Qt starts by itself (the window shown or uncovered) may
    // come first: the newest frame is then asked for in full here.
    syncAsked_ = false;
    if (!newestMarked_) MarkNewest();
    QPainter p(this);
    if (!contentsRect().contains(event->rect())) drawFrame(&p);
    const QRect area = DrawingArea();
    // Qt clips the painter to the damaged pixels.
    for (const QRect& r : event->region() & area) p.fillRect(r, FromBgr(kBackground));
    p.setClipRect(area);
    p.translate(area.topLeft());
    QPen pen(FromBgr(kWhite), 0);  // cosmetic: one device pixel at any scale
    pen.setCosmetic(true);
    Color penColor = kWhite;
    p.setPen(pen);
    for (std::size_t i = 0; i < shown_.count; ++i) {
        const PixelStroke& s = shown_.strokes[i];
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
    const std::int16_t shift = (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
                               (m & Qt::AltModifier ? 4 : 0);
    const QPointF pos = event->position() - DrawingArea().topLeft();
    emit MouseMove(button, shift, static_cast<float>(pos.x() * twipsPerPixel_),
                   static_cast<float>(pos.y() * twipsPerPixel_));
}

}  // namespace velkor
