// The cube's outlines: the table as filled, and the properties the redraw
// relies on (closed outlines, one edge per step, all twelve edges covered).
#include "scene/face_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <utility>

namespace velkor {
namespace {

using Key = std::array<float, 3>;
// An array compares exactly and has an order, so a point can be tested with EXPECT_EQ and used as
// a set or map key.
Key K(const Punto& p) {
    return {p.X, p.Y, p.Z};
}

// Covers the outline only, points 0 to 4; point 5 is read from Sexto directly. The reference
// points into c, which must outlive it.
const Punto& PointOf(const Cara& c, int n) {
    return n == 0 ? c.Inicio : c.TrazoAt(n);
}

TablaCaras Filled() {
    TablaCaras t;
    IniciarCaras(t);
    return t;
}

TEST(FaceTable, HoldsTheOutlinesPointByPoint) {
    constexpr float P = 30, M = -30;
    // Faces 1 to 6, points 0 to 5.
    // clang-format off
    const Key expected[6][6] = {
        {{P, M, P}, {P, M, M}, {M, M, M}, {M, M, P}, {P, M, P}, {0, M, 0}},
        {{P, P, M}, {M, P, M}, {M, M, M}, {P, M, M}, {P, P, M}, {0, 0, M}},
        {{M, P, M}, {M, P, P}, {M, M, P}, {M, M, M}, {M, P, M}, {M, 0, 0}},
        {{M, P, P}, {P, P, P}, {P, M, P}, {M, M, P}, {M, P, P}, {0, P, P}},
        {{P, P, P}, {P, P, M}, {P, M, M}, {P, M, P}, {P, P, P}, {P, 0, 0}},
        {{M, P, M}, {P, P, M}, {P, P, P}, {M, P, P}, {M, P, M}, {0, P, 0}},
    };
    // clang-format on
    const TablaCaras t = Filled();
    // Faces count from 1 in the table but from 0 in the array, hence f - 1.
    for (int f = 1; f <= 6; ++f) {
        for (int n = 0; n <= 4; ++n) {
            SCOPED_TRACE(testing::Message() << "face " << f << " point " << n);
            EXPECT_EQ(K(PointOf(t.At(f), n)), expected[f - 1][n]);
        }
        SCOPED_TRACE(testing::Message() << "face " << f << " point 5");
        EXPECT_EQ(K(t.At(f).Sexto), expected[f - 1][5]);
    }
}

TEST(FaceTable, WritesEveryValue) {
    TablaCaras t;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN equals nothing, itself included, so a coordinate that IniciarCaras leaves unwritten
    // fails all three comparisons below.
    for (Cara& c : t.caras) {
        c.Inicio = c.Sexto = {nan, nan, nan};
        for (Punto& p : c.Trazo) p = {nan, nan, nan};
    }
    IniciarCaras(t);
    for (const Cara& c : t.caras)
        for (int n = 0; n <= 5; ++n) {
            const Punto& p = n == 5 ? c.Sexto : PointOf(c, n);
            for (float v : K(p)) EXPECT_TRUE(v == 30 || v == -30 || v == 0) << v;
        }
}

TEST(FaceTable, OutlinesAreClosedAndRunAlongEdges) {
    const TablaCaras t = Filled();
    for (int f = 1; f <= 6; ++f) {
        SCOPED_TRACE(testing::Message() << "face " << f);
        const Cara& c = t.At(f);
        EXPECT_EQ(K(c.TrazoAt(4)), K(c.Inicio)) << "point 4 closes on point 0";
        std::set<Key> corners;
        for (int n = 0; n <= 3; ++n) {
            for (float v : K(PointOf(c, n))) EXPECT_EQ(std::fabs(v), 30) << "point " << n;
            corners.insert(K(PointOf(c, n)));
        }
        // The set drops duplicates, so a repeated corner would leave fewer than four.
        EXPECT_EQ(corners.size(), 4u) << "four different corners";
        for (int n = 0; n < 4; ++n) {
            const Key a = K(PointOf(c, n)), b = K(PointOf(c, n + 1));
            int differing = 0;
            // With all coordinates at 30 or -30, one difference means a cube edge and two a face
            // diagonal. Face 1 goes from (30, -30, 30) to (30, -30, -30): only Z differs.
            for (int i = 0; i < 3; ++i) differing += a[i] != b[i];
            EXPECT_EQ(differing, 1) << "points " << n << " and " << n + 1;
        }
    }
}

TEST(FaceTable, PointFiveIsTheCentreExceptOnFaceFour) {
    const TablaCaras t = Filled();
    // Face 4's corners average to (0, 0, 30); its point 5 is the middle of the edge from point 0
    // to point 1.
    EXPECT_EQ(K(t.At(4).Sexto), (Key{0, 30, 30}));
    for (int f : {1, 2, 3, 5, 6}) {
        SCOPED_TRACE(testing::Message() << "face " << f);
        Key centre{0, 0, 0};
        // Point 4 repeats point 0 and would count that corner twice. The quarters are 7.5 or -7.5,
        // exact in single, so the sums can be compared exactly.
        for (int n = 0; n <= 3; ++n)
            for (int i = 0; i < 3; ++i) centre[i] += K(PointOf(t.At(f), n))[i] / 4;
        EXPECT_EQ(K(t.At(f).Sexto), centre);
    }
}

using Edge = std::pair<Key, Key>;  // ends in order, so an edge has one spelling
// minmax returns references to the two temporary keys; the Edge return type copies them before
// they die, which auto would not.
Edge EdgeOf(const Punto& a, const Punto& b) {
    return std::minmax(K(a), K(b));
}

TEST(FaceTable, FacesOneToFiveTraceAllTwelveEdges) {
    const TablaCaras t = Filled();
    std::map<Edge, int> traced;
    int segments = 0;
    for (int f = 1; f <= 5; ++f)
        for (int n = 0; n < 4; ++n, ++segments)
            ++traced[EdgeOf(PointOf(t.At(f), n), PointOf(t.At(f), n + 1))];
    EXPECT_EQ(segments, 20);
    // Four top edges once and eight others twice make the 20 segments.
    ASSERT_EQ(traced.size(), 12u);
    for (const auto& [edge, times] : traced) {
        const bool top = edge.first[1] == 30 && edge.second[1] == 30;
        const bool bottom = edge.first[1] == -30 && edge.second[1] == -30;
        // Each edge of Y = +30 once; those of Y = -30 and the uprights twice.
        EXPECT_EQ(times, top ? 1 : 2) << (top ? "top" : bottom ? "bottom" : "upright") << " edge";
    }

    // Face 6 starts from (-30, 30, -30) to (30, 30, -30), which face 2 runs the other way; the
    // lookup succeeds because EdgeOf sorts the ends.
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(testing::Message() << "face 6, segment " << n);
        EXPECT_TRUE(traced.contains(EdgeOf(PointOf(t.At(6), n), PointOf(t.At(6), n + 1))))
            << "face 6 adds no new edge";
    }
}

}  // namespace
}  // namespace velkor
