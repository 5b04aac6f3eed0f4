/*
 * Searches the two constant tables row by row; a returned pointer stays valid throughout the run.
 */
#include "controls/key_table.h"

#include <charconv>
#include <cmath>

namespace velkor {

const KeyCommand* FindKey(std::int16_t code) {
    for (const KeyCommand& k : kKeyTable)
        if (k.code == code) return &k;
    return nullptr;
}

const NamedKey* FindNamedKey(std::string_view name) {
    for (const NamedKey& k : kNamedKeyTable)
        if (k.name == name) return &k;
    return nullptr;
}

std::string StepSize(const KeyCommand& k) {
    if (k.timesN) return "N";
    char text[32];
    // Shortest digits that read back as the same double: -0.01 gives "0.01".
    const auto end = std::to_chars(text, text + sizeof text, std::fabs(k.step)).ptr;
    return {text, end};
}

}  // namespace velkor
