// The one window: the orange strip, the drawing surface Cuadro between the
// data line Arriba and the banner Abajo, and the two clocks: Reloj, one tick
// a refresh of the screen, on the frame clock, and NuevoTemporal, a plain
// timer. Its handlers only translate events into calls of the core. Inside
// another program's window it is a picture: Cuadro alone, over all of it.
#pragma once

#include <QMetaObject>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/random_source.h"
#include "core/view_state.h"
#include "platform/frame_clock.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/window_mode.h"
#include "rules/program.h"
#include "scene/face_table.h"
#include "scene/frame.h"

namespace velkor {

class Form1 : public QWidget {
    Q_OBJECT
public:
    using Clock = std::chrono::steady_clock;
    // Where the refresh grid reads the time (tests pass a clock they move by
    // hand), and the seconds since midnight that seed the random sequence.
    explicit Form1(
        std::function<Clock::time_point()> now = Clock::now,
        std::function<float()> secondsSinceMidnight = [] { return 0.0f; });

    struct Start {
        enum Mode { FullScreen, InWindow, Inside };
        Start(Mode mode = FullScreen, std::optional<std::uint32_t> host = std::nullopt)
            : mode(mode), host(host) {}
        Mode mode;
        // Inside: the X window drawn in, or none for the root window.
        std::optional<std::uint32_t> host;
    };

    // Start-up: fills the table, shows the window over the whole screen (or
    // in a plain window, or inside another), lays out the controls, sets the
    // view, draws the first frame and starts the clocks.
    void Form_Load(Start start = Start::FullScreen);

    void Cuadro_KeyPress(std::int16_t KeyAscii);
    void Cuadro_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void Abajo_Click();
    void Abajo_DblClick();
    void Reloj_Timer();
    void NuevoTemporal_Timer();

    // Clears Cuadro and draws the figure of the current view.
    void Dibujar();

    ViewState& Vista() { return program_.vista; }
    const PictureBox& Cuadro() const { return *cuadro_; }
    const Label& Arriba() const { return *arriba_; }
    const Label& Abajo() const { return *abajo_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Does what a step of the program asks for, in its order.
    void React(const Reaction& r);
    // An input's step, after the ticks due; its picture the frame clock
    // then sends.
    void Input(const std::function<Reaction()>& step);
    // Reloj ticks that fell due while no refresh came, in one go.
    void RunTicks(std::int64_t count);
    void ShowAtStart(Start start);
    // Home, F11 and the wheel, beside the events above.
    void Cuadro_KeyDown(const QString& name);
    void Cuadro_MouseWheel(int angleDelta);
    void SwitchWindow();
    // The controls over the whole window, in twips; again at every change of
    // its size.
    void LayOut();
    // The window's screen changed size, or the window moved to another screen.
    void Screen_Change();
    void FollowScreen(QScreen* s);

    Program program_;
    TablaCaras caras_;
    Frame frame_;
    RandomSource random_;
    PictureBox* cuadro_;
    Label* arriba_;
    Label* abajo_;
    std::function<float()> secondsSinceMidnight_;
    std::function<Clock::time_point()> now_;
    std::unique_ptr<FrameClock> reloj_;  // from Form_Load on
    ModeSwitch* modeSwitch_ = nullptr;   // from Form_Load on
    QTimer nuevoTemporal_;
    bool fullScreen_ = true;                  // as last seen, minimised or not
    bool picture_ = false;                    // inside another program's window
    QMetaObject::Connection screenGeometry_;  // to the geometry of the window's screen
};

}  // namespace velkor
