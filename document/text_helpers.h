#pragma once

#include <string>
#include <vector>

// Splits text at any of the delimiter bytes; empty words are dropped.
void splitString(const std::string& text, std::vector<std::string>& out, const std::string& delimiters);

// True when the whole text is one number (no blanks around it).
bool isNumber(const std::string& text);

// Locale-independent number parsing for the text readers: the whole text must
// be one number (leading and trailing blanks allowed). Returns false on failure
// and leaves value unchanged.
bool parseDouble(const std::string& text, double& value);
bool parseInt(const std::string& text, int& value);

// Locale-independent number formatting with the shortest round-trip digits.
std::string formatDouble(double value);
