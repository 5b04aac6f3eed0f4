// The redraw: turns, moves and projects faces 1 to 5 of the table and traces
// their outlines, keeping every working value in the view state's fields.
#pragma once

#include "core/view_state.h"
#include "scene/face_table.h"
#include "scene/frame.h"

namespace velkor {

// How many points the transform works on at once: two on every x86-64
// processor, four where it has AVX. Every width gives the same bits.
enum class Lanes { kTwo, kFour };
bool Supported(Lanes lanes);
Lanes Widest();  // of those this processor supports

// Clears the frame and records one dot and four lines per face, at the
// widest width, or at the one given (two lanes where it is not supported).
void Dibujar(ViewState& v, const TablaCaras& Caras, Frame& Cuadro);
void Dibujar(ViewState& v, const TablaCaras& Caras, Frame& Cuadro, Lanes lanes);

// Transforms one table point into VX, VY, VZ and the projection PX, PY.
// Returns false when the point cannot be projected: a depth of exactly 0,
// or a step whose result is not finite (past the single range).
bool Transformar(ViewState& v, const Punto& p);

}  // namespace velkor
