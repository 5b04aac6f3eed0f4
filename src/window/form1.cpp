#include "window/form1.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include "animation/clock.h"
#include "animation/data_line.h"
#include "controls/drag.h"
#include "controls/keys.h"
#include "platform/frame_pacer.h"
#include "platform/native_window.h"
#include "scene/dibujar.h"
#include "window/banner.h"
#include "window/layout.h"
#include "window/window_icon.h"

namespace velkor {

namespace {

constexpr float kLabelHeight = 255;  // twips: 17 pixels at 96 dots per inch

// Reloj's ticks are run just before each frame is shown; the loop wakes
// for them on its own only when no frame is (a hidden window).
constexpr int kRelojWakeMs = 50;

QRect ToQRect(const PixelRect& r) {
    return {r.left, r.top, r.width, r.height};
}

}  // namespace

Form1::Form1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      cuadro_(new PictureBox(this)),
      arriba_(new Label(Qt::AlignLeft, kLabelHeight, this)),
      abajo_(new Label(Qt::AlignHCenter, kLabelHeight, this)),
      reloj_(
          1, [this] { Reloj_Timer(); }, nullptr, kRelojWakeMs),
      nuevoTemporal_(1500, [this] {
          reloj_.CatchUp();  // the ticks due before this one come first
          NuevoTemporal_Timer();
      }) {
    setWindowTitle("Form1");
    const QImage icon(reinterpret_cast<const uchar*>(kIconPixels), kIconSize, kIconSize,
                      QImage::Format_ARGB32);
    setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 128, 0));
    setPalette(pal);
    setCursor(Qt::CrossCursor);  // over the window's own background only
    setFocusPolicy(Qt::NoFocus);
    setFocusProxy(cuadro_);
    // A frame every display refresh, not every tick, with the ticks due by then.
    auto* pacer = new FramePacer(*this);
    pacer->BeforeFrame([this] { reloj_.CatchUp(); });

    connect(cuadro_, &PictureBox::KeyPress, this, &Form1::Cuadro_KeyPress);
    connect(cuadro_, &PictureBox::MouseMove, this, &Form1::Cuadro_MouseMove);
    connect(abajo_, &Label::Click, this, &Form1::Abajo_Click);
    connect(abajo_, &Label::DblClick, this, &Form1::Abajo_DblClick);
}

void Form1::ShowOverWholeScreen() {
    SkipTaskbar(*this);
    // Without a window manager a full-screen request alone leaves the
    // default size, so the geometry is set first.
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    setGeometry(s->geometry());
    showFullScreen();
    activateWindow();  // keys arrive only once the window is active
    raise();
}

void Form1::Form_Load() {
    IniciarCaras(caras_);
    abajo_->SetCaption(TextoVer);
    ShowOverWholeScreen();
    LayOut();
    arriba_->SetVisible(false);
    FollowScreen(screen());
    connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* s) {
        FollowScreen(s);
        Screen_Change();
    });

    random_.Seed(SecondsSinceMidnight());
    SetStartView(vista_);
    cuadro_->setFocus();
    Dibujar();
}

void Form1::LayOut() {
    // Positions in twips from here on.
    const double tpp = TwipsPerPixel(screen()->logicalDotsPerInch());
    cuadro_->SetTwipsPerPixel(tpp);
    const auto width = static_cast<float>(this->width() * tpp);
    const auto height = static_cast<float>(this->height() * tpp);
    const Layout l = ComputeLayout(width, height, arriba_->Height(), abajo_->Height());
    cuadro_->setGeometry(ToQRect(ToPixels(l.Cuadro, tpp)));
    abajo_->setGeometry(ToQRect(ToPixels(l.Abajo, tpp)));
    arriba_->setGeometry(ToQRect(ToPixels(l.Arriba, tpp)));
}

void Form1::FollowScreen(QScreen* s) {
    disconnect(screenGeometry_);
    if (s) screenGeometry_ = connect(s, &QScreen::geometryChanged, this, &Form1::Screen_Change);
}

void Form1::Screen_Change() {
    // Laid out again on every change of the screen, not once only: a banner
    // left off screen would hide the only hint of Esc. The view is kept.
    if (ended_ || !screen()) return;
    // Without a window manager nothing else moves the window; a change of
    // size by hand ends full screen in Qt's eyes, so that is asked for again.
    const Qt::WindowStates state = windowState();
    setGeometry(screen()->geometry());
    setWindowState(state);
    LayOut();
}

void Form1::Dibujar() {
    velkor::Dibujar(vista_, caras_, frame_);
    cuadro_->Present(frame_);
}

void Form1::Cuadro_KeyPress(std::int16_t KeyAscii) {
    if (ended_) return;
    switch (velkor::Cuadro_KeyPress(vista_, KeyAscii)) {
        case KeyOutcome::End:
            // Nothing more is handled: the clocks stop and the loop ends.
            ended_ = true;
            reloj_.Stop();
            nuevoTemporal_.Stop();
            QCoreApplication::exit(0);
            return;
        case KeyOutcome::ToggleDataLine:
            if (arriba_->Visible() == -1) {
                arriba_->SetVisible(false);
                abajo_->SetCaption(TextoVer);
            } else {
                arriba_->SetVisible(true);
                abajo_->SetCaption(TextoOcultar);
            }
            break;
        case KeyOutcome::Redraw: break;
    }
    Dibujar();
}

void Form1::Cuadro_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y) {
    if (ended_) return;
    if (velkor::Cuadro_MouseMove(vista_, Button, Shift, X, Y)) Dibujar();
}

void Form1::Abajo_Click() {
    Cuadro_KeyPress(kSpace);
}

void Form1::Abajo_DblClick() {
    Cuadro_KeyPress(kSpace);
}

void Form1::Reloj_Timer() {
    if (ended_) return;
#ifdef VELKOR_BENCH_PROBE
    ++relojTicks_;
#endif
    velkor::Reloj_Timer(vista_);
    Dibujar();
    arriba_->SetCaption(DataLine(vista_).View());
}

void Form1::NuevoTemporal_Timer() {
    if (ended_) return;
    velkor::NuevoTemporal_Timer(vista_, random_.Next());
}

}  // namespace velkor
