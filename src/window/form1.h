// The one window: the orange strip, the drawing surface Cuadro between the
// data line Arriba and the banner Abajo, and the two clocks. Its handlers
// only translate events into calls of the core and present the result.
#pragma once

#include <QMetaObject>
#include <QWidget>
#include <cstdint>

#include "core/random_source.h"
#include "core/view_state.h"
#include "platform/label.h"
#include "platform/periodic_timer.h"
#include "platform/picture_box.h"
#include "scene/face_table.h"
#include "scene/frame.h"

namespace velkor {

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);

    // Start-up: fills the table, shows the window over the whole screen,
    // lays out the controls, sets the view and draws the first frame.
    void Form_Load();

    void Cuadro_KeyPress(std::int16_t KeyAscii);
    void Cuadro_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void Abajo_Click();
    void Abajo_DblClick();
    void Reloj_Timer();
    void NuevoTemporal_Timer();

    // Clears Cuadro and draws the figure of the current view.
    void Dibujar();

    ViewState& Vista() { return vista_; }
    const PictureBox& Cuadro() const { return *cuadro_; }
    const Label& Arriba() const { return *arriba_; }
    const Label& Abajo() const { return *abajo_; }

#ifdef VELKOR_BENCH_PROBE
    // Benchmark builds only: Reloj ticks handled since start.
    std::uint64_t RelojTicks() const {
        return relojTicks_;
    }
#endif

private:
    void ShowOverWholeScreen();
    // Steps 4 to 7 of the start-up: the controls over the whole window, in twips.
    void LayOut();
    // The window's screen changed size, or the window moved to another screen.
    void Screen_Change();
    void FollowScreen(QScreen* s);

    ViewState vista_;
    TablaCaras caras_;
    Frame frame_;
    RandomSource random_;
    PictureBox* cuadro_;
    Label* arriba_;
    Label* abajo_;
    PeriodicTimer reloj_;
    PeriodicTimer nuevoTemporal_;
    QMetaObject::Connection screenGeometry_;  // to the geometry of the window's screen
    bool ended_ = false;
#ifdef VELKOR_BENCH_PROBE
    std::uint64_t relojTicks_ = 0;
#endif
};

}  // namespace velkor
