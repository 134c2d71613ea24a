/*
 * Text helpers for the readers: splitting a line into words, testing or reading a whole field as a
 * number in a locale-free way, and writing a double back. parseDouble and parseInt trim the field,
 * drop one leading '+', which from_chars refuses, and accept the number only if it ends exactly
 * where the text ends.
 */
#include "text_helpers.h"

#include "document/field_numbers.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <sstream>

void splitString(const std::string& text, std::vector<std::string>& out, const std::string& delimiters)
{
    out.clear();
    // Runs of delimiters count as one break, so "a,,b" split at "," gives {"a","b"}, and text made
    // only of delimiters leaves out empty.
    std::string::size_type start = text.find_first_not_of(delimiters);
    while (start != std::string::npos) {
        std::string::size_type end = text.find_first_of(delimiters, start);
        if (end == std::string::npos)
            end = text.size();
        out.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(delimiters, end);
    }
}

bool isNumber(const std::string& text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    float value;
    in >> std::noskipws >> value;
    // With noskipws a leading blank fails the read, and a trailing blank stops the float before
    // the end, so eof stays unset and the test is false.
    return !in.fail() && in.eof();
}


bool parseDouble(const std::string& text, double& value)
{
    std::string t = trimmedField(text);
    if (!t.empty() && t[0] == '+')
        t.erase(0, 1);
    if (t.empty())
        return false;
    double parsed = 0.0;
    const auto result = std::from_chars(t.data(), t.data() + t.size(), parsed);
    // Out-of-range text sets ec, and text like "1.5x" leaves ptr at the 'x'; in both cases value
    // keeps its old content.
    if (result.ec != std::errc() || result.ptr != t.data() + t.size())
        return false;
    value = parsed;
    return true;
}

bool parseInt(const std::string& text, int& value)
{
    std::string t = trimmedField(text);
    if (!t.empty() && t[0] == '+')
        t.erase(0, 1);
    if (t.empty())
        return false;
    int parsed = 0;
    const auto result = std::from_chars(t.data(), t.data() + t.size(), parsed);
    if (result.ec != std::errc() || result.ptr != t.data() + t.size())
        return false;
    value = parsed;
    return true;
}

std::string formatDouble(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
