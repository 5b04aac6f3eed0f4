// The command line as a table: Velkor's own options set their flags, Qt's
// window geometry starts a plain window, a window system named for Qt is
// seen, and the first argument that is not Velkor's is the one refused. The
// README's and the manual page's option rows say what the table says.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "doc_text.h"

namespace velkor {
namespace {

using test::CountLinesStartingWith;
using test::Read;
using test::Section;
using test::Sentence;

CommandLine ReadArgs(std::vector<std::string> args) {
    args.insert(args.begin(), "velkor");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return ReadCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, ReadsVelkorsOptionsAndSeesQtsWhereTheyMatter) {
    const struct {
        std::vector<std::string> args;
        bool help, version, window, platformNamed;
        std::string unknown;
    } rows[] = {
        {{}, false, false, false, false, ""},
        {{"--help"}, true, false, false, false, ""},
        {{"-h"}, true, false, false, false, ""},
        {{"--version"}, false, true, false, false, ""},
        {{"-V"}, false, true, false, false, ""},
        {{"--window"}, false, false, true, false, ""},
        {{"-geometry", "640x480+0+0"}, false, false, true, false, "-geometry"},
        {{"-qwindowgeometry", "640x480+100+100"}, false, false, true, false, "-qwindowgeometry"},
        {{"--qwindowgeometry", "640x480"}, false, false, true, false, "--qwindowgeometry"},
        {{"-geometryx"}, false, false, false, false, "-geometryx"},
        {{"-platform", "offscreen"}, false, false, false, true, "-platform"},
        {{"--display", ":1"}, false, false, false, true, "--display"},
        {{"--window", "--bogus", "x"}, false, false, true, false, "--bogus"},
        {{"-window"}, false, false, false, false, "-window"},
        {{"--help=1"}, false, false, false, false, "--help=1"},
        {{"-hV"}, false, false, false, false, "-hV"},
        {{"cube", "--version"}, false, true, false, false, "cube"},
    };
    for (const auto& row : rows) {
        std::string name;
        for (const std::string& a : row.args) name += a + " ";
        SCOPED_TRACE(name);
        const CommandLine line = ReadArgs(row.args);
        EXPECT_EQ(line.help, row.help);
        EXPECT_EQ(line.version, row.version);
        EXPECT_EQ(line.StartsInWindow(), row.window);
        EXPECT_EQ(line.platformNamed, row.platformNamed);
        EXPECT_EQ(line.unknown, row.unknown);
    }
}

// Where the picture goes with --root and --window-id: the window's id as
// given (decimal, or hexadecimal after 0x) or, for --root, as
// XSCREENSAVER_WINDOW names it, the root window when it is not set; a value
// that is no window id ends the run.
TEST(CommandLine, FindsTheWindowToDrawIn) {
    const struct {
        std::vector<std::string> args;
        const char* saverWindow;  // XSCREENSAVER_WINDOW, or null when not set
        std::optional<std::uint32_t> window;
        std::optional<int> status;
    } rows[] = {
        {{"--root"}, nullptr, std::nullopt, std::nullopt},
        {{"-root"}, "0x1e00007", 0x1e00007, std::nullopt},
        {{"--root"}, "31457287", 31457287, std::nullopt},
        {{"--root"}, "0X1E00007", 0x1e00007, std::nullopt},
        {{"--root"}, "", std::nullopt, 1},
        {{"--root"}, "0x", std::nullopt, 1},
        {{"--root"}, "window", std::nullopt, 1},
        {{"--window-id", "0x2a"}, nullptr, 42, std::nullopt},
        {{"--window-id", "42", "--root"}, "0x1e00007", 42, std::nullopt},
        {{"--window-id", "0xffffffff"}, nullptr, 0xffffffff, std::nullopt},
        {{"--window-id", "0x100000000"}, nullptr, std::nullopt, 2},
        {{"--window-id", "0"}, nullptr, std::nullopt, 2},
        {{"--window-id", "-1"}, nullptr, std::nullopt, 2},
        {{"--window-id", "42x"}, nullptr, std::nullopt, 2},
        {{"--window-id", " 42"}, nullptr, std::nullopt, 2},
        {{"--window-id"}, nullptr, std::nullopt, 2},
    };
    for (const auto& row : rows) {
        std::string name;
        for (const std::string& a : row.args) name += a + " ";
        SCOPED_TRACE(name +
                     "XSCREENSAVER_WINDOW=" + (row.saverWindow ? row.saverWindow : "(unset)"));
        if (row.saverWindow)
            setenv("XSCREENSAVER_WINDOW", row.saverWindow, 1);
        else
            unsetenv("XSCREENSAVER_WINDOW");
        const CommandLine line = ReadArgs(row.args);
        EXPECT_TRUE(line.DrawsInside());
        EXPECT_EQ(line.unknown, "");
        std::optional<std::uint32_t> window;
        EXPECT_EQ(FindWindowToDrawIn(line, window), row.status);
        EXPECT_EQ(window, row.window);
    }
    unsetenv("XSCREENSAVER_WINDOW");
}

// An option's names as the docs write them, with its value's name.
std::string ReadmeRow(const Option& o) {
    std::string names = o.shortName.empty() ? "" : "`" + std::string(o.shortName) + "`, ";
    names += "`" + std::string(o.longName) + (o.value ? " " + std::string(o.valueName) : "") + "`";
    return "| " + names + " | " + std::string(o.words) + " |\n";
}

// Each dash of an option is \- in the manual page's roff.
std::string Roff(std::string_view name) {
    std::string out;
    for (const char c : name) out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

std::string ManEntry(const Option& o) {
    const std::string names =
        o.value               ? ".BI " + Roff(o.longName) + " \" " + std::string(o.valueName) + "\""
        : o.shortName.empty() ? ".B " + Roff(o.longName)
                              : ".BR " + Roff(o.shortName) + " \", \" " + Roff(o.longName);
    return ".TP\n" + names + "\n" + Sentence(o.words) + ".\n";
}

TEST(OptionDocs, TheReadmeTableIsTheOptionTable) {
    const std::string options =
        Section(Read(VELKOR_SOURCE_DIR "/README.md"), "## Options", "## Keys");
    std::string table = "| Option | Does |\n|---|---|\n";
    for (const Option& o : kOptionTable) table += ReadmeRow(o);
    EXPECT_NE(options.find(table), std::string::npos) << "expected:\n"
                                                      << table << "in:\n"
                                                      << options;
    EXPECT_EQ(CountLinesStartingWith(options, "|"), std::size(kOptionTable) + 2) << options;
}

TEST(OptionDocs, TheManualPageListsTheOptionTable) {
    const std::string options =
        Section(Read(VELKOR_SOURCE_DIR "/docs/velkor.6"), ".SH OPTIONS", ".SH KEYS");
    std::string entries;
    for (const Option& o : kOptionTable) entries += ManEntry(o);
    EXPECT_NE(options.find(entries), std::string::npos) << "expected:\n"
                                                        << entries << "in:\n"
                                                        << options;
    EXPECT_EQ(CountLinesStartingWith(options, ".TP"), std::size(kOptionTable)) << options;
}

}  // namespace
}  // namespace velkor
