// The core as the window drives it, one event at a time, with the rules that
// must hold after every event. Shared by the storms and the fuzzer, so both
// judge a run by the same invariants.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "animation/data_line.h"
#include "controls/key_table.h"
#include "core/random_source.h"
#include "core/view_state.h"
#include "pixels/raster.h"
#include "rules/program.h"
#include "scene/face_table.h"
#include "scene/frame.h"

namespace storm {

struct Event {
    enum class Kind : std::uint8_t { Key, Move, Tick, Choice, Banner };
    Kind kind = Kind::Tick;
    std::int16_t key = 0;     // Key: the character code
    std::int16_t button = 0;  // Move: the buttons held, as a sum
    std::int16_t shift = 0;   // Move: the modifiers
    float x = 0, y = 0;       // Move: the pointer, in twips
};

// The drawing area that the frames are rasterised for, in pixels, at 15 twips a pixel.
inline constexpr int kAreaWidth = 1278, kAreaHeight = 988;
inline constexpr double kTwipsPerPixel = 15;

// The keys of the table that step a field, in the table's order.
inline constexpr auto kTableKeys = [] {
    constexpr auto steps = [](const velkor::KeyCommand& k) { return k.field != nullptr; };
    std::array<velkor::KeyCommand, std::ranges::count_if(velkor::kKeyTable, steps)> keys{};
    std::ranges::copy_if(velkor::kKeyTable, keys.begin(), steps);
    return keys;
}();

class World {
public:
    World() { Restart(); }

    // A fresh run: table, start view and first frame, as start-up leaves them.
    void Restart();

    // Hands one event to its handler; returns the first broken rule, if any.
    std::optional<std::string> Apply(const Event& e);

    // The rules that hold between any two events.
    std::optional<std::string> Check() const;

    velkor::ViewState& Vista() { return p_.vista; }
    const velkor::ViewState& Vista() const { return p_.vista; }
    const velkor::Frame& Cuadro() const { return frame_; }
    const velkor::Raster& Pixels() const { return raster_; }
    bool DataLineShown() const { return p_.dataLineShown; }
    long Runs() const { return runs_; }

    // Mouse coordinates may be NaN in the fuzzer; a NaN there is given, not made.
    void AllowNaNPointer() { nanPointerOk_ = true; }

private:
    void Redraw();

    velkor::Program p_;
    velkor::TablaCaras caras_;
    velkor::Frame frame_;
    velkor::Raster raster_;
    velkor::RandomSource random_{1.0f};
    bool chosen_ = false;  // whether NuevoTemporal has ticked in this run
    bool nanPointerOk_ = false;
    long runs_ = 0;
};

}  // namespace storm
