#include "platform/label.h"

#include <QMouseEvent>
#include <QPainter>

namespace velkor {

Label::Label(Qt::Alignment alignment, float heightTwips, QWidget* parent)
    : QWidget(parent), alignment_(alignment | Qt::AlignVCenter), heightTwips_(heightTwips) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setForegroundRole(QPalette::ButtonText);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    caption_.reserve(256);
}

void Label::SetCaption(std::string_view caption) {
    if (caption == caption_) return;
    caption_.assign(caption);
    update();
}

void Label::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(rect(), static_cast<int>(alignment_) | Qt::TextSingleLine,
               QString::fromUtf8(caption_.data(), static_cast<qsizetype>(caption_.size())));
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
