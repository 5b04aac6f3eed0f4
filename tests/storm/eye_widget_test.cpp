// Through the eye, on the screen: the MZ sweeps drawn by the real window on
// the offscreen platform and read back as pixels, each frame judged against
// the exact lines of the frame it shows.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <cstdio>

#include "eye_sweeps.h"
#include "frame_figure.h"
#include "platform/picture_box.h"
#include "scene/figure.h"
#include "window/form1.h"

namespace {

TEST(ThroughTheEyeOnScreen, EveryFrameShowsWhereTheExactLinesAre) {
    velkor::Form1 form;
    form.Form_Load();
    auto* cuadro = form.findChild<velkor::PictureBox*>();
    ASSERT_NE(cuadro, nullptr);
    velkor::TablaCaras caras;
    velkor::IniciarCaras(caras);
    for (const storm::Sweep& s : storm::kSweeps) {
        SCOPED_TRACE(s.name);
        velkor::test::PictureStats stats;
        int frames = 0;
        for (int mz = storm::kSweepFrom; mz <= storm::kSweepTo; ++mz, ++frames) {
            velkor::ViewState v = s.View();
            v.MZ = static_cast<float>(mz);
            form.Vista() = v;
            form.Dibujar();
            velkor::Frame shown;
            velkor::DrawFigure(v, caras, shown);
            const QImage image = cuadro->grab().toImage();
            ASSERT_EQ(
                velkor::test::JudgePicture(image, cuadro->DrawingArea(),
                                           storm::FigureOf(shown, storm::kScreenTwipsPerPixel),
                                           storm::kFrameReach, &stats),
                std::nullopt)
                << "MZ " << mz;
        }
        std::printf("[ eye on screen ] %s: %d frames, %ld figure pixels, %ld visible lines\n",
                    s.name, frames, stats.figurePixels, stats.visibleLines);
        if (s.inView) {
            EXPECT_GT(stats.visibleLines, 0);
        }
    }
}

}  // namespace
