#include "scene/dibujar.h"

#include <cmath>

#include "platform/single.h"

namespace velkor {

bool Transformar(ViewState& v, const Punto& p) {
    // Each step is worked out in double and stored as a single, in this order,
    // so the later steps see the rounded values of the earlier ones.
    v.VX = p.X;
    v.VY = p.Y;
    v.VZ = p.Z;
    const double t = -double(p.X);  // the model X is mirrored before the turns
    const double y = p.Y, z = p.Z;
    v.X1 = Single(v.Cos1 * t - v.Sen1 * z);
    v.Z1 = Single(v.Sen1 * t + double(v.Cos1) * z);
    v.Y1 = Single(v.Cos2 * y - double(v.Sen2) * v.X1);
    v.VX = Single((double(v.Cos2) * v.X1 + double(v.Sen2) * y) + v.MX);
    v.VY = Single((double(v.Sen3) * v.Z1 + double(v.Cos3) * v.Y1) + v.MY);
    v.VZ = Single((double(v.Cos3) * v.Z1 - double(v.Sen3) * v.Y1) + v.MZ);
    // A point at depth 0 has no projection: PX and PY keep their last values.
    if (v.VZ == 0) return false;
    const double scale = double(v.D) * 200;
    v.PX = Single(scale * v.VX / v.VZ);
    v.PY = Single(scale * v.VY / v.VZ);
    // A sum in double of singles cannot overflow, and carries any NaN or infinity.
    return std::isfinite(double(v.X1) + v.Z1 + v.Y1 + v.VX + v.VY + v.VZ + v.PX + v.PY);
}

void Dibujar(ViewState& v, const TablaCaras& Caras, Frame& Cuadro) {
    Cuadro.Cls();
    v.Sen1 = Single(Sin(v.R1));
    v.Cos1 = Single(Cos(v.R1));
    v.Sen2 = Single(Sin(v.R2));
    v.Cos2 = Single(Cos(v.R2));
    v.Sen3 = Single(Sin(v.R3));
    v.Cos3 = Single(Cos(v.R3));

    // The counters are singles, as fields; they index the table after rounding.
    const auto index = [](float counter) { return static_cast<int>(std::nearbyint(counter)); };
    for (v.NumCara = 1; v.NumCara <= 5; v.NumCara = Single(double(v.NumCara) + 1)) {
        const Cara& cara = Caras.At(index(v.NumCara));
        if (Transformar(v, cara.Inicio))
            Cuadro.PSet(v.PX, v.PY, kWhite);
        else
            Cuadro.PSet(kNoPoint, kNoPoint, kWhite);
        for (v.NumPunto = 1; v.NumPunto <= 4; v.NumPunto = Single(double(v.NumPunto) + 1)) {
            if (Transformar(v, cara.TrazoAt(index(v.NumPunto))))
                Cuadro.Line(v.PX, v.PY, kWhite);
            else
                Cuadro.Line(kNoPoint, kNoPoint, kWhite);
        }
    }
}

}  // namespace velkor
