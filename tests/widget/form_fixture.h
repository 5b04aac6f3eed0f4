// Each test gets the real window after Form_Load on the offscreen screen. No
// event is processed until a test asks for it, so the clocks have not ticked
// yet when the test body starts. Under StillClockTest the clocks see only the
// time the test sets, so no tick runs unless the test moves time on.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QRect>
#include <bit>
#include <chrono>
#include <cstdint>
#include <optional>

#include "core/view_state.h"
#include "platform/picture_box.h"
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

    void Advance(std::chrono::milliseconds ms) { *still_ += ms; }
};

inline std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// The fields that handlers change, compared bit for bit; the redraw's working
// fields are left out.
inline void ExpectSameView(const ViewState& got, const ViewState& want) {
    EXPECT_EQ(Bits(got.MX), Bits(want.MX)) << "MX " << got.MX << " want " << want.MX;
    EXPECT_EQ(Bits(got.MY), Bits(want.MY)) << "MY " << got.MY << " want " << want.MY;
    EXPECT_EQ(Bits(got.MZ), Bits(want.MZ)) << "MZ " << got.MZ << " want " << want.MZ;
    EXPECT_EQ(Bits(got.D), Bits(want.D)) << "D " << got.D << " want " << want.D;
    EXPECT_EQ(Bits(got.N), Bits(want.N)) << "N " << got.N << " want " << want.N;
    EXPECT_EQ(Bits(got.R1), Bits(want.R1)) << "R1 " << got.R1 << " want " << want.R1;
    EXPECT_EQ(Bits(got.R2), Bits(want.R2)) << "R2 " << got.R2 << " want " << want.R2;
    EXPECT_EQ(Bits(got.R3), Bits(want.R3)) << "R3 " << got.R3 << " want " << want.R3;
    EXPECT_EQ(got.Paso, want.Paso);
    EXPECT_EQ(got.Eje, want.Eje);
}

}  // namespace velkor::test
