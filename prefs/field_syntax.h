#pragma once

// The field syntax of the settings files and the song-list file: one field a
// line, ended by CR LF; numbers bare, booleans #TRUE#/#FALSE#, texts quoted.

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace mubo {

struct Field {
    enum class Type { Empty, Bool, Number, Text };
    Type type = Type::Empty;
    bool flag = false;
    double number = 0;
    std::string text;
    // A number as the file spelt it ("0.6", "1e19"), so that it is written
    // back in that form; empty for a number the program made.
    std::string spelling;

    static Field ofNumber(double n) { return Field{Type::Number, false, n, {}, {}}; }
    static Field ofBool(bool b) { return Field{Type::Bool, b, 0, {}, {}}; }
    static Field ofText(std::string t) { return Field{Type::Text, false, 0, std::move(t), {}}; }

    // The value as a number: a quoted number converts, a boolean is -1 or 0;
    // nothing for an empty field or text that is no number.
    std::optional<double> asNumber() const;
    // The value as a 16-bit whole number, rounded; nothing when out of range.
    std::optional<int> asInt16() const;
    bool equalsOne() const { return asNumber() == 1.0; }
    bool isTrue() const { return asNumber() == -1.0; }
    std::string asText() const; // numbers as spelt or in decimal, booleans as True/False
    // The same value, however it was spelt.
    bool operator==(const Field& o) const
    {
        return type == o.type && flag == o.flag && number == o.number && text == o.text;
    }
};

// Reads fields one after another from the bytes of a file.
class FieldReader {
public:
    explicit FieldReader(std::string_view data) : data_(data) {}
    // False at the end of the data, or when the last field is cut off inside its quotes.
    bool next(Field& out);
    // The next field's text without a copy: a quoted field's text between its
    // quotes, any other field's token trimmed. False as for next().
    bool nextText(std::string_view& out)
    {
        // The usual line, a quoted text and CR LF, at once, without a call.
        if (pos_ < data_.size() && data_[pos_] == '"') {
            const char* begin = data_.data() + pos_ + 1;
            const char* end = data_.data() + data_.size();
            const auto* close = static_cast<const char*>(std::memchr(begin, '"', static_cast<std::size_t>(end - begin)));
            if (close && end - close > 2 && close[1] == '\r' && close[2] == '\n') {
                out = std::string_view(begin, static_cast<std::size_t>(close - begin));
                pos_ = static_cast<std::size_t>(close + 3 - data_.data());
                return true;
            }
        }
        return nextOtherText(out);
    }
    bool atEnd() const { return pos_ >= data_.size(); }

private:
    bool nextOtherText(std::string_view& out);
    bool scan(std::string_view& token, bool& quoted);
    std::size_t fieldEnd(std::size_t from) const;
    void skipLineEnd();
    std::string_view data_;
    std::size_t pos_ = 0;
};

// One field as written: its text and CR LF; a number read from a file in the
// form it was read in, any other number as a whole number.
std::string formatField(const Field& f);
std::string formatText(std::string_view text); // a quoted text field with CR LF

} // namespace mubo
