// The README's and the manual page's key tables say what the key table says,
// row for row and nothing more: each key's name, the change to its field and
// the words for what it does on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "controls/key_table.h"

namespace velkor {
namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// From the line `from` to the next line `to`.
std::string Section(const std::string& text, const std::string& from, const std::string& to) {
    const std::size_t begin = text.find("\n" + from + "\n");
    const std::size_t end = text.find("\n" + to + "\n", begin + 1);
    EXPECT_NE(begin, std::string::npos) << from;
    EXPECT_NE(end, std::string::npos) << to;
    return begin == std::string::npos || end == std::string::npos
               ? ""
               : text.substr(begin + 1, end - begin);
}

long CountLinesStartingWith(const std::string& text, std::string_view start) {
    std::istringstream lines(text);
    long n = 0;
    for (std::string line; std::getline(lines, line);) n += line.starts_with(start);
    return n;
}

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

std::string ManEntry(const KeyCommand& k) {
    std::string words(k.words);
    words[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[0])));
    std::string entry = ".TP\n.B " + std::string(k.name) + "\n" + words;
    if (!k.field) return entry + ".\n";
    const std::string sign = k.step < 0 ? "\\-" : "+";
    entry += "\n.RB ( " + std::string(k.fieldName) + " \" " + sign;
    return entry + (k.timesN ? " \" N ).\n" : " " + StepSize(k) + ").\"\n");
}

TEST(KeyDocs, TheReadmeTableIsTheKeyTable) {
    const std::string keys = Section(Read(VELKOR_SOURCE_DIR "/README.md"), "## Keys", "## Mouse");
    std::string table = "| Key | Changes | Does |\n|---|---|---|\n";
    for (const KeyCommand& k : kKeyTable) table += ReadmeRow(k);
    EXPECT_NE(keys.find(table), std::string::npos) << "expected:\n" << table << "in:\n" << keys;
    EXPECT_EQ(CountLinesStartingWith(keys, "|"), std::size(kKeyTable) + 2) << keys;
}

TEST(KeyDocs, TheManualPageListsTheKeyTable) {
    const std::string keys =
        Section(Read(VELKOR_SOURCE_DIR "/docs/velkor.6"), ".SH KEYS", ".SH MOUSE");
    std::string entries;
    for (const KeyCommand& k : kKeyTable) entries += ManEntry(k);
    EXPECT_NE(keys.find(entries), std::string::npos) << "expected:\n" << entries << "in:\n" << keys;
    EXPECT_EQ(CountLinesStartingWith(keys, ".TP"), std::size(kKeyTable)) << keys;
}

}  // namespace
}  // namespace velkor
