#include "scene/face_table.h"

namespace velkor {

void IniciarCaras(TablaCaras& Caras) {
    // Face 1 is the square Y = -30; faces 2 to 5 each run along the top
    // square, down an upright edge, along the bottom square and back up.
    // Face 6 repeats edges of faces 2 to 5 and is never drawn.
    static constexpr float P = 30, M = -30;
    static constexpr Cara table[6] = {
        {{P, M, P}, {{{P, M, M}, {M, M, M}, {M, M, P}, {P, M, P}}}, {0, M, 0}},
        {{P, P, M}, {{{M, P, M}, {M, M, M}, {P, M, M}, {P, P, M}}}, {0, 0, M}},
        {{M, P, M}, {{{M, P, P}, {M, M, P}, {M, M, M}, {M, P, M}}}, {M, 0, 0}},
        {{M, P, P}, {{{P, P, P}, {P, M, P}, {M, M, P}, {M, P, P}}}, {0, P, P}},
        {{P, P, P}, {{{P, P, M}, {P, M, M}, {P, M, P}, {P, P, P}}}, {P, 0, 0}},
        {{M, P, M}, {{{P, P, M}, {P, P, P}, {M, P, P}, {M, P, M}}}, {0, P, 0}},
    };
    for (int f = 1; f <= 6; ++f) Caras.At(f) = table[f - 1];
}

}  // namespace velkor
