#include "platform/picture_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>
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

PictureBox::DeviceGrid PictureBox::Grid(QPointF origin, double ratio, QSize size, int lineWidth) {
    DeviceGrid g{origin, ratio, {}, {}, std::max(1, qRound(lineWidth * ratio))};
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

Raster PictureBox::RasterOf(const Frame& frame) const {
    const QRect area = ScreenGrid().area;
    return Rasterize(frame, twipsPerPixel_ / devicePixelRatioF(), area.width(), area.height());
}

void PictureBox::AddBoxes(const Raster& raster, std::vector<PixelBounds>& boxes) const {
    const QRect area = ScreenGrid().area;
    for (std::size_t i = 0; i < raster.count; ++i)
        CoverStroke(raster.strokes[i], area.width(), area.height(), boxes);
}

QRegion PictureBox::ToRegion(std::vector<PixelBounds>& boxes) const {
    // Band by band, left to right, the boxes merge into runs that go into
    // the region in its own order, which it takes without a search.
    std::sort(boxes.begin(), boxes.end(), [](const PixelBounds& a, const PixelBounds& b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    // Device pixels of the drawing area to the widget pixels that hold them.
    const DeviceGrid g = ScreenGrid();
    const auto toWidget = [&](const QRect& r) {
        const QRectF d = QRectF(r.translated(g.area.topLeft())).translated(-g.origin);
        return QRect(
            QPoint(int(std::floor(d.left() / g.ratio)), int(std::floor(d.top() / g.ratio))),
            QPoint(int(std::ceil(d.right() / g.ratio)), int(std::ceil(d.bottom() / g.ratio))));
    };
    QRegion region;
    QRect run;
    for (const PixelBounds& b : boxes) {
        const QRect r(QPoint(b.left, b.top), QPoint(b.right + 1, b.bottom + 1));
        if (!run.isNull() && r.top() == run.top() && r.left() <= run.right()) {
            run.setRight(std::max(run.right(), r.right()));
            continue;
        }
        if (!run.isNull()) region += toWidget(run);
        run = r;
    }
    if (!run.isNull()) region += toWidget(run);
    return region;
}

QRegion PictureBox::Cover(const Raster& a, const Raster& b) const {
    std::vector<PixelBounds> boxes;
    AddBoxes(a, boxes);
    AddBoxes(b, boxes);
    return ToRegion(boxes);
}

void PictureBox::Restart() {
    shown_ = RasterOf(frame_);
    shownBoxes_.clear();
    AddBoxes(shown_, shownBoxes_);
    newestMarked_ = true;
    update();
}

void PictureBox::Present(const Frame& frame) {
    frame_ = frame;
    newestMarked_ = false;
    if (syncAsked_) return;
    // Asks for a paint of the strokes on screen; the newest frame's join them
    // when the paint comes, so the frames presented in between cost nothing.
    if (shownBoxes_.empty()) {
        MarkNewest();
        return;
    }
    syncAsked_ = true;
    update(ToRegion(shownBoxes_));
}

void PictureBox::MarkNewest() {
    newestMarked_ = true;
    const Raster next = RasterOf(frame_);
    if (next == shown_) return;
    std::vector<PixelBounds> nextBoxes;
    AddBoxes(next, nextBoxes);
    std::vector<PixelBounds> both = shownBoxes_;
    both.insert(both.end(), nextBoxes.begin(), nextBoxes.end());
    update(ToRegion(both));
    syncAsked_ = true;
    shown_ = next;
    shownBoxes_ = std::move(nextBoxes);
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
