#pragma once
// Readers of travel-time files. Each fills three lists: the shots with their
// picked times, the geophone spreads and the shot locations. They return 0 on
// success and 1 on any failure; after a failure the lists are not usable.
// A file is read exactly as written or refused: the forms with an error
// output put there why, naming the file, the line, the text found and what
// was expected.

#include <string>
#include <vector>

#include "document/records.h"

struct ShotTimes {
    int spreadIndex = 0;  // spread of the same file
    int shotIndex = 0;    // entry of the shot-location list of the same file
    Pos2d position;
    std::vector<double> times;  // s, one per receiver of the spread
};

struct ShotLocation {
    double x = 0.0;
    double z = 0.0;
    std::string fileName;  // trace file named by a TX_CURVE file
};

// The exchange format ".otte". Empties the lists first. The picks'
// uncertainty the file may carry (ms, above 0) goes to uncertaintyMs, 0 when
// it carries none.
int readOtteFile(const std::string& path, std::vector<ShotTimes>& shots, std::vector<GeophoneString>& spreads,
                 std::vector<ShotLocation>& locations);
int readOtteFile(const std::string& path, std::vector<ShotTimes>& shots, std::vector<GeophoneString>& spreads,
                 std::vector<ShotLocation>& locations, std::string& error);
int readOtteFile(const std::string& path, std::vector<ShotTimes>& shots, std::vector<GeophoneString>& spreads,
                 std::vector<ShotLocation>& locations, std::string& error, double& uncertaintyMs);

// The word that starts the exchange file's optional uncertainty line.
inline constexpr const char* kOtteUncertaintyWord = "uncertainty";

// TX_CURVE keyword files ".txt". Appends to the lists; shots whose receivers
// lie at other places than the first shot's get a spread of their own.
int readTxCurveFile(const std::string& path, std::vector<ShotTimes>& shots, std::vector<GeophoneString>& spreads,
                    std::vector<ShotLocation>& locations);
int readTxCurveFile(const std::string& path, std::vector<ShotTimes>& shots, std::vector<GeophoneString>& spreads,
                    std::vector<ShotLocation>& locations, std::string& error);

// Sectioned first-break files ".xyz". Empties the lists first.
int readXyzTravelTimes(const std::string& path, std::vector<ShotTimes>& shots, std::vector<GeophoneString>& spreads,
                       std::vector<ShotLocation>& locations);
int readXyzTravelTimes(const std::string& path, std::vector<ShotTimes>& shots, std::vector<GeophoneString>& spreads,
                       std::vector<ShotLocation>& locations, std::string& error);

// Tables with one row per receiver ".csv"; every character of separator
// separates cells. Empties the lists first.
int readTravelTimeCsv(const std::string& path, const std::string& separator, std::vector<ShotTimes>& shots,
                      std::vector<GeophoneString>& spreads, std::vector<ShotLocation>& locations);
int readTravelTimeCsv(const std::string& path, const std::string& separator, std::vector<ShotTimes>& shots,
                      std::vector<GeophoneString>& spreads, std::vector<ShotLocation>& locations,
                      std::string& error);

// The unified data format ".sgt" of travel-time inversion (sgt_file.h): each
// source point is a shot; shots whose receivers lie within the stretch of a
// shot reaching further share its spread, receivers along the line, where a
// receiver without a time is left unpicked. Empties the lists first.
int readSgtTravelTimes(const std::string& path, std::vector<ShotTimes>& shots, std::vector<GeophoneString>& spreads,
                       std::vector<ShotLocation>& locations);
int readSgtTravelTimes(const std::string& path, std::vector<ShotTimes>& shots, std::vector<GeophoneString>& spreads,
                       std::vector<ShotLocation>& locations, std::string& error);
