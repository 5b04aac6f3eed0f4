#include "controls/drag.h"

#include "core/single.h"

namespace velkor {

const DragRule* FindDrag(std::int16_t Button) {
    const bool held = Button >= kLeftButton && Button <= kLeftButton + kRightButton;
    return held ? &kDragRules[Button - kLeftButton] : nullptr;
}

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

bool ApplyMove(ViewState& v, std::int16_t Button, std::int16_t /*Shift*/, float X, float Y) {
    v.Direccion = CalcularDireccion(X, Y, v.XAnterior, v.YAnterior);
    v.XAnterior = X;
    // 32 bits hold Y on any screen; a Y past them keeps the nearest 32-bit
    // value, so the move is not lost.
    v.YAnterior = ToInt32(Y);
    const DragRule* rule = FindDrag(Button);
    if (!rule) return false;

    // A turn step is kept in double, never rounded.
    const double step = rule->turn ? v.Paso / 70.0 : v.Paso;
    const double across = rule->rightSign * step;
    const std::uint8_t c = v.Direccion;
    const bool down = c == 1 || c == 2 || c == 3, left = c == 1 || c == 4 || c == 7;
    const bool right = c == 3 || c == 6 || c == 9, up = c == 7 || c == 8 || c == 9;
    // Each rule is a read, change and store of its own, in the order Down,
    // Left, Right, Up; with both buttons the two fields are one.
    float& upDown = v.*rule->upDown;
    float& leftRight = v.*rule->leftRight;
    if (down) upDown = Single(upDown - step);
    if (left) leftRight = Single(leftRight - across);
    if (right) leftRight = Single(leftRight + across);
    if (up) upDown = Single(upDown + step);
    return true;
}

}  // namespace velkor
