/*
 * Both parsers call skipBlanksAndPlus first, then std::from_chars, which ignores the locale but
 * does not accept a leading '+'. That is why one '+' is skipped by hand. The output is written
 * only on success, so on failure the caller's value keeps what it held.
 */
#include "number_prefix.h"

#include <charconv>
#include <cmath>

namespace {
const char* skipBlanksAndPlus(const char* p, const char* end, bool& ok)
{
    while (p != end && (*p == ' ' || *p == '\t'))
        ++p;
    ok = true;
    if (p != end && *p == '+') {
        ++p;
        // "+-1" is not a number
        ok = (p != end && *p != '-');
    }
    return p;
}
}  // namespace

bool leadingDouble(const std::string& text, double& value)
{
    const char* end = text.data() + text.size();
    bool ok = false;
    const char* p = skipBlanksAndPlus(text.data(), end, ok);
    if (!ok)
        return false;
    double parsed = 0.0;
    // For example, "  +2.5m" gives 2.5. "1e400" is out of range, so ec is set and the result is
    // false. "inf" parses, but isfinite rejects it.
    const auto result = std::from_chars(p, end, parsed, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr == p || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

double leadingDoubleOrZero(const std::string& text)
{
    double value = 0.0;
    return leadingDouble(text, value) ? value : 0.0;
}

bool leadingInt(const std::string& text, long long& value)
{
    const char* end = text.data() + text.size();
    bool ok = false;
    const char* p = skipBlanksAndPlus(text.data(), end, ok);
    if (!ok)
        return false;
    long long parsed = 0;
    // The base is 10 and the text stops at the first non-digit, so "12.7" gives 12. Overflow sets
    // result_out_of_range.
    const auto result = std::from_chars(p, end, parsed);
    if (result.ec != std::errc() || result.ptr == p)
        return false;
    value = parsed;
    return true;
}
