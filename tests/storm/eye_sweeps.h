// The views that MZ is swept through, from -350 to +50 one unit at a time.
#pragma once

#include "core/view_state.h"

namespace storm {

struct Sweep {
    const char* name;
    float R1, R2, R3, MX, MY, D;
    bool inView;              // some line shows in the area
    bool reachesZeroDepth;    // some point lands exactly at depth 0
    bool reachesSingleRange;  // some projection exceeds 10^30 twips or overflows

    // The start-up view with this sweep's angles, offsets and scale.
    velkor::ViewState View() const {
        velkor::ViewState v;
        velkor::SetStartView(v);
        v.R1 = R1, v.R2 = R2, v.R3 = R3, v.MX = MX, v.MY = MY, v.D = D;
        return v;
    }
};

inline constexpr Sweep kSweeps[] = {
    {"turned as at start", 5.68319f, 6.28319f, 5.79778f, -75, -75, 100, true, false, false},
    {"square on", 0, 0, 0, -75, -75, 100, true, true, false},
    {"square on, centred on the line of sight", 0, 0, 0, 0, 0, 100, true, true, false},
    // Two corners stay on the line of sight, at the surface's origin, while
    // the others fly out to the single range: lines from and to the far ends.
    {"square on, a corner on the line of sight, to the single range", 0, 0, 0, -30, -30, 1e34f,
     true, true, true},
    {"turned, to the single range", 5.68319f, 6.28319f, 5.79778f, -75, -75, 1e35f, false, false,
     true},
};

inline constexpr int kSweepFrom = -350, kSweepTo = 50;

}  // namespace storm
