// One frame of the figure as the drawing calls that make it: a clear, then
// dots and lines from the pen, in twips. DrawFigure fills it; the picture box
// puts it on the screen later, so the geometry costs no pixels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <span>

namespace velkor {

// &H00BBGGRR&: blue in the high byte, red in the low byte.
using Color = std::uint32_t;
inline constexpr Color kWhite = 0x00FFFFFF;

// A point that could not be projected (a depth of 0, or a value past the
// single range): no dot is set there and no line runs to or from it.
inline constexpr float kNoPoint = std::numeric_limits<float>::quiet_NaN();

// The kind and colour side by side, neither a byte: recording an op is then
// one store of its point and one of a constant.
struct FrameOp {
    enum class Kind : std::uint32_t { PSet, Line };
    float x, y;
    Kind kind;
    Color color;
};

class Frame {
public:
    // A frame of the cube: five dots and twenty lines.
    static constexpr std::size_t kCapacity = 25;

    void Cls() { count_ = 0; }
    void PSet(float x, float y, Color color) { Add({x, y, FrameOp::Kind::PSet, color}); }
    void Line(float x, float y, Color color) { Add({x, y, FrameOp::Kind::Line, color}); }

    std::span<const FrameOp> Ops() const { return {ops_.data(), count_}; }

private:
    // DrawFigure makes exactly kCapacity calls after a Cls: one more is a fault in it.
    void Add(const FrameOp& op) {
        if (count_ == kCapacity) std::abort();
        ops_[count_++] = op;
    }

    std::array<FrameOp, kCapacity> ops_{};
    std::size_t count_ = 0;
};

}  // namespace velkor
