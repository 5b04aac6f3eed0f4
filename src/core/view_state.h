// The view state: every field that the handlers share, in one copyable value.
// Handlers read and write the fields directly; the start values are set by
// SetStartView, as the last step of start-up before the first frame.
#pragma once

#include <cstdint>
#include <optional>

namespace velkor {

struct ViewState {
    float MX = 0, MY = 0, MZ = 0;  // offsets added after the turns
    float D = 0;                   // projection scale
    float N = 0;                   // angle increment per tick and per rotation key
    float R1 = 0, R2 = 0, R3 = 0;  // rotation angles, radians

    // Working values of the redraw; they keep the last point of the last frame.
    float NumCara = 0, NumPunto = 0;
    float Sen1 = 0, Sen2 = 0, Sen3 = 0;
    float Cos1 = 0, Cos2 = 0, Cos3 = 0;
    float X1 = 0, Y1 = 0, Z1 = 0;
    float PX = 0, PY = 0;
    float VX = 0, VY = 0, VZ = 0;

    std::uint8_t Direccion = 0;      // direction code of the last mouse move
    std::optional<float> XAnterior;  // empty until the first mouse move
    std::int32_t YAnterior = 0;      // previous mouse Y, made whole; 32 bits for any screen
    std::uint8_t Paso = 0;           // step of a mouse drag
    std::int16_t Eje = 0;            // which angle the clock turns
};

// Sets the start-up values: the nearest singles to the decimals below.
// Direccion, XAnterior, YAnterior and Eje keep their zero values.
inline void SetStartView(ViewState& v) {
    v.Paso = 2;
    v.MX = -75;
    v.MY = -75;
    v.N = 0.01f;
    v.MZ = -350;
    v.D = 100;
    v.R1 = 5.68319f;
    v.R2 = 6.28319f;  // a little more than one turn, not 2 pi
    v.R3 = 5.79778f;
}

}  // namespace velkor
