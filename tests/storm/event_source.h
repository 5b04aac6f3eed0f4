// Random events as a user (and a desktop) can give them: keys in and out of
// the table, pointer moves with every button combination, near and far,
// ticks of both clocks and banner clicks. Deterministic from its seed.
#pragma once

#include <cstdint>
#include <iterator>
#include <random>

#include "event_model.h"

namespace storm {

class EventSource {
public:
    explicit EventSource(std::uint64_t seed) : gen_(seed) {}

    Event Next() {
        Event e;
        const int pick = Uniform(0, 99);
        if (pick < 30) {
            e.kind = Event::Kind::Tick;
        } else if (pick < 33) {
            e.kind = Event::Kind::Choice;
        } else if (pick < 36) {
            e.kind = Event::Kind::Banner;
        } else if (pick < 60) {
            e.kind = Event::Kind::Key;
            e.key = Key();
        } else {
            e.kind = Event::Kind::Move;
            Move(e);
        }
        return e;
    }

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
    float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(gen_); }

    // A key of the table or Space mostly, Esc one time in a thousand, else any code.
    std::int16_t Key() {
        const int pick = Uniform(0, 999);
        if (pick == 0) return velkor::kEscape;  // a new run starts
        if (pick < 800) {
            const int k = Uniform(0, static_cast<int>(std::size(kTableKeys)));
            return k < static_cast<int>(std::size(kTableKeys)) ? kTableKeys[k].code
                                                               : velkor::kSpace;
        }
        if (pick < 950) return static_cast<std::int16_t>(Uniform(0, 127));  // any character
        return static_cast<std::int16_t>(Uniform(-32768, 32767));           // any code at all
    }

private:
    void Move(Event& e) {
        // Every sum of left (1), right (2) and middle (4), now and then any 16-bit value.
        e.button = Uniform(0, 49) == 0 ? static_cast<std::int16_t>(Uniform(-32768, 32767))
                                       : static_cast<std::int16_t>(Uniform(0, 7));
        e.shift = static_cast<std::int16_t>(Uniform(0, 7));
        const int where = Uniform(0, 99);
        if (where < 70) {  // a step of a few pixels, whole or not
            x_ += 15.0f * static_cast<float>(Uniform(-3, 3));
            y_ += where < 60 ? 15.0f * static_cast<float>(Uniform(-3, 3)) : Real(-20, 20);
        } else if (where < 85) {  // a jump across a large screen, or off it
            x_ = Real(-40000, 60000);
            y_ = Real(-40000, 60000);
        } else if (where < 95) {  // Y ties at .5, which round to even
            y_ = static_cast<float>(Uniform(-100, 100)) + 0.5f;
        } else {  // as far as a single goes
            x_ = Real(-1, 1) * 3.4e38f;
            y_ = Real(-1, 1) * 3.4e38f;
        }
        e.x = x_, e.y = y_;
    }

    std::mt19937_64 gen_;
    float x_ = 3000, y_ = 3000;
};

}  // namespace storm
