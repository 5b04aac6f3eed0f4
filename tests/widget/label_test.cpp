// The labels on their own: a data line repainted only from its first changed
// character shows what a full paint shows, and a banner click after a double
// click whose release went missing still counts.
#include "platform/label.h"

#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <string>
#include <vector>

#include "animation/clock.h"
#include "animation/data_line.h"
#include "core/view_state.h"
#include "form_fixture.h"
#include "window/banner.h"

namespace velkor::test {
namespace {

// Counts the label's paints that leave its left part alone.
struct PartialPaints : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && static_cast<QPaintEvent*>(event)->rect().left() > 0)
            ++count;
        return false;
    }
};

TEST(Label, PartialRepaintsShowWhatAFullPaintShows) {
    QWidget window;
    window.resize(1200, 40);
    Label label(Qt::AlignLeft, 255, &window);
    label.setGeometry(0, 10, 1200, 17);
    Label fresh(Qt::AlignLeft, 255);
    fresh.resize(label.size());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    PartialPaints partial;
    label.installEventFilter(&partial);

    // The data line of a turning cube, then captions that change in their
    // first character, inside a two-byte character, or grow and shrink.
    std::vector<std::string> captions;
    ViewState v;
    SetStartView(v);
    v.Eje = 4;
    for (int i = 0; i < 40; ++i) {
        for (int t = 0; t <= i % 5; ++t) Turn(v);
        if (i == 20) v.N = 0.125f, v.Eje = 9;
        captions.emplace_back(DataLine(v).View());
    }
    for (const char* c : {"MX:-75", "WX:-75 /// MY:-75", "", "Aprieta ESPACIO", "Aprieta ESPAÑA",
                          "Aprieta ESPAÑOL", "Aprieta ESPAÓOL", "Aprieta"})
        captions.emplace_back(c);

    for (const std::string& caption : captions) {
        SCOPED_TRACE(caption);
        label.SetCaption(caption);
        QCoreApplication::processEvents();  // the window paints what changed
        fresh.SetCaption(caption);
        const QImage shown =
            window.screen()
                ->grabWindow(window.winId(), label.x(), label.y(), label.width(), label.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        const QImage full = fresh.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), full.size());
        for (int y = 0; y < full.height(); ++y)
            for (int x = 0; x < full.width(); ++x)
                ASSERT_EQ(shown.pixel(x, y), full.pixel(x, y)) << "at " << x << ", " << y;
    }
    EXPECT_GT(partial.count, 30) << "the label was painted in full, not in part";
}

// As on X: press, release, then a press that makes a double click, whose
// release may never reach the banner (the window went away mid-click).
TEST_F(FormTest, BannerClickCountsAfterADoubleClickThatLostItsRelease) {
    Label& abajo = *static_cast<Label*>(form.childAt(form.Abajo().geometry().center()));
    ASSERT_EQ(&abajo, &form.Abajo());
    const QPoint at = abajo.rect().center();
    QTest::mousePress(&abajo, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&abajo, Qt::LeftButton, {}, at);
    QTest::mousePress(&abajo, Qt::LeftButton, {}, at);
    QTest::mouseDClick(&abajo, Qt::LeftButton, {}, at);
    // The first click and the double click: shown, then hidden again.
    EXPECT_FALSE(form.Arriba().isVisibleTo(&form));
    QTest::mouseClick(&abajo, Qt::LeftButton, {}, at);
    EXPECT_TRUE(form.Arriba().isVisibleTo(&form));
    EXPECT_EQ(abajo.Caption(), TextoOcultar);
}

}  // namespace
}  // namespace velkor::test
