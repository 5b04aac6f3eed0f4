#include "controls/drag.h"

#include "core/single.h"

namespace velkor {

std::uint8_t CalcularDireccion(float X, float Y, std::optional<float> XAnterior,
                               std::int32_t YAnterior) {
    // An empty previous X counts as 0; Y is compared with the whole number by value.
    const double x = X, y = Y, px = XAnterior.value_or(0.0f), py = YAnterior;
    std::uint8_t code = 0;
    if (y > py && x < px) code = 1;
    if (y > py && x == px) code = 2;
    if (y > py && x > px) code = 3;
    if (y == py && x < px) code = 4;
    if (y == py && x == px) code = 5;
    if (y == py && x > px) code = 6;
    if (y < py && x < px) code = 7;
    if (y < py && x == px) code = 8;
    if (y < py && x > px) code = 9;
    return code;
}

bool Cuadro_MouseMove(ViewState& v, std::int16_t Button, std::int16_t /*Shift*/, float X, float Y) {
    v.Direccion = CalcularDireccion(X, Y, v.XAnterior, v.YAnterior);
    v.XAnterior = X;
    // 32 bits hold Y on any screen; a Y past them keeps the nearest 32-bit
    // value, so the move is not lost.
    v.YAnterior = ToInt32(Y);
    if (Button < 1 || Button > 3) return false;

    const double paso = v.Paso;
    const double giro = paso / 70.0;  // a turn step: kept in double, never rounded
    const std::uint8_t c = v.Direccion;
    const bool down = c == 1 || c == 2 || c == 3, left = c == 1 || c == 4 || c == 7;
    const bool right = c == 3 || c == 6 || c == 9, up = c == 7 || c == 8 || c == 9;
    // Each rule is a read, change and store of its own, in the order Down, Left, Right, Up.
    switch (Button) {
        case kLeftButton:
            if (down) v.MY = Single(v.MY - paso);
            if (left) v.MX = Single(v.MX + paso);
            if (right) v.MX = Single(v.MX - paso);
            if (up) v.MY = Single(v.MY + paso);
            break;
        case kRightButton:
            if (down) v.R3 = Single(v.R3 - giro);
            if (left) v.R1 = Single(v.R1 - giro);
            if (right) v.R1 = Single(v.R1 + giro);
            if (up) v.R3 = Single(v.R3 + giro);
            break;
        default:  // both buttons
            if (down) v.MZ = Single(v.MZ - paso);
            if (left) v.MZ = Single(v.MZ - paso);
            if (right) v.MZ = Single(v.MZ + paso);
            if (up) v.MZ = Single(v.MZ + paso);
            break;
    }
    return true;
}

}  // namespace velkor
