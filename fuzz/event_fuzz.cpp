// Fuzzes the core with event sequences, judged by the same rules as the
// storms. An input is a start (a byte saying which fields to set, then each
// set field as four bytes) followed by events: a byte for the kind, then the
// event's own bytes (a 16-bit key; or 16-bit buttons and X and Y as singles,
// any bits at all). A broken rule stops the fuzzer with the rule's name.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "event_model.h"

namespace {

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Empty() const { return size_ == 0; }

    template <typename T>
    T Take() {
        T value{};
        const std::size_t n = sizeof(T) < size_ ? sizeof(T) : size_;
        std::memcpy(&value, data_, n);
        data_ += n, size_ -= n;
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// The start may put any field anywhere in the single range; a field given as
// an infinity or a NaN keeps its start value, as no user can give one.
void Start(velkor::ViewState& v, Reader& in) {
    float velkor::ViewState::*const fields[] = {&velkor::ViewState::MX, &velkor::ViewState::MY,
                                                &velkor::ViewState::MZ, &velkor::ViewState::D,
                                                &velkor::ViewState::N,  &velkor::ViewState::R1,
                                                &velkor::ViewState::R2, &velkor::ViewState::R3};
    const auto which = in.Take<std::uint8_t>();
    for (int i = 0; i < 8; ++i) {
        if (!(which & (1u << i))) continue;
        const auto value = in.Take<float>();
        if (std::isfinite(value)) v.*fields[i] = value;
    }
}

storm::Event Next(Reader& in) {
    storm::Event e;
    switch (in.Take<std::uint8_t>() % 5) {
        case 0: e.kind = storm::Event::Kind::Tick; break;
        case 1: e.kind = storm::Event::Kind::Choice; break;
        case 2: e.kind = storm::Event::Kind::Banner; break;
        case 3:
            e.kind = storm::Event::Kind::Key;
            e.key = in.Take<std::int16_t>();
            break;
        default:
            e.kind = storm::Event::Kind::Move;
            e.button = in.Take<std::int16_t>();
            e.x = in.Take<float>();
            e.y = in.Take<float>();
            break;
    }
    return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in(data, size);
    storm::World world;
    world.AllowNaNPointer();
    Start(world.Vista(), in);
    while (!in.Empty()) {
        if (const auto fault = world.Apply(Next(in))) {
            std::fprintf(stderr, "broken rule: %s\n", fault->c_str());
            __builtin_trap();
        }
    }
    return 0;
}
