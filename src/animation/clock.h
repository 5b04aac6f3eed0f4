// The two clock rules: every Reloj tick turns one angle by N; every
// NuevoTemporal tick picks, from a draw, which angle the next ticks turn.
#pragma once

#include <cstdint>

#include "core/view_state.h"

namespace velkor {

// The angle that the clock turns: Eje 2 or less turns R1, 3 to 5 turns R2,
// 6 or more turns R3.
float ViewState::*TurnedAngle(std::int16_t Eje);

// Turns that angle by N.
void Turn(ViewState& v);

// Turns it by N `times` times, each sum rounded as one tick's: what that many
// ticks give, bit for bit. Once a sum leaves the angle as it was, so would
// every one after, so a long run ends there.
void Turn(ViewState& v, std::int64_t times);

// r is a draw in [0, 1); Eje becomes 1 to 10, each equally likely.
void ChooseAxis(ViewState& v, float r);

}  // namespace velkor
