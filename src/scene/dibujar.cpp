#include "scene/dibujar.h"

#include <cstddef>

#include "platform/single.h"

namespace velkor {

namespace {

// Two points side by side: SSE2 works on two doubles at once, rounding each
// lane exactly as one value alone would be rounded.
using Pair = double __attribute__((vector_size(16)));
using PairOfSingles = float __attribute__((vector_size(8)));

// A result stored as a single and read back, as the next step sees it.
inline Pair Held(Pair x) {
    return __builtin_convertvector(__builtin_convertvector(x, PairOfSingles), Pair);
}

inline Pair Load(const double* from) {
    Pair p;
    __builtin_memcpy(&p, from, sizeof p);
    return p;
}

// The transform and projection of 2 x kPairs points, step by step across
// all of them: the points do not depend on one another, so each step of
// every pair can be under way at once. The fields hold singles; x and y are
// what is traced, no point where the point could not be projected.
template <std::size_t kPairs>
struct Projection {
    Pair X1[kPairs], Z1[kPairs], Y1[kPairs], VX[kPairs], VY[kPairs], VZ[kPairs];
    Pair PX[kPairs], PY[kPairs];
    double x[2 * kPairs], y[2 * kPairs];

    // The table's points, widened, as px, py, pz. Each step is worked out in
    // double and stored as a single, in this order, so the later steps see
    // the rounded values of the earlier ones.
    Projection(const ViewState& v, const double* px, const double* py, const double* pz) {
        const double Sen1 = v.Sen1, Cos1 = v.Cos1, Sen2 = v.Sen2, Cos2 = v.Cos2;
        const double Sen3 = v.Sen3, Cos3 = v.Cos3, MX = v.MX, MY = v.MY, MZ = v.MZ;
        const double scale = double(v.D) * 200;
        for (std::size_t k = 0; k < kPairs; ++k) {
            const Pair t = -Load(px + 2 * k), z = Load(pz + 2 * k);  // X mirrored first
            X1[k] = Held(Cos1 * t - Sen1 * z);
            Z1[k] = Held(Sen1 * t + Cos1 * z);
        }
        for (std::size_t k = 0; k < kPairs; ++k) {
            const Pair y = Load(py + 2 * k);
            Y1[k] = Held(Cos2 * y - Sen2 * X1[k]);
            VX[k] = Held((Cos2 * X1[k] + Sen2 * y) + MX);
        }
        for (std::size_t k = 0; k < kPairs; ++k) {
            VY[k] = Held((Sen3 * Z1[k] + Cos3 * Y1[k]) + MY);
            VZ[k] = Held((Cos3 * Z1[k] - Sen3 * Y1[k]) + MZ);
        }
        const Pair one = Pair{} + 1, none = Pair{} + kNoPoint;
        for (std::size_t k = 0; k < kPairs; ++k) {
            // A point at depth 0 has no projection and is never divided by.
            const Pair depth = VZ[k] != 0 ? VZ[k] : one;
            PX[k] = Held(scale * VX[k] / depth);
            PY[k] = Held(scale * VY[k] / depth);
        }
        for (std::size_t k = 0; k < kPairs; ++k) {
            // A step that left the single range, or gave no number, carries
            // into PX, PY or VZ: a NaN or an infinity in X1, Z1, Y1, VX or VY
            // reaches them through a product or a sum, and a quotient by an
            // infinite VZ is finite only when VZ is not. A sum in double of
            // singles cannot overflow; only a NaN or an infinity differs
            // from itself.
            const Pair sum = (PX[k] + PY[k]) + VZ[k];
            const auto ok = (VZ[k] != 0) & (sum - sum == 0);
            const Pair tx = ok ? PX[k] : none, ty = ok ? PY[k] : none;
            __builtin_memcpy(&x[2 * k], &tx, sizeof tx);
            __builtin_memcpy(&y[2 * k], &ty, sizeof ty);
        }
    }

    bool Projected(std::size_t i) const { return VZ[i / 2][i % 2] != 0; }

    // The fields as the transform of point i leaves them; without a
    // projection PX and PY keep their last values.
    void Keep(ViewState& v, std::size_t i) const {
        const std::size_t k = i / 2, l = i % 2;
        v.X1 = Single(X1[k][l]), v.Z1 = Single(Z1[k][l]), v.Y1 = Single(Y1[k][l]);
        v.VX = Single(VX[k][l]), v.VY = Single(VY[k][l]), v.VZ = Single(VZ[k][l]);
        if (Projected(i)) v.PX = Single(PX[k][l]), v.PY = Single(PY[k][l]);
    }
};

}  // namespace

bool Transformar(ViewState& v, const Punto& p) {
    const double x[2] = {p.X, p.X}, y[2] = {p.Y, p.Y}, z[2] = {p.Z, p.Z};
    const Projection<1> one(v, x, y, z);
    one.Keep(v, 0);
    return one.x[0] == one.x[0];
}

void Dibujar(ViewState& v, const TablaCaras& Caras, Frame& Cuadro) {
    Cuadro.Cls();
    v.Sen1 = Single(Sin(v.R1));
    v.Cos1 = Single(Cos(v.R1));
    v.Sen2 = Single(Sin(v.R2));
    v.Cos2 = Single(Cos(v.R2));
    v.Sen3 = Single(Sin(v.R3));
    v.Cos3 = Single(Cos(v.R3));

    // Points 0 to 4 of faces 1 to 5 in drawing order, all transformed
    // first, then traced; the last pair is filled with the last point. The
    // counters NumCara and NumPunto only ever hold the whole numbers 1 to 6,
    // so they count here as integers, which index the table as they are, and
    // are stored where the loops leave them.
    constexpr std::size_t kFaces = 5, kPerFace = 5, kPoints = kFaces * kPerFace;
    constexpr std::size_t kPairs = (kPoints + 1) / 2;
    double x[2 * kPairs], y[2 * kPairs], z[2 * kPairs];
    for (std::size_t f = 0; f < kFaces; ++f) {
        const Cara& cara = Caras.At(int(f) + 1);
        const std::size_t first = f * kPerFace;
        x[first] = cara.Inicio.X, y[first] = cara.Inicio.Y, z[first] = cara.Inicio.Z;
        for (int p = 1; p <= 4; ++p) {
            const Punto& q = cara.TrazoAt(p);
            const std::size_t i = first + std::size_t(p);
            x[i] = q.X, y[i] = q.Y, z[i] = q.Z;
        }
    }
    x[kPoints] = x[kPoints - 1], y[kPoints] = y[kPoints - 1], z[kPoints] = z[kPoints - 1];
    const Projection<kPairs> b(v, x, y, z);

    for (std::size_t first = 0; first < kPoints; first += kPerFace) {
        Cuadro.PSet(Single(b.x[first]), Single(b.y[first]), kWhite);
        for (std::size_t i = first + 1; i < first + kPerFace; ++i)
            Cuadro.Line(Single(b.x[i]), Single(b.y[i]), kWhite);
    }

    // The working fields keep the last point's values, but PX and PY those
    // of the last point that had a projection, if any did.
    std::size_t projected = kPoints;
    while (projected > 0 && !b.Projected(projected - 1)) --projected;
    if (projected > 0) b.Keep(v, projected - 1);
    b.Keep(v, kPoints - 1);
    v.NumCara = 6;
    v.NumPunto = 5;
}

}  // namespace velkor
