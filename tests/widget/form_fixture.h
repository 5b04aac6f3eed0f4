// Each test gets the real window after Form_Load on the offscreen screen. No
// event is processed until a test asks for it, so the clocks have not ticked
// yet when the test body starts. Under StillClockTest the refresh grid sees
// only the time the test sets, so no Reloj tick runs unless the test moves
// time on (NuevoTemporal keeps wall time: it changes only Eje).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <chrono>
#include <optional>

#include "core/single.h"
#include "core/view_state.h"
#include "platform/picture_box.h"
#include "view_checks.h"
#include "window/form1.h"

namespace velkor::test {

class FormTest : public ::testing::Test {
protected:
    using Clock = Form1::Clock;

    FormTest() = default;
    explicit FormTest(Clock::time_point still) : still_(still) {}

    void SetUp() override {
        form.Form_Load();
        cuadro = form.findChild<PictureBox*>();
        ASSERT_EQ(cuadro, &form.Cuadro());
    }

    // Cuadro's drawing area in window pixels: its place inside the window
    // moved in by the border that the widget reports.
    QRect Area() const {
        const QRect inside = cuadro->contentsRect();
        return {cuadro->mapTo(&form, inside.topLeft()), inside.size()};
    }

    // The window as it paints now.
    QImage Grab() { return form.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    std::optional<Clock::time_point> still_;  // set: the only time the clocks see
    Form1 form{[this] { return still_ ? *still_ : Clock::now(); }};
    PictureBox* cuadro = nullptr;
};

class StillClockTest : public FormTest {
protected:
    StillClockTest() : FormTest(Clock::now()) {}

    void Advance(Clock::duration d) { *still_ += d; }
};

// The offscreen screen's refresh period, 60 Hz, as the window works it out;
// a step of kStep passes exactly one of its grid points.
inline constexpr std::chrono::nanoseconds kPeriod{16'666'666};
inline constexpr std::chrono::nanoseconds kStep = kPeriod + std::chrono::nanoseconds(1);

// How many Reloj ticks at from's N turn the angles of `from` into those of
// `to`, whichever angle Eje chose for each; -1 when no count does.
inline int TicksBetween(const ViewState& from, const ViewState& to) {
    int total = 0;
    for (float ViewState::*angle : {&ViewState::R1, &ViewState::R2, &ViewState::R3}) {
        for (float r = from.*angle; Bits(r) != Bits(to.*angle); r = Single(double(from.N) + r))
            if (++total > 100000) return -1;
    }
    return total;
}

// The colour of a pixel, without its alpha byte.
inline QRgb At(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFFu;
}

// The window's own colour, in the strip while the data line is hidden.
inline constexpr QRgb kOrange = 0xFF8000;

}  // namespace velkor::test
