#include "platform/win32/command_line.h"

namespace mubo::win32 {

namespace {

void appendQuoted(std::string& line, const std::string& part)
{
    line += '"';
    std::size_t backslashes = 0;
    for (char c : part) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count double before a quote, and so before the closing one.
        line.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        line += c;
    }
    line.append(2 * backslashes, '\\');
    line += '"';
}

} // namespace

std::string quotedCommandLine(const std::vector<std::string>& argv)
{
    std::string line;
    for (const std::string& part : argv) {
        if (!line.empty()) line += ' ';
        appendQuoted(line, part);
    }
    return line;
}

} // namespace mubo::win32
