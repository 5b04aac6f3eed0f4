// The README's and the manual page's key tables say what the key tables say,
// row for row and nothing more, the character keys first: each key's name,
// the change to its field and the words for what it does on the screen; and
// the speed they give is the start N at each refresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "controls/key_table.h"
#include "core/view_state.h"
#include "doc_text.h"

namespace velkor {
namespace {

using test::CountLinesStartingWith;
using test::Read;
using test::Section;
using test::Sentence;

std::string ReadmeRow(const KeyCommand& k) {
    const auto code = [](std::string_view s) { return "`" + std::string(s) + "`"; };
    std::string change;
    if (k.field) {
        change = code(k.fieldName) + (k.step < 0 ? " \u2212 " : " + ");
        change += k.timesN ? code(StepSize(k)) : StepSize(k);
    }
    const std::string name = k.field ? code(k.name) : std::string(k.name);
    return "| " + name + " | " + change + (change.empty() ? "" : " ") + "| " +
           std::string(k.words) + " |\n";
}

std::string ReadmeRow(const NamedKey& k) {
    return "| " + std::string(k.name) + " | | " + std::string(k.words) + " |\n";
}

std::string ManEntry(const NamedKey& k) {
    return ".TP\n.B " + std::string(k.name) + "\n" + Sentence(k.words) + ".\n";
}

std::string ManEntry(const KeyCommand& k) {
    std::string entry = ".TP\n.B " + std::string(k.name) + "\n" + Sentence(k.words);
    if (!k.field) return entry + ".\n";
    const std::string sign = k.step < 0 ? "\\-" : "+";
    entry += "\n.RB ( " + std::string(k.fieldName) + " \" " + sign;
    return entry + (k.timesN ? " \" N ).\n" : " " + StepSize(k) + ").\"\n");
}

TEST(KeyDocs, TheReadmeTableIsTheKeyTable) {
    const std::string keys = Section(Read(VELKOR_SOURCE_DIR "/README.md"), "## Keys", "## Mouse");
    std::string table = "| Key | Changes | Does |\n|---|---|---|\n";
    for (const KeyCommand& k : kKeyTable) table += ReadmeRow(k);
    for (const NamedKey& k : kNamedKeyTable) table += ReadmeRow(k);
    EXPECT_NE(keys.find(table), std::string::npos) << "expected:\n" << table << "in:\n" << keys;
    EXPECT_EQ(CountLinesStartingWith(keys, "|"),
              std::size(kKeyTable) + std::size(kNamedKeyTable) + 2)
        << keys;
}

TEST(KeyDocs, TheManualPageListsTheKeyTable) {
    const std::string keys =
        Section(Read(VELKOR_SOURCE_DIR "/docs/velkor.6"), ".SH KEYS", ".SH MOUSE");
    std::string entries;
    for (const KeyCommand& k : kKeyTable) entries += ManEntry(k);
    for (const NamedKey& k : kNamedKeyTable) entries += ManEntry(k);
    EXPECT_NE(keys.find(entries), std::string::npos) << "expected:\n" << entries << "in:\n" << keys;
    EXPECT_EQ(CountLinesStartingWith(keys, ".TP"), std::size(kKeyTable) + std::size(kNamedKeyTable))
        << keys;
}

TEST(KeyDocs, TheSpeedWordsAreTheStartNAtEachRefresh) {
    // Reloj ticks once a refresh, turning by N: the start speed is N times
    // the rate, and e and E step N by the start N, so by that speed.
    ViewState v;
    SetStartView(v);
    const auto e = std::find_if(std::begin(kKeyTable), std::end(kKeyTable),
                                [](const KeyCommand& k) { return k.name == "e"; });
    ASSERT_NE(e, std::end(kKeyTable));
    EXPECT_EQ(static_cast<float>(e->step), v.N);
    const auto speed = [&](int hz) {
        char text[16];
        std::snprintf(text, sizeof text, "%.3g", hz * double(v.N));
        return std::string(text);
    };
    const std::string readme = Read(VELKOR_SOURCE_DIR "/README.md");
    const std::string manual = Read(VELKOR_SOURCE_DIR "/docs/velkor.6");
    for (const auto& [text, words] : {
             std::pair{readme, speed(60) + " rad/s on a 60 Hz screen"},
             std::pair{readme, speed(144) + " rad/s at 144 Hz"},
             std::pair{manual, speed(60) + " radian a second on a 60\\~Hz"},
             std::pair{manual, speed(144) + " at 144\\~Hz"},
         })
        EXPECT_NE(text.find(words), std::string::npos) << words;
}

}  // namespace
}  // namespace velkor
