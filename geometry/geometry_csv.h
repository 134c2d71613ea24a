#pragma once
// The two geometry CSV files: shots (id, x, z per line) and geophones (x, z
// per line), with the separator chosen in the CSV separator dialog. Plain
// functions, no window: the commands show the messages.

#include <string>
#include <vector>

// Why a geometry file was refused.
struct GeometryCsvError {
    enum Kind {
        None,
        CannotOpen,
        NotANumber,
        TooFewNumbers,
        ReadFailed,
        CannotWrite,
        CountMismatch,
        SeparatorInId,
        TooManyNumbers
    };
    Kind kind = None;
    int line = 0;       // line of the file, from 1 (reading), or index of the id (SeparatorInId)
    std::string field;  // the text that was refused
};

// Numbers as the files hold them: the shortest digits that read back as the
// same number, a point as the decimal separator.
std::string formatGeometryNumber(double value);

// Readers: 0 on success, 1 on failure. The outputs are emptied first; on a
// failure the lines read before the bad one stay. Every field after the id
// must be one finite number (blanks around it, a carriage return before the
// line end and, where the separator is not a comma, a decimal comma are
// allowed); a line holds exactly two numbers, x and z; empty lines are
// passed over.
int readShotsGeometryCsv(const std::string& path, const std::string& separatorLabel, std::vector<std::string>& ids,
                         std::vector<std::vector<double>>& rows, GeometryCsvError& error);
int readShotsGeometryCsv(const std::string& path, const std::string& separatorLabel, std::vector<std::string>& ids,
                         std::vector<std::vector<double>>& rows);
int readGeophonesGeometryCsv(const std::string& path, const std::string& separatorLabel,
                             std::vector<std::vector<double>>& rows, GeometryCsvError& error);
int readGeophonesGeometryCsv(const std::string& path, const std::string& separatorLabel,
                             std::vector<std::vector<double>>& rows);

// Writers: 0 when the whole file was written and closed, else 1. The shot
// writer touches no file when ids and rows differ in number or an id holds a
// separator character (it would not read back).
int writeShotsGeometryCsv(const std::string& path, const std::string& separatorLabel,
                          const std::vector<std::string>& ids, const std::vector<std::vector<double>>& rows,
                          GeometryCsvError& error);
int writeShotsGeometryCsv(const std::string& path, const std::string& separatorLabel,
                          const std::vector<std::string>& ids, const std::vector<std::vector<double>>& rows);
int writeGeophonesGeometryCsv(const std::string& path, const std::string& separatorLabel,
                              const std::vector<std::vector<double>>& rows, GeometryCsvError& error);
int writeGeophonesGeometryCsv(const std::string& path, const std::string& separatorLabel,
                              const std::vector<std::vector<double>>& rows);
