/*
 * Each handler applies one event to the Program it is given and returns a Reaction for the caller
 * to carry out, touching no window itself. Key, wheel, pointer and clock events all work on the
 * same view. Once OnKey has set ended, they return an empty Reaction before changing anything,
 * until StartProgram resets the whole state.
 */
#include "rules/program.h"

#include <cstdlib>

#include "animation/clock.h"
#include "controls/drag.h"
#include "controls/keys.h"

namespace velkor {

void StartProgram(Program& p) {
    p = Program{};
    SetStartView(p.vista);
}

Reaction OnKey(Program& p, std::int16_t KeyAscii) {
    if (p.ended) return {};
    switch (ApplyKey(p.vista, KeyAscii)) {
        case KeyOutcome::End: p.ended = true; return {.end = true};
        case KeyOutcome::ToggleDataLine:
            // Flipped before returning, since the caller reads the new value when it acts on
            // switchDataLine.
            p.dataLineShown = !p.dataLineShown;
            return {.switchDataLine = true, .redraw = true};
        case KeyOutcome::Redraw: break;
    }
    return {.redraw = true};
}

Reaction OnNamedKey(Program& p, std::string_view name) {
    const NamedKey* k = FindNamedKey(name);
    if (p.ended || !k) return {};
    switch (k->outcome) {
        case NamedKeyOutcome::ResetView: ResetView(p.vista); return {.redraw = true};
        case NamedKeyOutcome::SwitchWindow: return {.switchWindow = true};
    }
    return {};
}

Reaction OnWheel(Program& p, int angleDelta) {
    if (p.ended) return {};
    constexpr int kNotch = 120;
    // Wide enough for any angle Qt reports on top of the rest.
    const long long turn = p.wheelRest + static_cast<long long>(angleDelta);
    // Division and remainder both truncate toward zero, so the rest keeps the turn's sign: a rest
    // of 100 and a delta of -250 make -150, which is one 'd' and a rest of -30.
    const long long notches = turn / kNotch;
    p.wheelRest = static_cast<int>(turn % kNotch);
    for (long long i = 0; i < std::llabs(notches); ++i) ApplyKey(p.vista, notches > 0 ? 'D' : 'd');
    return {.redraw = notches != 0};
}

Reaction OnPointerMove(Program& p, std::int16_t Button, std::int16_t Shift, float X, float Y) {
    if (p.ended) return {};
    return {.redraw = ApplyMove(p.vista, Button, Shift, X, Y)};
}

Reaction OnBannerClick(Program& p) {
    return OnKey(p, kSpace);
}

Reaction OnRelojTick(Program& p) {
    if (p.ended) return {};
    Turn(p.vista);
    return {.redraw = true, .writeDataLine = true};
}

Reaction OnRelojTicks(Program& p, std::int64_t count) {
    if (p.ended || count <= 0) return {};
    Turn(p.vista, count);
    return {.redraw = true, .writeDataLine = true};
}

Reaction OnNuevoTemporalTick(Program& p, RandomSource& random) {
    if (p.ended) return {};
    // The ended check comes first, so no random number is drawn after the end.
    ChooseAxis(p.vista, random.Next());
    return {};
}

}  // namespace velkor
