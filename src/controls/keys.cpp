#include "controls/keys.h"

#include "core/single.h"

namespace velkor {

KeyOutcome Cuadro_KeyPress(ViewState& v, std::int16_t KeyAscii) {
    // The step of N is the double 0.01, not the single nearest to it.
    constexpr double kPasoN = 0.01;
    switch (KeyAscii) {
        case 'q': v.MX = Single(double(v.MX) - 1); break;
        case 'Q': v.MX = Single(double(v.MX) + 1); break;
        case 'a': v.MY = Single(double(v.MY) - 1); break;
        case 'A': v.MY = Single(double(v.MY) + 1); break;
        case 'z': v.MZ = Single(double(v.MZ) - 1); break;
        case 'Z': v.MZ = Single(double(v.MZ) + 1); break;
        case 'd': v.D = Single(double(v.D) - 5); break;
        case 'D': v.D = Single(double(v.D) + 5); break;
        case 'w': v.R1 = Single(double(v.R1) - v.N); break;
        case 'W': v.R1 = Single(double(v.R1) + v.N); break;
        case 's': v.R2 = Single(double(v.R2) - v.N); break;
        case 'S': v.R2 = Single(double(v.R2) + v.N); break;
        case 'x': v.R3 = Single(double(v.R3) - v.N); break;
        case 'X': v.R3 = Single(double(v.R3) + v.N); break;
        case 'e': v.N = Single(double(v.N) + kPasoN); break;
        case 'E': v.N = Single(double(v.N) - kPasoN); break;
        case kSpace: return KeyOutcome::ToggleDataLine;
        case kEscape: return KeyOutcome::End;
        default: break;
    }
    return KeyOutcome::Redraw;
}

}  // namespace velkor
