// Loading a travel-time file into the document: the reader is chosen by the
// file's extension, its spreads are appended and every shot becomes a
// travel-time record without trace set.

#include <cstdio>
#include <string>

#include "document/logger.h"
#include "document/notifier.h"
#include "document/tomodocument.h"
#include "document/traveltime_readers.h"

namespace {

// Sends the message to the document's logger at level 1 when one is attached, otherwise prints it
// with a newline to standard error.
void logError(Logger* logger, const std::string& message)
{
    if (logger)
        logger->log(message, 1);
    else
        std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace

int TomoDocument::loadTravelTimes(const std::string& path)
{
    std::string error;
    // The reason for a failure is dropped here, so a caller of this form sees only 0 or 1.
    return loadTravelTimes(path, error);
}

int TomoDocument::loadTravelTimes(const std::string& path, std::string& error)
{
    error.clear();
    // The extension runs from the last dot, dot included, and is compared case by case: ".otte"
    // and ".txt" are only taken in lower case, and a name without a dot yields an empty extension
    // that reaches the refusal branch.
    const auto dot = path.find_last_of('.');
    const std::string extension = dot == std::string::npos ? std::string() : path.substr(dot);

    std::vector<ShotTimes> shots;
    std::vector<GeophoneString> spreads;
    std::vector<ShotLocation> locations;
    int result = 1;
    // Only the .otte reader sets this, so only an .otte file can change the document's
    // uncertainty.
    double uncertaintyMs = 0.0;
    if (extension == ".otte")
        result = readOtteFile(path, shots, spreads, locations, error, uncertaintyMs);
    else if (extension == ".txt")
        result = readTxCurveFile(path, shots, spreads, locations, error);
    else if (extension == ".xyz" || extension == ".XYZ")
        result = readXyzTravelTimes(path, shots, spreads, locations, error);
    else if (extension == ".csv" || extension == ".CSV")
        result = readTravelTimeCsv(path, ";", shots, spreads, locations, error);
    else if (extension == ".sgt" || extension == ".SGT")
        result = readSgtTravelTimes(path, shots, spreads, locations, error);
    else {
        logError(logger, "Invalid input TT file : " + path);
        error = "The name " + path +
                " does not end in a travel-time file extension: .otte, .txt, .xyz, .XYZ, .csv, .CSV, .sgt or .SGT.";
        return 1;
    }
    if (result != 0) {
        // A reader's own error text is kept, and the generic one is used only when the reader left
        // it empty.
        if (error.empty())
            error = "The file " + path + " could not be read.";
        logError(logger, error);
        return 1;
    }
    // The indexes are checked before anything is appended or the uncertainty is set, so a refused
    // file leaves the document unchanged.
    for (const ShotTimes& shot : shots)
        if (shot.spreadIndex < 0 || static_cast<std::size_t>(shot.spreadIndex) >= spreads.size()) {
            error = "The file " + path + " names a spread it does not hold.";
            logError(logger, error);
            return 1;
        }

    // An uncertainty the file carries was set for these picks: runs aim at it.
    if (uncertaintyMs > 0.0) {
        uncertainty = uncertaintyMs;
        uncertaintyGiven = true;
    }

    // The file's spread indexes count from its own first spread.
    const std::size_t firstSpread = goephonesStringSet.size();
    goephonesStringSet.insert(goephonesStringSet.end(), spreads.begin(), spreads.end());

    for (std::size_t k = 0; k < shots.size(); ++k) {
        const ShotTimes& shot = shots[k];
        const std::size_t spreadIndex = firstSpread + static_cast<std::size_t>(shot.spreadIndex);
        const std::size_t receivers = goephonesStringSet[spreadIndex].size();

        TravelTimeRecord record;
        record.indexStesa = static_cast<int>(spreadIndex);
        record.traceSetID = -1;
        record.shotPos2d = shot.position;
        record.ttMisurati = shot.times;
        // The user is told, but loading goes on: with 24 receivers and 22 times the last 2 slots
        // become kNeverPicked, and with 26 times the last 2 are dropped.
        if (record.ttMisurati.size() != receivers) {
            const std::string message = "Tt size not match geophones size at #" + std::to_string(k) + " shot";
            logError(logger, message);
            notifyUser({"Error", message, std::string(), true});
            // One slot per receiver: missing times are "no pick", surplus ones are dropped.
            record.ttMisurati.resize(receivers, kNeverPicked);
        }
        // Each receiver starts with a computed time of -1.
        record.ttCalcolati.assign(receivers, -1.0);
        ttArray.push_back(std::move(record));
    }
    return 0;
}
