// The redraw: turns, moves and projects faces 1 to 5 of the table and traces
// their outlines, keeping every working value in the view state's fields.
#pragma once

#include "core/view_state.h"
#include "scene/face_table.h"
#include "scene/frame.h"

namespace velkor {

// Clears the frame and records one dot and four lines per face.
void DrawFigure(ViewState& v, const TablaCaras& Caras, Frame& Cuadro);

// Transforms one table point into VX, VY, VZ and the projection PX, PY.
// Returns false when the point cannot be projected: a depth of exactly 0
// (PX and PY then keep what they held), or a step whose result is not
// finite (past the single range).
bool Transformar(ViewState& v, const Punto& p);

}  // namespace velkor
