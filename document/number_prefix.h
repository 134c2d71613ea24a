#pragma once
// Conversions that read the number at the start of a text, as the C library's
// strtod does, but independent of the user's locale. Leading blanks and tabs
// are skipped; what follows the number is not used.

#include <string>

// False when the text does not begin with a number or the value is not finite.
bool leadingDouble(const std::string& text, double& value);

// As leadingDouble; 0 when the text does not begin with a number.
double leadingDoubleOrZero(const std::string& text);

// The leading integer (atoi-like); false when there is none or it overflows.
bool leadingInt(const std::string& text, long long& value);
