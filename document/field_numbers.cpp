#include "document/field_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

std::string trimmedField(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

namespace {

// Removes one leading "+" (from_chars reads none); false when nothing is left
// or another sign follows it ("+-1" and "++1" are not numbers).
bool withoutPlusSign(std::string& t)
{
    if (!t.empty() && t[0] == '+') {
        t.erase(0, 1);
        return !t.empty() && t[0] != '+' && t[0] != '-';
    }
    return !t.empty();
}

// The field as from_chars reads it: trimmed, without a leading "+", a decimal
// comma made a point. False when the field cannot be one number.
bool numberText(const std::string& field, bool decimalComma, std::string& t)
{
    t = trimmedField(field);
    if (!withoutPlusSign(t))
        return false;
    // One comma and no point: a decimal comma, unless commas separate the fields.
    const auto comma = t.find(',');
    if (comma != std::string::npos) {
        if (!decimalComma || t.find(',', comma + 1) != std::string::npos || t.find('.') != std::string::npos)
            return false;
        t[comma] = '.';
    }
    return true;
}

bool parseWhole(const std::string& t, double& value)
{
    double parsed = 0.0;
    const auto result = std::from_chars(t.data(), t.data() + t.size(), parsed, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != t.data() + t.size() || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

}  // namespace

bool readFieldNumber(const std::string& field, bool decimalComma, double& value)
{
    std::string t;
    return numberText(field, decimalComma, t) && parseWhole(t, value);
}

bool readMillisecondsAsSeconds(const std::string& field, bool decimalComma, double& seconds)
{
    std::string t;
    double ms = 0.0;
    if (!numberText(field, decimalComma, t) || !parseWhole(t, ms))
        return false;
    if (ms == 0.0) {
        seconds = ms;  // whatever its written exponent
        return true;
    }
    // The decimal point moves three places in the text, so the seconds are the
    // double nearest to the written value, not a quotient rounded twice.
    const auto e = t.find_first_of("eE");
    long long exponent = 0;
    if (e != std::string::npos) {
        const std::string digits = t.substr(e + 1);
        const auto result = std::from_chars(digits.data() + (digits[0] == '+' ? 1 : 0), digits.data() + digits.size(),
                                            exponent);
        if (result.ec != std::errc())
            return false;
        t.erase(e);
    }
    const std::string shifted = t + "e" + std::to_string(exponent - 3);
    double parsed = 0.0;
    const auto result = std::from_chars(shifted.data(), shifted.data() + shifted.size(), parsed);
    if (result.ec != std::errc() || !std::isfinite(parsed))
        return false;
    seconds = parsed;
    return true;
}

namespace {

// The number of to_chars' scientific text with the decimal point moved places
// to the right, trailing zeros dropped: plain notation for moderate
// exponents, else "1.5e-7".
std::string placedDecimal(const std::string& text, int places)
{
    const auto e = text.find('e');
    std::string digits;
    bool negative = false;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] == '-')
            negative = true;
        else if (text[i] != '.')
            digits += text[i];
    }
    long long exponent = 0;
    const std::string exponentText = text.substr(e + 1);
    std::from_chars(exponentText.data() + (exponentText[0] == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(), exponent);
    exponent += places;  // of the first digit
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string out = negative ? "-" : "";
    if (digits == "0")
        return out + "0";
    if (exponent >= 0 && exponent < 17) {
        const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits)
            return out + digits + std::string(integerDigits - digits.size(), '0');
        return out + digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
    }
    if (exponent < 0 && exponent >= -5)
        return out + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    out += digits.substr(0, 1);
    if (digits.size() > 1)
        out += "." + digits.substr(1);
    return out + "e" + std::to_string(exponent);
}

std::string scientificText(double value, int significantDigits)
{
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, significantDigits - 1);
    return std::string(buffer, written.ptr);
}

}  // namespace

std::string shortestDecimal(double value, int places)
{
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string text(buffer, written.ptr);
    if (!std::isfinite(value))
        return text;  // "inf", "-inf" or "nan": no digits to move
    return placedDecimal(text, places);
}

std::string decimalWithoutNoise(double value, int places)
{
    if (!std::isfinite(value) || value == 0.0)
        return shortestDecimal(value, places);
    // A product such as samples x interval lands within an ulp or so of the
    // decimal it means; a short decimal that near is taken as the value.
    constexpr int kShortDigits = 12;
    constexpr std::int64_t kNoiseUlps = 4;
    std::int64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int digits = 1; digits <= kShortDigits; ++digits) {
        const std::string text = scientificText(value, digits);
        double near = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), near);
        std::int64_t nearBits = 0;
        std::memcpy(&nearBits, &near, sizeof nearBits);
        // Same sign: the distance of the bit patterns counts the doubles between.
        if ((near < 0.0) == (value < 0.0) && std::abs(nearBits - bits) <= kNoiseUlps)
            return placedDecimal(text, places);
    }
    return shortestDecimal(value, places);
}

bool readFieldInteger(const std::string& field, long long& value)
{
    std::string t = trimmedField(field);
    if (!withoutPlusSign(t))
        return false;
    long long parsed = 0;
    const auto result = std::from_chars(t.data(), t.data() + t.size(), parsed);
    if (result.ec != std::errc() || result.ptr != t.data() + t.size())
        return false;
    value = parsed;
    return true;
}

void stripByteOrderMark(std::string& text)
{
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
}

void splitCells(const std::string& line, const std::string& separators, std::vector<std::string>& cells)
{
    cells.clear();
    std::string::size_type start = 0;
    while (true) {
        const auto end = line.find_first_of(separators, start);
        cells.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    while (!cells.empty() && trimmedField(cells.back()).empty())
        cells.pop_back();
}

std::string refusalText(const std::string& path, int line, const std::string& found, const std::string& expected)
{
    std::string shown = found;
    if (shown.size() > 60)
        shown = shown.substr(0, 57) + "...";
    const std::string what = shown.empty() ? std::string("nothing") : "\"" + shown + "\"";
    return path + ", line " + std::to_string(line) + ": found " + what + " where " + expected + " was expected.";
}

bool readTextLines(const std::string& path, std::vector<std::string>& lines)
{
    lines.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (lines.empty())
            stripByteOrderMark(line);
        lines.push_back(std::move(line));
    }
    return !in.bad();
}
