// The one window: the orange strip, the drawing surface Cuadro between the
// data line Arriba and the banner Abajo, and the two clocks. Its handlers
// only translate events into calls of the core and present the result.
#pragma once

#include <QMetaObject>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>

#include "animation/program.h"
#include "core/random_source.h"
#include "core/view_state.h"
#include "platform/frame_timing.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "scene/face_table.h"
#include "scene/frame.h"

namespace velkor {

class Form1 : public QWidget {
    Q_OBJECT
public:
    using Clock = std::chrono::steady_clock;
    // Where the clocks read the time (tests pass a clock they move by hand),
    // and the seconds since midnight that seed the random sequence at start-up.
    explicit Form1(std::function<Clock::time_point()> now = Clock::now,
                   std::function<float()> secondsSinceMidnight = [] { return 0.0f; });

    enum class Start { FullScreen, InWindow };

    // Start-up: fills the table, shows the window over the whole screen (or
    // in a plain window), lays out the controls, sets the view and draws the
    // first frame.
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

    // Reloj ticks handled since start, for the benchmarks.
    std::uint64_t RelojTicks() const { return relojTicks_; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Does what a step of the program asks for, in its order.
    void React(const Reaction& r);
    // The same after an input, whose picture then goes out as its own frame.
    void ReactToInput(const Reaction& r);
    void ShowAtStart(Start start);
    // Home, F11 and the wheel, beside the events above.
    void NamedKeyPress(const QString& name);
    void WheelTurn(int angleDelta);
    void SwitchWindow();
    // One Reloj tick of a catch-up: the turn and the redraw. The data line
    // is written once the catch-up is done, from its last tick.
    void Girar();
    void EscribirDatos();
    // Paints what changed and puts it on the screen now; false when the
    // window is not shown.
    bool Present();
    Clock::duration FramePeriod() const;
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
    FrameTiming timing_;
    bool dataLineDue_ = false;  // a Reloj tick ran since the data line was written
    bool presenting_ = false;
    bool fullScreen_ = true;  // as last seen, minimised or not
    QMetaObject::Connection screenGeometry_;  // to the geometry of the window's screen
    std::uint64_t relojTicks_ = 0;
};

}  // namespace velkor
