#pragma once
// Numbers in the fields of text files, read exactly as written: the whole
// field is one finite number, independent of the user's locale. Blanks
// around it are allowed. A decimal comma is read as a decimal point where the
// file cannot mean anything else by it (its separator is not a comma).

#include <string>
#include <vector>

// False for an empty field, text before or after the number, NaN and infinity.
bool readFieldNumber(const std::string& field, bool decimalComma, double& value);

// A field of milliseconds as seconds: the double nearest to the written value
// divided by 1000, so what shortestDecimal(seconds, 3) wrote reads back exactly.
bool readMillisecondsAsSeconds(const std::string& field, bool decimalComma, double& seconds);

// The shortest digits that read back as value, with the decimal point moved
// places to the right (3: seconds written as milliseconds). Plain notation
// for moderate exponents, else "1.5e-7"; a point, whatever the locale.
std::string shortestDecimal(double value, int places = 0);
// As shortestDecimal, but a value within 4 doubles of a decimal of at most 12
// significant digits is written as that decimal: the noise of a computed
// value (25.437500000000002 for 407 samples of 0.0625 ms) is dropped. Every
// other value reads back exactly, and what it writes, read back, is written
// the same way again.
std::string decimalWithoutNoise(double value, int places = 0);

// A whole number (optional sign, digits only); false otherwise or on overflow.
bool readFieldInteger(const std::string& field, long long& value);

// Removes a UTF-8 byte-order mark from the start of the text, if there is one.
void stripByteOrderMark(std::string& text);

// Splits a line at every character of separators, keeping empty cells: "a;;b"
// gives "a", "", "b". Empty cells at the end of the line are dropped, so a
// trailing separator adds nothing.
void splitCells(const std::string& line, const std::string& separators, std::vector<std::string>& cells);

// The blanks, tabs and carriage returns around a text removed.
std::string trimmedField(const std::string& text);

// The lines of a text file without their line ends (a carriage return before
// the line feed belongs to the line end) and without a byte-order mark. False
// when the file cannot be opened or read.
bool readTextLines(const std::string& path, std::vector<std::string>& lines);

// Why a file was refused, in the user's words: the file, the line (from 1),
// the text found there and what was expected instead.
std::string refusalText(const std::string& path, int line, const std::string& found, const std::string& expected);

// What a reader throws at the first line it cannot read, and catches to
// refuse the file with refusalText.
struct LineRefusal {
    int line;
    std::string found;
    std::string expected;
};
inline std::string refusalText(const std::string& path, const LineRefusal& refusal)
{
    return refusalText(path, refusal.line, refusal.found, refusal.expected);
}
