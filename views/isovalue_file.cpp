#include "views/isovalue_file.h"

#include "document/text_helpers.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <sstream>

namespace {

// The number a field starts with (blanks and a plus sign before it allowed);
// NaN when it starts with none.
double leadingNumber(const std::string& field)
{
    std::size_t at = 0;
    while (at < field.size() && std::isspace(static_cast<unsigned char>(field[at])))
        ++at;
    if (at < field.size() && field[at] == '+')
        ++at;
    double value = std::numeric_limits<double>::quiet_NaN();
    const auto result = std::from_chars(field.data() + at, field.data() + field.size(), value);
    return result.ec == std::errc() ? value : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

std::string formatIsovalueFile(const std::set<double>& values, const std::string& separator)
{
    std::string text;
    for (double value : values)
        text += formatDouble(value) + separator + "true\n";
    return text + "\n";
}

std::vector<double> parseIsovalueFile(const std::string& text, const std::string& separator)
{
    std::vector<double> values;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // A file written on Windows ends its lines with CR LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> fields;
        splitString(line, fields, separator);
        if (fields.empty())
            break;
        values.push_back(leadingNumber(fields.front()));
    }
    return values;
}
