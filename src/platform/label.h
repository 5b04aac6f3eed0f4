// A text label of fixed height: caption, visibility, and click and
// double-click events. It paints its own text, so setting a caption never
// lays anything out again and repaints only when the text changed.
#pragma once

#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

namespace velkor {

class Label : public QWidget {
    Q_OBJECT
public:
    Label(Qt::Alignment alignment, float heightTwips, QWidget* parent = nullptr);

    void SetCaption(std::string_view caption);
    std::string_view Caption() const { return caption_; }

    void SetVisible(bool visible) { setVisible(visible); }

    float Height() const { return heightTwips_; }

signals:
    void Click();
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    void changeEvent(QEvent* event) override;

private:
    // The width of the first n characters of the caption, in pixels.
    double WidthOfFirst(std::size_t n);

    Qt::Alignment alignment_;
    float heightTwips_;
    std::string caption_;
    // Since the last paint the first unchanged_ characters stayed as they
    // were; what lies right of repaintFrom_ waits to be repainted.
    std::size_t unchanged_ = std::string::npos;
    int repaintFrom_ = 0;
    // Widths of the first n characters of measured_, -1 where not yet known.
    std::string measured_;
    std::vector<double> widths_;
    bool releaseEndsDoubleClick_ = false;
};

}  // namespace velkor
