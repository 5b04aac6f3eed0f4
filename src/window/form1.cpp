#include "window/form1.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include "animation/data_line.h"
#include "platform/foreign_window.h"
#include "platform/full_screen.h"
#include "platform/native_window.h"
#include "platform/window_mode.h"
#include "scene/figure.h"
#include "window/banner.h"
#include "window/layout.h"
#include "window/window_icon.h"

namespace velkor {

namespace {

constexpr float kLabelHeight = 255;  // twips: 17 pixels at 96 dots per inch

QRect ToQRect(const PixelRect& r) {
    return {r.left, r.top, r.width, r.height};
}

}  // namespace

Form1::Form1(std::function<Clock::time_point()> now, std::function<float()> secondsSinceMidnight)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      cuadro_(new PictureBox(this)),
      arriba_(new Label(Qt::AlignLeft, kLabelHeight, this)),
      abajo_(new Label(Qt::AlignHCenter, kLabelHeight, this)),
      secondsSinceMidnight_(std::move(secondsSinceMidnight)),
      now_(std::move(now)) {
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

    connect(cuadro_, &PictureBox::KeyPress, this, &Form1::Cuadro_KeyPress);
    connect(cuadro_, &PictureBox::KeyDown, this, &Form1::Cuadro_KeyDown);
    connect(cuadro_, &PictureBox::MouseMove, this, &Form1::Cuadro_MouseMove);
    connect(cuadro_, &PictureBox::MouseWheel, this, &Form1::Cuadro_MouseWheel);
    connect(abajo_, &Label::Click, this, &Form1::Abajo_Click);
    connect(abajo_, &Label::DblClick, this, &Form1::Abajo_DblClick);
    nuevoTemporal_.setInterval(1500);
    connect(&nuevoTemporal_, &QTimer::timeout, this, [this] {
        reloj_->RunDue();  // the ticks before the choice turn the axis chosen before
        NuevoTemporal_Timer();
    });
}

void Form1::ShowAtStart(Start start) {
    fullScreen_ = start.mode == Start::FullScreen;
    picture_ = start.mode == Start::Inside;
    if (picture_) {
        ShowInside(*this, start.host);
        return;
    }
    KeepWithinReach(*this);
    if (fullScreen_)
        ShowFullScreenWhereLooked(*this);
    else
        ShowInWindowWhereLooked(*this);
    activateWindow();  // keys arrive only once the window is active
    raise();
    modeSwitch_ = new ModeSwitch(*this, fullScreen_);
    KeepWithinScreens(*this);
}

void Form1::Form_Load(Start start) {
    IniciarCaras(caras_);
    abajo_->SetCaption(TextoVer);
    ShowAtStart(start);
    LayOut();
    arriba_->SetVisible(false);
    if (picture_) {
        // A picture: nobody is there to read the keys, and no frame is needed.
        abajo_->SetVisible(false);
        cuadro_->SetBorder(false);
    }
    FollowScreen(screen());
    connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* s) {
        FollowScreen(s);
        Screen_Change();
    });

    random_.Seed(secondsSinceMidnight_());
    StartProgram(program_);
    cuadro_->setFocus();
    Dibujar();
    reloj_ = StartFrameClock(*this, now_);
    connect(reloj_.get(), &FrameClock::Tick, this, &Form1::Reloj_Timer);
    connect(reloj_.get(), &FrameClock::Ticks, this, &Form1::RunTicks);
    nuevoTemporal_.start();
}

void Form1::LayOut() {
    const double tpp = TwipsPerPixel(screen()->logicalDotsPerInch());
    cuadro_->SetTwipsPerPixel(tpp);
    if (picture_) {
        cuadro_->setGeometry(rect());
        return;
    }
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

void Form1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Laid out again at every size, not once only: a banner left outside the
    // window would hide the only hint of Esc. The view is kept.
    LayOut();
}

void Form1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || isMinimized()) return;
    // Full screen began or ended, by F11 or by the window manager.
    if (isFullScreen() == fullScreen_) return;
    fullScreen_ = isFullScreen();
    FitToState(*this);
}

void Form1::Screen_Change() {
    if (program_.ended || !screen()) return;
    // Under Wayland the compositor sizes a full-screen window, and takes a
    // size of the window's own larger than it asked for as a protocol error
    // (weston 14): its screen may change for a moment as it is shown.
    if (fullScreen_ && !OnWayland()) {
        // Without a window manager nothing else moves the window.
        SetGeometryKeepingState(*this, screen()->geometry());
    }
    LayOut();  // another screen may have another number of dots per inch
}

void Form1::SwitchWindow() {
    modeSwitch_->Switch();
}

void Form1::Dibujar() {
    DrawFigure(program_.vista, caras_, frame_);
    cuadro_->Present(frame_);
}

void Form1::React(const Reaction& r) {
    if (r.end) {
        // Nothing more is handled: the clocks stop and the loop ends.
        reloj_->End();
        nuevoTemporal_.stop();
        QCoreApplication::exit(0);
        return;
    }
    if (r.switchWindow) SwitchWindow();
    if (r.switchDataLine) {
        arriba_->SetVisible(program_.dataLineShown);
        abajo_->SetCaption(program_.dataLineShown ? TextoOcultar : TextoVer);
    }
    if (r.redraw) Dibujar();
    if (r.writeDataLine) arriba_->SetCaption(DataLine(program_.vista).View());
}

void Form1::Input(const std::function<Reaction()>& step) {
    const auto handle = [&] {
        const Reaction r = step();
        React(r);
        return r.redraw;
    };
    if (reloj_)
        reloj_->Input(handle);
    else
        handle();  // before Form_Load: no clock yet
}

void Form1::Cuadro_KeyPress(std::int16_t KeyAscii) {
    Input([&] { return OnKey(program_, KeyAscii); });
}

void Form1::Cuadro_KeyDown(const QString& name) {
    Input([&] { return OnNamedKey(program_, name.toStdString()); });
}

void Form1::Cuadro_MouseWheel(int angleDelta) {
    Input([&] { return OnWheel(program_, angleDelta); });
}

void Form1::Cuadro_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y) {
    Input([&] { return OnPointerMove(program_, Button, Shift, X, Y); });
}

void Form1::Abajo_Click() {
    Input([&] { return OnBannerClick(program_); });
}

void Form1::Abajo_DblClick() {
    Input([&] { return OnBannerClick(program_); });
}

void Form1::Reloj_Timer() {
    React(OnRelojTick(program_));
}

void Form1::RunTicks(std::int64_t count) {
    React(OnRelojTicks(program_, count));
}

void Form1::NuevoTemporal_Timer() {
    React(OnNuevoTemporalTick(program_, random_));
}

}  // namespace velkor
