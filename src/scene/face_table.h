// The cube as a table of six faces, each the outline that the redraw traces.
// Filled once by IniciarCaras at start-up and never changed afterwards.
#pragma once

#include <array>

namespace velkor {

struct Punto {
    float X = 0, Y = 0, Z = 0;
};

struct Cara {
    Punto Inicio;                // point 0: where the outline starts
    std::array<Punto, 4> Trazo;  // points 1 to 4; point 4 closes on point 0
    Punto Sexto;                 // point 5: filled, read by nothing

    // Trazo counts from 1, as the point numbers do.
    const Punto& TrazoAt(int p) const { return Trazo.at(static_cast<std::size_t>(p - 1)); }
};

// Faces 1 to 6.
struct TablaCaras {
    std::array<Cara, 6> caras;

    const Cara& At(int f) const { return caras.at(static_cast<std::size_t>(f - 1)); }
    Cara& At(int f) { return caras.at(static_cast<std::size_t>(f - 1)); }
};

void IniciarCaras(TablaCaras& Caras);

}  // namespace velkor
