#include "controls/keys.h"

#include "core/single.h"

namespace velkor {

KeyOutcome ApplyKey(ViewState& v, std::int16_t KeyAscii) {
    const KeyCommand* k = FindKey(KeyAscii);
    if (!k) return KeyOutcome::Redraw;
    if (k->field) {
        // A step of N times plus or minus one is N itself, exactly.
        const double step = k->timesN ? k->step * v.N : k->step;
        v.*k->field = Single(double(v.*k->field) + step);
    }
    return k->outcome;
}

void ResetView(ViewState& v) {
    const std::int16_t eje = v.Eje;
    v = ViewState{};
    SetStartView(v);
    v.Eje = eje;
}

}  // namespace velkor
