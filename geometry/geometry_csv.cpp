// Reading and writing the shot and geophone geometry CSV files.

#include "geometry/geometry_csv.h"

#include "document/field_numbers.h"
#include "document/text_helpers.h"
#include "widgets/csv_separator.h"

#include <cmath>
#include <fstream>
#include <iostream>

std::string formatGeometryNumber(double value)
{
    return shortestDecimal(value);
}

namespace {

// Fills all of error at once and returns 1, so each failure path in this file is one return
// statement.
int fail(GeometryCsvError& error, GeometryCsvError::Kind kind, int line = 0, std::string field = {})
{
    error = {kind, line, std::move(field)};
    return 1;
}

// The line without a carriage return before its end; empty when it holds
// nothing but blanks.
std::string cleanedLine(std::string line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.find_first_not_of(" \t\r") == std::string::npos)
        line.clear();
    return line;
}

// Reads every line; firstNumber is the index of the first numeric field (1
// when the line starts with an id). Ids go to ids when it is given.
int readGeometryLines(const std::string& path, const std::string& separatorLabel, std::size_t firstNumber,
                      std::vector<std::string>* ids, std::vector<std::vector<double>>& rows, GeometryCsvError& error)
{
    if (ids)
        ids->clear();
    rows.clear();
    error = {};
    const std::string separator = separatorFromLabel(separatorLabel);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return fail(error, GeometryCsvError::CannotOpen);

    // Blanks and tabs pad as much as the writer likes; a ";" or "," stands
    // between two fields, so an empty field between two of them is refused.
    const bool padding = separator.find_first_not_of(" \t") == std::string::npos;
    // A decimal comma is allowed only when the separator holds no comma; otherwise "1,5" would
    // already have been split into two fields.
    const bool decimalComma = separator.find(',') == std::string::npos;
    std::string text;
    std::vector<std::string> fields;
    int lineNumber = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        // A byte order mark can only open the file, so only the first line is stripped.
        if (lineNumber == 1)
            stripByteOrderMark(text);
        const std::string line = cleanedLine(std::move(text));
        if (padding)
            splitString(line, fields, separator);
        else
            splitCells(line, separator, fields);
        // A line that yields no fields is passed over. lineNumber has already advanced, so later
        // errors still name the file's own line.
        if (fields.empty())
            continue;
        std::vector<double> values;
        // Fields before firstNumber are not parsed. For example, "S1;10.5;-2" with firstNumber 1
        // gives values {10.5, -2}, and "S1" is kept as the id.
        for (std::size_t f = firstNumber; f < fields.size(); ++f) {
            double value = 0.0;
            if (!readFieldNumber(fields[f], decimalComma, value))
                return fail(error, GeometryCsvError::NotANumber, lineNumber, trimmedField(fields[f]));
            values.push_back(value);
        }
        // Exactly two numbers are required. A shot line holding only its id gives zero values and
        // TooFewNumbers, and three numbers give TooManyNumbers; both report the whole cleaned
        // line.
        if (values.size() < 2)
            return fail(error, GeometryCsvError::TooFewNumbers, lineNumber, line);
        if (values.size() > 2)
            return fail(error, GeometryCsvError::TooManyNumbers, lineNumber, line);
        // The id is stored only after its values pass, so ids and rows keep the same length even
        // when a later line fails.
        if (ids)
            ids->push_back(fields[0]);
        rows.push_back(std::move(values));
    }
    // getline ends the loop at end of file as well as on errors; only bad() marks a real read
    // error, so a normal end returns 0.
    if (in.bad())
        return fail(error, GeometryCsvError::ReadFailed, lineNumber);
    return 0;
}

int writeGeometryLines(const std::string& path, const std::string& separator, const std::vector<std::string>* ids,
                       const std::vector<std::vector<double>>& rows, GeometryCsvError& error)
{
    // Truncating empties any old contents at open, so a write that fails part way leaves only the
    // lines already written.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return fail(error, GeometryCsvError::CannotOpen);
    // The loop stops at the first failed write; that failure is reported after close.
    for (std::size_t i = 0; i < rows.size() && out; ++i) {
        std::string line;
        // ids is indexed by row, so it must hold at least rows.size() entries;
        // writeShotsGeometryCsv requires equal counts.
        if (ids)
            line = (*ids)[i] + separator;
        // Numbers are joined by the separator. For example, id "A", row {x, z} and ";" give
        // "A;x;z".
        for (std::size_t v = 0; v < rows[i].size(); ++v) {
            if (v > 0)
                line += separator;
            line += formatGeometryNumber(rows[i][v]);
        }
        out << line << '\n';
        // Flushing after each line makes the stream state reflect that line, so the loop test
        // stops at the line that could not be written.
        out.flush();
    }
    out.close();
    // close() flushes what is left; checking fail() afterwards catches both a failed write and a
    // failed close.
    if (out.fail())
        return fail(error, GeometryCsvError::CannotWrite);
    return 0;
}

}  // namespace

int readShotsGeometryCsv(const std::string& path, const std::string& separatorLabel, std::vector<std::string>& ids,
                         std::vector<std::vector<double>>& rows, GeometryCsvError& error)
{
    // firstNumber 1 treats field 0 as the shot id.
    const int result = readGeometryLines(path, separatorLabel, 1, &ids, rows, error);
    // Every id read is printed to standard output, including those read before a failing line.
    for (std::size_t i = 0; i < ids.size(); ++i)
        std::cout << ids[i] << '\n';
    return result;
}

// This overload drops the reason and gives only 0 or 1.
int readShotsGeometryCsv(const std::string& path, const std::string& separatorLabel, std::vector<std::string>& ids,
                         std::vector<std::vector<double>>& rows)
{
    GeometryCsvError error;
    return readShotsGeometryCsv(path, separatorLabel, ids, rows, error);
}

int readGeophonesGeometryCsv(const std::string& path, const std::string& separatorLabel,
                             std::vector<std::vector<double>>& rows, GeometryCsvError& error)
{
    // Geophone lines have no id, so every field must be a number.
    return readGeometryLines(path, separatorLabel, 0, nullptr, rows, error);
}

int readGeophonesGeometryCsv(const std::string& path, const std::string& separatorLabel,
                             std::vector<std::vector<double>>& rows)
{
    GeometryCsvError error;
    return readGeophonesGeometryCsv(path, separatorLabel, rows, error);
}

int writeShotsGeometryCsv(const std::string& path, const std::string& separatorLabel,
                          const std::vector<std::string>& ids, const std::vector<std::vector<double>>& rows,
                          GeometryCsvError& error)
{
    // Both checks run before any file is opened, so a refused write leaves an existing file
    // untouched.
    error = {};
    if (ids.size() != rows.size())
        return fail(error, GeometryCsvError::CountMismatch);
    const std::string separator = separatorFromLabel(separatorLabel);
    // find_first_of refuses an id holding any single character of the separator, not only the
    // whole separator. In this case line holds the id's index, not a file line.
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (ids[i].find_first_of(separator) != std::string::npos)
            return fail(error, GeometryCsvError::SeparatorInId, int(i), ids[i]);
    return writeGeometryLines(path, separator, &ids, rows, error);
}

int writeShotsGeometryCsv(const std::string& path, const std::string& separatorLabel,
                          const std::vector<std::string>& ids, const std::vector<std::vector<double>>& rows)
{
    GeometryCsvError error;
    return writeShotsGeometryCsv(path, separatorLabel, ids, rows, error);
}

int writeGeophonesGeometryCsv(const std::string& path, const std::string& separatorLabel,
                              const std::vector<std::vector<double>>& rows, GeometryCsvError& error)
{
    error = {};
    // Geophone rows have no ids, so no separator check is needed before writing.
    return writeGeometryLines(path, separatorFromLabel(separatorLabel), nullptr, rows, error);
}

int writeGeophonesGeometryCsv(const std::string& path, const std::string& separatorLabel,
                              const std::vector<std::vector<double>>& rows)
{
    GeometryCsvError error;
    return writeGeophonesGeometryCsv(path, separatorLabel, rows, error);
}
