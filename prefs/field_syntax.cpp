/*
 * Turns the bytes of a settings file into typed fields and fields back into bytes. Reading runs
 * through scan, which finds one token, moves the shared position past its terminator and hands out
 * a view into the data; the callers then classify or trim it. A token is therefore usable only
 * while the underlying bytes live. Writing ends each field with CR LF, which the reader takes as
 * one terminator.
 */
#include "prefs/field_syntax.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace mubo {

namespace {

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::optional<double> parseNumber(std::string_view s)
{
    s = trimmed(s);
    if (s.empty()) return std::nullopt;
    if (s.front() == '+') s.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The number must fill the whole token, so "12abc" fails; from_chars also accepts "inf" and
    // "nan", which the finite test turns away.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

Field bareField(std::string_view token)
{
    token = trimmed(token);
    if (token.empty()) return Field{};
    if (token == "#TRUE#") return Field::ofBool(true);
    if (token == "#FALSE#") return Field::ofBool(false);
    if (auto n = parseNumber(token)) {
        Field number = Field::ofNumber(*n);
        // Kept so that "0.6" is written back as "0.6"; formatField would otherwise round it to 1.
        number.spelling = std::string(token);
        return number;
    }
    return Field::ofText(std::string(token));
}

} // namespace

std::optional<double> Field::asNumber() const
{
    switch (type) {
    case Type::Number: return number;
    // With -1 for true, isTrue() accepts both #TRUE# and a stored -1.
    case Type::Bool: return flag ? -1.0 : 0.0;
    case Type::Text: return parseNumber(text);
    case Type::Empty: break;
    }
    return std::nullopt;
}

std::optional<int> Field::asInt16() const
{
    auto n = asNumber();
    // Tested before rounding, since lround has no defined result for a value too large for long.
    if (!n || *n < -32768.5 || *n > 32767.5) return std::nullopt;
    return static_cast<int>(std::lround(*n));
}

std::string Field::asText() const
{
    switch (type) {
    case Type::Text: return text;
    case Type::Bool: return flag ? "True" : "False";
    case Type::Number: {
        if (!spelling.empty()) return spelling;
        char buf[32];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, number);
        return ec == std::errc() ? std::string(buf, end) : std::string();
    }
    case Type::Empty: break;
    }
    return {};
}

// Takes one terminator only: a comma, CR, LF or CR LF. A blank line thus still counts as an empty
// field, and "1,\r\n" gives 1 and then an empty field.
void FieldReader::skipLineEnd()
{
    if (pos_ < data_.size() && data_[pos_] == ',') {
        ++pos_;
        return;
    }
    if (pos_ < data_.size() && data_[pos_] == '\r') ++pos_;
    if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
}

std::size_t FieldReader::fieldEnd(std::size_t from) const
{
    while (from < data_.size() && data_[from] != ',' && data_[from] != '\r' && data_[from] != '\n') ++from;
    return from;
}

// Finds the next field: a quoted field's text, or any other field's untrimmed token.
bool FieldReader::scan(std::string_view& token, bool& quoted)
{
    std::size_t pos = pos_;
    while (pos < data_.size() && data_[pos] == ' ') ++pos;
    if (pos >= data_.size()) {
        pos_ = pos;
        return false;
    }
    quoted = data_[pos] == '"';
    if (quoted) {
        // The first quote closes the text, as there is no escape; commas and line breaks before it
        // belong to the text.
        const std::size_t close = data_.find('"', pos + 1);
        if (close == std::string_view::npos) { // cut off inside the quotes
            pos_ = data_.size();
            return false;
        }
        token = data_.substr(pos + 1, close - pos - 1);
        // Anything between the closing quote and the end of the field is dropped.
        pos_ = fieldEnd(close + 1);
    } else {
        pos_ = fieldEnd(pos);
        token = data_.substr(pos, pos_ - pos);
    }
    skipLineEnd();
    return true;
}

bool FieldReader::next(Field& out)
{
    std::string_view token;
    bool quoted = false;
    if (!scan(token, quoted)) return false;
    if (!quoted) {
        out = bareField(token);
        return true;
    }
    out.type = Field::Type::Text;
    out.flag = false;
    out.number = 0;
    out.text.assign(token);
    return true;
}

// Takes what nextText's quick path leaves, such as a quoted text ended by a comma; the position
// has not moved by then.
bool FieldReader::nextOtherText(std::string_view& out)
{
    bool quoted = false;
    if (!scan(out, quoted)) return false;
    if (!quoted) out = trimmed(out);
    return true;
}

std::string formatField(const Field& f)
{
    switch (f.type) {
    case Field::Type::Empty: return "\r\n";
    case Field::Type::Bool: return f.flag ? "#TRUE#\r\n" : "#FALSE#\r\n";
    case Field::Type::Text: return formatText(f.text);
    case Field::Type::Number: {
        if (!f.spelling.empty()) return f.spelling + "\r\n";
        char buf[32];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(std::llround(f.number)));
        return std::string(buf, ec == std::errc() ? end : buf) + "\r\n";
    }
    }
    return "\r\n";
}

// The text must hold no double quote: a"b would read back as a. The 4 extra bytes are the two
// quotes and CR LF.
std::string formatText(std::string_view text)
{
    std::string s;
    s.reserve(text.size() + 4);
    s += '"';
    s += text;
    s += "\"\r\n";
    return s;
}

} // namespace mubo
