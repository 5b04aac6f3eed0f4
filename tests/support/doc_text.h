// Reading the README and the manual page, for the tests that hold them to
// the tables they are made from.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace velkor::test {

inline std::string Read(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// From the line `from` to the next line `to`.
inline std::string Section(const std::string& text, const std::string& from,
                           const std::string& to) {
    const std::size_t begin = text.find("\n" + from + "\n");
    const std::size_t end = text.find("\n" + to + "\n", begin + 1);
    EXPECT_NE(begin, std::string::npos) << from;
    EXPECT_NE(end, std::string::npos) << to;
    return begin == std::string::npos || end == std::string::npos
               ? ""
               : text.substr(begin + 1, end - begin);
}

// The words of a table's row as a sentence begins: "Quit".
inline std::string Sentence(std::string_view words) {
    std::string sentence(words);
    if (!sentence.empty())
        sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
    return sentence;
}

inline long CountLinesStartingWith(const std::string& text, std::string_view start) {
    std::istringstream lines(text);
    long n = 0;
    for (std::string line; std::getline(lines, line);) n += line.starts_with(start);
    return n;
}

}  // namespace velkor::test
