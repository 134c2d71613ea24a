/*
 * Turns a survey's shots, spreads and picks into ".sgt" text and saves it. checkWritable first
 * refuses what the format cannot hold. formatSgt then numbers every place of a shot with a time
 * and of its spread's receivers in (x, z) order, writes one "s g t" line per time while refusing a
 * second time for one source and receiver, and puts the points before the measurements.
 * writeSgtFile saves only text that was formatted.
 */
#include "document/sgt_writer.h"

#include <QCoreApplication>
#include <QString>
#include <cmath>
#include <locale>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "document/field_numbers.h"
#include "document/text_file.h"
#include "document/tomodocument.h"

namespace {

// Marked for translation under the "SgtWriter" context and translated only when a message is
// built.
const char* const kNoTime =
    QT_TRANSLATE_NOOP("SgtWriter", "The survey has no picked time: there is nothing to write into a .sgt file.");
const char* const kShotWithoutSpread =
    QT_TRANSLATE_NOOP("SgtWriter", "Shot %1 belongs to no spread: its picks have no receivers to write.");
const char* const kPickCount =
    QT_TRANSLATE_NOOP("SgtWriter", "Shot %1 has not one pick per receiver of its spread: its picks cannot be "
                                   "given their receivers.");
const char* const kNotANumber =
    QT_TRANSLATE_NOOP("SgtWriter", "The survey holds a position or a pick that is not a number: the .sgt file "
                                   "could not be read back.");
const char* const kTwoTimes = QT_TRANSLATE_NOOP(
    "SgtWriter", "Shots %1 and %2 lie at the same place and both have a time at the receiver at x = %3 m: a .sgt "
                 "file holds one time per source and receiver.");
const char* const kTwoReceivers = QT_TRANSLATE_NOOP(
    "SgtWriter", "Shot %1 has times at two receivers at x = %2 m: a .sgt file holds one time per source and "
                 "receiver.");

QString translated(const char* text) { return QCoreApplication::translate("SgtWriter", text); }

using Place = std::pair<double, double>;  // x, z: ordered along the line

Place placeOf(const Pos2d& p) { return {p.x, p.z}; }

// Zero, negative values, NaN and infinities are no time.
bool isTime(double pick) { return pick > 0.0 && std::isfinite(pick); }

// What the file cannot hold, checked before anything is formatted.
bool checkWritable(const TomoDocument& doc, std::string& error)
{
    bool anyTime = false;
    for (std::size_t k = 0; k < doc.ttArray.size(); ++k) {
        const TravelTimeRecord& shot = doc.ttArray[k];
        // Shot numbers in these messages count from 0; every shot's spread index is checked here
        // because formatSgt indexes the spreads without checking.
        if (shot.indexStesa < 0 || std::size_t(shot.indexStesa) >= doc.goephonesStringSet.size()) {
            error = translated(kShotWithoutSpread).arg(k).toStdString();
            return false;
        }
        const GeophoneString& spread = doc.goephonesStringSet[std::size_t(shot.indexStesa)];
        if (shot.ttMisurati.size() != spread.size()) {
            error = translated(kPickCount).arg(k).toStdString();
            return false;
        }
        // Positions and picks of every shot are checked, also of shots without a time, and a NaN
        // or infinite pick refuses the survey rather than being skipped.
        bool finite = std::isfinite(shot.shotPos2d.x) && std::isfinite(shot.shotPos2d.z);
        for (std::size_t r = 0; r < spread.size(); ++r) {
            finite = finite && std::isfinite(spread[r].x) && std::isfinite(spread[r].z) &&
                     std::isfinite(shot.ttMisurati[r]);
            anyTime = anyTime || isTime(shot.ttMisurati[r]);
        }
        if (!finite) {
            error = translated(kNotANumber).toStdString();
            return false;
        }
    }
    if (!anyTime) {
        error = translated(kNoTime).toStdString();
        return false;
    }
    return true;
}

bool hasTime(const TravelTimeRecord& shot)
{
    for (double pick : shot.ttMisurati)
        if (isTime(pick))
            return true;
    return false;
}

}  // namespace

bool formatSgt(const TomoDocument& doc, std::string& text, std::string& error)
{
    if (!checkWritable(doc, error))
        return false;

    // Point numbers from 1, along the line.
    std::map<Place, int> pointOf;
    // Only shots with a time give points, but every receiver of their spread gets one, picked or
    // not; keys are exact (x, z), so a shot and a receiver at one place share one point.
    for (const TravelTimeRecord& shot : doc.ttArray) {
        if (!hasTime(shot))
            continue;
        pointOf[placeOf(shot.shotPos2d)] = 0;
        for (const Pos2d& receiver : doc.goephonesStringSet[std::size_t(shot.indexStesa)])
            pointOf[placeOf(receiver)] = 0;
    }
    int number = 0;
    // The map walks places by x then z, so (0, 5), (10, 2) and (10, 4) become points 1, 2 and 3.
    for (auto& [place, point] : pointOf)
        point = ++number;

    std::ostringstream measurements;
    // The classic locale keeps a point as the decimal separator and no digit grouping whatever the
    // global locale is.
    measurements.imbue(std::locale::classic());
    std::size_t count = 0;
    std::map<std::pair<int, int>, std::size_t> shotOfPair;  // the shot that gave a source and receiver a time
    for (std::size_t k = 0; k < doc.ttArray.size(); ++k) {
        const TravelTimeRecord& shot = doc.ttArray[k];
        const GeophoneString& spread = doc.goephonesStringSet[std::size_t(shot.indexStesa)];
        for (std::size_t r = 0; r < spread.size(); ++r) {
            if (!isTime(shot.ttMisurati[r]))
                continue;
            // Cannot miss: this shot has a time, so its place and its spread's were numbered
            // above.
            const int s = pointOf.at(placeOf(shot.shotPos2d));
            const int g = pointOf.at(placeOf(spread[r]));
            const auto [earlier, isNew] = shotOfPair.emplace(std::make_pair(s, g), k);
            if (!isNew) {
                const QString x = QString::fromStdString(shortestDecimal(spread[r].x));
                // The same shot twice means two receivers of its spread at one place; another shot
                // means two shots at one place with times at one receiver.
                error = (earlier->second == k ? translated(kTwoReceivers).arg(k).arg(x)
                                              : translated(kTwoTimes).arg(earlier->second).arg(k).arg(x))
                            .toStdString();
                return false;
            }
            // Measurements go to their own stream first because their count must be written before
            // them.
            measurements << s << ' ' << g << ' ' << decimalWithoutNoise(shot.ttMisurati[r]) << '\n';
            ++count;
        }
    }

    std::ostringstream out;
    out.imbue(std::locale::classic());
    // The "#s g t" comment names the measurement columns for readSgt; the points are written as x
    // and z.
    out << pointOf.size() << " # shot/geophone points\n#x y\n";
    for (const auto& [place, point] : pointOf)
        out << shortestDecimal(place.first) << ' ' << shortestDecimal(place.second) << '\n';
    out << count << " # measurements\n#s g t\n" << measurements.str();
    text = out.str();
    return true;
}

bool writeSgtFile(const std::string& path, const TomoDocument& doc, std::string& error)
{
    std::string text;
    // Saving runs only when formatting succeeded.
    return formatSgt(doc, text, error) && saveTextFile(path, text, error);
}
