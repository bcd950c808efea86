// regex_literal.h - turns an exact text into a death-test regex that matches
// it literally, on both regex dialects GoogleTest uses (POSIX extended and its
// own simple one on Windows).
#ifndef KARVO_TESTS_SUPPORT_REGEX_LITERAL_H
#define KARVO_TESTS_SUPPORT_REGEX_LITERAL_H

#include <cstring>
#include <string>

namespace karvo_test {

// Backslash-escapes every character that either dialect treats specially.
// A line break matches any run of white space: on Windows the standard error
// stream writes it as "\r\n".
inline std::string regexLiteral(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += "\\s*";
            continue;
        }
        if (std::strchr(".[](){}*+?|^$\\", c) != nullptr)
            out += '\\';
        out += c;
    }
    return out;
}

} // namespace karvo_test

#endif // KARVO_TESTS_SUPPORT_REGEX_LITERAL_H
