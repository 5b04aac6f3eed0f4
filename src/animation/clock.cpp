#include "animation/clock.h"

#include <cmath>

#include "core/single.h"

namespace velkor {

void Reloj_Timer(ViewState& v) {
    if (v.Eje < 3) v.R1 = Single(double(v.N) + v.R1);
    if (v.Eje > 2 && v.Eje < 6) v.R2 = Single(double(v.N) + v.R2);
    if (v.Eje > 5) v.R3 = Single(double(v.N) + v.R3);
}

void NuevoTemporal_Timer(ViewState& v, float r) {
    // In double, ten times any single below 1 stays below 10.
    v.Eje = ToInt16(std::floor(double(r) * 10) + 1);
}

}  // namespace velkor
