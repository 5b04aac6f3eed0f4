#include "platform/label.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace velkor {

Label::Label(Qt::Alignment alignment, float heightTwips, QWidget* parent)
    : QWidget(parent), alignment_(alignment | Qt::AlignVCenter), heightTwips_(heightTwips) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setForegroundRole(QPalette::ButtonText);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    // Plain text in the desktop's font needs no shaping, and skipping it
    // keeps a caption that changes every frame cheap to paint.
    QFont f = font();
    f.setStyleStrategy(QFont::PreferNoShaping);
    setFont(f);
    caption_.reserve(256);
}

void Label::SetCaption(std::string_view caption) {
    if (caption == caption_) return;
    if (!(alignment_ & Qt::AlignLeft)) {
        caption_.assign(caption);
        update();
        return;
    }
    // Left-aligned text keeps its place up to the first character that
    // changed: only what follows is repainted, from a glyph's width before
    // it, for a glyph that reaches back over its neighbour.
    std::size_t same = 0;
    const std::size_t common = std::min(caption.size(), caption_.size());
    while (same < common && caption[same] == caption_[same]) ++same;
    // Back to the start of a character, should the change fall inside one.
    while (same > 0 && same < caption.size() &&
           (static_cast<unsigned char>(caption[same]) & 0xC0) == 0x80)
        --same;
    caption_.assign(caption);
    if (same >= unchanged_) return;  // what follows is already waiting to be repainted
    unchanged_ = same;
    const double x = WidthOfFirst(same) - QFontMetricsF(font()).maxWidth();
    repaintFrom_ = std::max(0, static_cast<int>(std::min(std::floor(x), double(width()))));
    update(QRect(repaintFrom_, 0, width() - repaintFrom_, height()));
}

double Label::WidthOfFirst(std::size_t n) {
    // Widths are remembered for as long as the text they measured stays.
    std::size_t same = 0;
    const std::size_t common = std::min(measured_.size(), caption_.size());
    while (same < common && measured_[same] == caption_[same]) ++same;
    if (same < n || widths_.size() != measured_.size() + 1) {
        measured_ = caption_;
        widths_.assign(caption_.size() + 1, -1);
    }
    if (widths_[n] < 0)
        widths_[n] = QFontMetricsF(font()).horizontalAdvance(
            QString::fromUtf8(caption_.data(), static_cast<qsizetype>(n)));
    return widths_[n];
}

void Label::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) widths_.clear();
    QWidget::changeEvent(event);
}

void Label::paintEvent(QPaintEvent* event) {
    if (event->rect().left() <= repaintFrom_ && event->rect().right() >= width() - 1)
        unchanged_ = std::string::npos;
    QPainter p(this);
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(rect(), static_cast<int>(alignment_) | Qt::TextSingleLine,
               QString::fromUtf8(caption_.data(), static_cast<qsizetype>(caption_.size())));
}

void Label::mousePressEvent(QMouseEvent* event) {
    // A double click whose release never came (the window went away
    // mid-click) must not swallow the release of the next click.
    if (event->button() == Qt::LeftButton) releaseEndsDoubleClick_ = false;
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
    // A double click arrives as press, release, double click, release: the
    // last release belongs to the double click and is not a click of its own.
    if (event->button() != Qt::LeftButton) return;
    if (releaseEndsDoubleClick_) {
        releaseEndsDoubleClick_ = false;
        return;
    }
    if (rect().contains(event->position().toPoint())) emit Click();
}

void Label::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    releaseEndsDoubleClick_ = true;
    emit DblClick();
}

}  // namespace velkor
