// An event storm through the real window: key, pointer and click events sent
// to its controls as the desktop would send them, and clock ticks, with the
// core driven alongside on the same events. After every event the window's
// view must equal the core's bit for bit, the labels must say what the core
// says, and now and then the picture on the screen is judged pixel by pixel.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "animation/data_line.h"
#include "controls/keys.h"
#include "event_model.h"
#include "event_source.h"
#include "frame_figure.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "view_checks.h"
#include "window/banner.h"
#include "window/form1.h"

namespace {

using storm::Event;

class Lockstep {
public:
    Lockstep() { Start(); }

    // A new window, as a new start of the program; the core starts over with it.
    void Start() {
        // The clocks stand still: only the storm's own ticks run.
        form_ = std::make_unique<velkor::Form1>([] { return velkor::Form1::Clock::time_point{}; });
        form_->Form_Load();
        cuadro_ = form_->findChild<velkor::PictureBox*>();
        for (velkor::Label* label : form_->findChildren<velkor::Label*>())
            if (label == &form_->Abajo()) abajo_ = label;
        if (++windows_ > 1) world_.Restart();
        // Both start from the same view.
        velkor::test::ExpectSameView(form_->Vista(), world_.Vista());
    }

    void Key(std::int16_t code) {
        const QString text(QChar(static_cast<char16_t>(code)));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QCoreApplication::sendEvent(cuadro_, &press);
        Expect(world_.Apply({Event::Kind::Key, code, 0, 0, 0, 0}));
        if (code == velkor::kEscape) {
            // Ended: no further event reaches the view.
            const velkor::ViewState before = form_->Vista();
            QKeyEvent again(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, "q");
            QCoreApplication::sendEvent(cuadro_, &again);
            form_->Reloj_Timer();
            SCOPED_TRACE("an event after Esc");
            velkor::test::ExpectSameView(form_->Vista(), before);
            Start();
        }
    }

    // A move to (x, y) pixels from the drawing area's corner, buttons as a sum.
    void Move(std::int16_t button, double x, double y) {
        const Qt::MouseButtons held = (button & 1 ? Qt::LeftButton : Qt::NoButton) |
                                      (button & 2 ? Qt::RightButton : Qt::NoButton) |
                                      (button & 4 ? Qt::MiddleButton : Qt::NoButton);
        const QPointF local = QPointF(x, y) + cuadro_->DrawingArea().topLeft();
        QMouseEvent move(QEvent::MouseMove, local, cuadro_->mapToGlobal(local), Qt::NoButton, held,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(cuadro_, &move);
        const double tpp = storm::kTwipsPerPixel;
        Expect(world_.Apply({Event::Kind::Move, 0, button, 0, static_cast<float>(x * tpp),
                             static_cast<float>(y * tpp)}));
    }

    // A click, or a double click, which the banner reports as a click and a double click.
    void Click(bool twice) {
        const QPointF centre = QRectF(abajo_->rect()).center();
        const auto send = [&](QEvent::Type type) {
            QMouseEvent e(type, centre, abajo_->mapToGlobal(centre), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
            QCoreApplication::sendEvent(abajo_, &e);
        };
        send(QEvent::MouseButtonPress);
        send(QEvent::MouseButtonRelease);
        Expect(world_.Apply({Event::Kind::Banner, 0, 0, 0, 0, 0}));
        if (!twice) return;
        send(QEvent::MouseButtonDblClick);
        send(QEvent::MouseButtonRelease);
        Expect(world_.Apply({Event::Kind::Banner, 0, 0, 0, 0, 0}));
    }

    void Tick() {
        form_->Reloj_Timer();
        Expect(world_.Apply({Event::Kind::Tick, 0, 0, 0, 0, 0}));
        ASSERT_EQ(form_->Arriba().Caption(), velkor::DataLine(world_.Vista()).View());
    }

    // The window draws from a seed of its own, taken from the clock: the run
    // stays repeatable with the core's choice in both.
    void Choice() {
        form_->NuevoTemporal_Timer();
        ASSERT_GE(form_->Vista().Eje, 1);
        ASSERT_LE(form_->Vista().Eje, 10);
        Expect(world_.Apply({Event::Kind::Choice, 0, 0, 0, 0, 0}));
        form_->Vista().Eje = world_.Vista().Eje;
    }

    void Agree() const {
        velkor::test::ExpectSameView(form_->Vista(), world_.Vista());
        const bool shown = world_.DataLineShown();
        ASSERT_EQ(form_->Arriba().isVisibleTo(form_.get()), shown);
        ASSERT_EQ(form_->Abajo().Caption(), shown ? velkor::TextoOcultar : velkor::TextoVer);
    }

    void JudgePicture(velkor::test::PictureStats& stats) const {
        const QImage image = cuadro_->grab().toImage();
        const auto fault = velkor::test::JudgePicture(
            image, cuadro_->DrawingArea(), storm::FigureOf(world_.Cuadro(), storm::kTwipsPerPixel),
            storm::kFrameReach, &stats);
        ASSERT_EQ(fault, std::nullopt);
    }

    long Windows() const { return windows_; }

private:
    static void Expect(const std::optional<std::string>& fault) { ASSERT_EQ(fault, std::nullopt); }

    storm::World world_;
    std::unique_ptr<velkor::Form1> form_;
    velkor::PictureBox* cuadro_ = nullptr;
    velkor::Label* abajo_ = nullptr;
    long windows_ = 0;
};

TEST(WidgetStorm, RandomEventsThroughTheWindowMatchTheCore) {
    const char* text = std::getenv("VELKOR_WIDGET_STORM_EVENTS");
    const long events = text && *text ? std::strtol(text, nullptr, 10) : 100'000;
    const char* seedText = std::getenv("VELKOR_STORM_SEED");
    const auto seed = seedText && *seedText ? std::strtoull(seedText, nullptr, 10) : 77;
    storm::EventSource source(seed);
    Lockstep lockstep;
    velkor::test::PictureStats stats;
    long pictures = 0;
    double x = 200, y = 200;  // pixels
    const auto t0 = std::chrono::steady_clock::now();
    for (long i = 0; i < events; ++i) {
        SCOPED_TRACE(testing::Message() << "event " << i);
        const int pick = source.Uniform(0, 99);
        if (pick < 30) {
            lockstep.Tick();
        } else if (pick < 33) {
            lockstep.Choice();
        } else if (pick < 36) {
            lockstep.Click(source.Uniform(0, 1));
        } else if (pick < 60) {
            lockstep.Key(source.Key());
        } else {
            // Steps of a few pixels, now and then a fraction, a jump or a drag far off the
            // window, within what a pointer can report.
            const int where = source.Uniform(0, 99);
            if (where < 80) {
                x += source.Uniform(-3, 3), y += source.Uniform(-3, 3);
            } else if (where < 90) {
                x += source.Real(-2, 2), y += source.Real(-2, 2);
            } else {
                x = source.Real(-40000, 40000), y = source.Real(-40000, 40000);
            }
            lockstep.Move(static_cast<std::int16_t>(source.Uniform(0, 7)), x, y);
        }
        if (HasFailure()) return;
        lockstep.Agree();
        if (i % 250 == 0) lockstep.JudgePicture(stats), ++pictures;
        if (HasFailure()) return;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf(
        "[ widget storm ] seed %llu: %ld events in %.2f s, %ld windows, %ld pictures judged "
        "(%ld figure pixels)\n",
        static_cast<unsigned long long>(seed), events, seconds, lockstep.Windows(), pictures,
        stats.figurePixels);
}

}  // namespace
