// The key tables, the one list of the keys: the character keys and the keys
// that produce none, apart, each with what it does and the words for what
// that looks like on the screen. The key handlers act from them; the help
// prints them, and a test holds the README and the manual page to them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/view_state.h"

namespace velkor {

// What a character key does.
enum class KeyOutcome {
    Redraw,          // a field stepped, or nothing matched: redraw once
    ToggleDataLine,  // Space: show or hide the data line, then redraw
    End,             // Esc: end the program, no redraw
};

// What a key that produces no character does.
enum class NamedKeyOutcome {
    ResetView,     // Home: the start view again, then redraw
    SwitchWindow,  // F11: full screen or a window; the view is left alone
};

inline constexpr std::int16_t kSpace = 32;
inline constexpr std::int16_t kEscape = 27;

struct KeyCommand {
    std::int16_t code;      // the character the key produces
    std::string_view name;  // as the help and the docs write it
    KeyOutcome outcome;
    // The field a letter steps, by its name in the data line; none for the other keys.
    float ViewState::*field;
    std::string_view fieldName;
    // Added to the field: a constant, or that many times the current N.
    double step;
    bool timesN;
    // Seen from the start view: the cube at a negative depth and a positive
    // scale, so that the projection mirrors the offsets.
    std::string_view words;
};

inline constexpr KeyCommand kKeyTable[] = {
    {'q', "q", KeyOutcome::Redraw, &ViewState::MX, "MX", -1, false, "move right"},
    {'Q', "Q", KeyOutcome::Redraw, &ViewState::MX, "MX", +1, false, "move left"},
    {'a', "a", KeyOutcome::Redraw, &ViewState::MY, "MY", -1, false, "move down"},
    {'A', "A", KeyOutcome::Redraw, &ViewState::MY, "MY", +1, false, "move up"},
    {'z', "z", KeyOutcome::Redraw, &ViewState::MZ, "MZ", -1, false, "push away: smaller"},
    {'Z', "Z", KeyOutcome::Redraw, &ViewState::MZ, "MZ", +1, false, "bring nearer: larger"},
    {'d', "d", KeyOutcome::Redraw, &ViewState::D, "D", -5, false, "zoom out: smaller"},
    {'D', "D", KeyOutcome::Redraw, &ViewState::D, "D", +5, false, "zoom in: larger"},
    {'w', "w", KeyOutcome::Redraw, &ViewState::R1, "R1", -1, true,
     "turn by the first angle, backwards"},
    {'W', "W", KeyOutcome::Redraw, &ViewState::R1, "R1", +1, true,
     "turn by the first angle, forwards"},
    {'s', "s", KeyOutcome::Redraw, &ViewState::R2, "R2", -1, true,
     "turn by the second angle, backwards"},
    {'S', "S", KeyOutcome::Redraw, &ViewState::R2, "R2", +1, true,
     "turn by the second angle, forwards"},
    {'x', "x", KeyOutcome::Redraw, &ViewState::R3, "R3", -1, true,
     "turn by the third angle, backwards"},
    {'X', "X", KeyOutcome::Redraw, &ViewState::R3, "R3", +1, true,
     "turn by the third angle, forwards"},
    // The step of N is the double 0.01, not the single nearest to it.
    {'e', "e", KeyOutcome::Redraw, &ViewState::N, "N", +0.01, false, "turn faster"},
    {'E', "E", KeyOutcome::Redraw, &ViewState::N, "N", -0.01, false, "turn slower"},
    {kSpace, "Space", KeyOutcome::ToggleDataLine, nullptr, "", 0, false,
     "show or hide the data line; a click on the banner does the same"},
    {kEscape, "Esc", KeyOutcome::End, nullptr, "", 0, false, "quit"},
};

struct NamedKey {
    std::string_view name;  // Qt's portable name of the key
    NamedKeyOutcome outcome;
    std::string_view words;
};

inline constexpr NamedKey kNamedKeyTable[] = {
    {"Home", NamedKeyOutcome::ResetView, "back to the start view"},
    {"F11", NamedKeyOutcome::SwitchWindow, "switch between full screen and a window"},
};

// The row of a character code; none for a key outside the table.
const KeyCommand* FindKey(std::int16_t code);

// The row of a key that produces no character, by its name; none for any other name.
const NamedKey* FindNamedKey(std::string_view name);

// The size of a letter's step without its sign, as the help writes it: "1", "0.01", "N".
std::string StepSize(const KeyCommand& k);

}  // namespace velkor
