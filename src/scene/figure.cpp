// The redraw one point at a time: each step worked out in double from the
// singles it reads and rounded once, to single, when it is stored.
#include "scene/figure.h"

#include <cmath>

#include "core/single.h"

namespace velkor {

namespace {

// The loop counters hold the whole numbers 1 to 6, as singles; an index is
// the counter rounded to nearest, which for them is the number itself.
int Index(float counter) {
    return static_cast<int>(std::lrint(counter));
}

}  // namespace

bool Transformar(ViewState& v, const Punto& p) {
    v.VX = p.X, v.VY = p.Y, v.VZ = p.Z;
    const double t = -double(p.X), y = p.Y, z = p.Z;  // X is mirrored first
    v.X1 = Single(v.Cos1 * t - v.Sen1 * z);
    v.Z1 = Single(v.Sen1 * t + v.Cos1 * z);
    v.Y1 = Single(v.Cos2 * y - v.Sen2 * double(v.X1));
    v.VX = Single((v.Cos2 * double(v.X1) + v.Sen2 * y) + v.MX);
    v.VY = Single((v.Sen3 * double(v.Z1) + v.Cos3 * double(v.Y1)) + v.MY);
    v.VZ = Single((v.Cos3 * double(v.Z1) - v.Sen3 * double(v.Y1)) + v.MZ);
    if (v.VZ == 0) return false;  // never divided by
    const double scale = double(v.D) * 200;
    v.PX = Single(scale * v.VX / v.VZ);
    v.PY = Single(scale * v.VY / v.VZ);
    // A step past the single range, or with no number, leaves no point.
    for (const float step : {v.X1, v.Z1, v.Y1, v.VX, v.VY, v.VZ, v.PX, v.PY})
        if (!std::isfinite(step)) return false;
    return true;
}

void DrawFigure(ViewState& v, const TablaCaras& Caras, Frame& Cuadro) {
    Cuadro.Cls();
    v.Sen1 = Single(Sin(v.R1));
    v.Cos1 = Single(Cos(v.R1));
    v.Sen2 = Single(Sin(v.R2));
    v.Cos2 = Single(Cos(v.R2));
    v.Sen3 = Single(Sin(v.R3));
    v.Cos3 = Single(Cos(v.R3));

    // A point that cannot be projected is recorded as no point: no dot, and
    // no line to or from it; the rest of the frame is drawn.
    for (v.NumCara = 1; v.NumCara <= 5; v.NumCara = Single(v.NumCara + 1.0)) {
        bool ok = Transformar(v, Caras.At(Index(v.NumCara)).Inicio);
        Cuadro.PSet(ok ? v.PX : kNoPoint, ok ? v.PY : kNoPoint, kWhite);
        for (v.NumPunto = 1; v.NumPunto <= 4; v.NumPunto = Single(v.NumPunto + 1.0)) {
            ok = Transformar(v, Caras.At(Index(v.NumCara)).TrazoAt(Index(v.NumPunto)));
            Cuadro.Line(ok ? v.PX : kNoPoint, ok ? v.PY : kNoPoint, kWhite);
        }
    }
}

}  // namespace velkor
