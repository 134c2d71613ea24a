#include "document/otte_writer.h"

#include <QCoreApplication>
#include <QString>
#include <cmath>
#include <locale>
#include <sstream>
#include <vector>

#include "document/field_numbers.h"
#include "document/text_file.h"
#include "document/tomodocument.h"
#include "document/traveltime_readers.h"

namespace {

// Why a survey cannot be written, translated where the message is made.
const char* const kNoShot =
    QT_TRANSLATE_NOOP("OtteWriter", "The survey has no shot: there is nothing to write into an exchange file.");
const char* const kEmptySpread =
    QT_TRANSLATE_NOOP("OtteWriter", "Spread %1 has no receivers: the exchange file could not be read back.");
const char* const kShotWithoutSpread =
    QT_TRANSLATE_NOOP("OtteWriter", "Shot %1 belongs to no spread: the exchange file could not be read back.");
const char* const kShotWithoutPicks =
    QT_TRANSLATE_NOOP("OtteWriter", "Shot %1 has no picks: the exchange file could not be read back.");
const char* const kPickCount =
    QT_TRANSLATE_NOOP("OtteWriter",
                      "Shot %1 has not one pick per receiver of its spread: the exchange file could not be read back.");
const char* const kNotANumber = QT_TRANSLATE_NOOP(
    "OtteWriter",
    "The survey holds a position or a pick that is not a number: the exchange file could not be read back.");

std::string translated(const char* text)
{
    return QCoreApplication::translate("OtteWriter", text).toStdString();
}

std::string translated(const char* text, std::size_t number)
{
    return QCoreApplication::translate("OtteWriter", text).arg(number).toStdString();
}

// Writes the values as one list, each with the shortest digits that read
// back as the same number, or picks in seconds as milliseconds; false when one
// of them is not finite (the reader cannot read it back).
bool writeList(std::ostream& out, const std::vector<double>& values, bool picks = false)
{
    for (double v : values) {
        if (!std::isfinite(picks ? v * 1000.0 : v))
            return false;
        // A pick is a sample count times the interval: the last bits of the
        // product are noise, dropped, so 407 samples of 0.0625 ms give 25.4375.
        out << (picks ? decimalWithoutNoise(v, 3) : shortestDecimal(v)) << ';';
    }
    out << '\n';
    return true;
}

// What the reader refuses to read back, checked before anything is written.
bool checkReadable(const TomoDocument& doc, std::string& error)
{
    if (doc.ttArray.empty()) {
        error = translated(kNoShot);
        return false;
    }
    for (std::size_t s = 0; s < doc.goephonesStringSet.size(); ++s)
        if (doc.goephonesStringSet[s].empty()) {
            error = translated(kEmptySpread, s);
            return false;
        }
    for (std::size_t k = 0; k < doc.ttArray.size(); ++k) {
        const TravelTimeRecord& shot = doc.ttArray[k];
        if (shot.indexStesa < 0 || std::size_t(shot.indexStesa) >= doc.goephonesStringSet.size()) {
            error = translated(kShotWithoutSpread, k);
            return false;
        }
        if (shot.ttMisurati.empty()) {
            error = translated(kShotWithoutPicks, k);
            return false;
        }
        if (shot.ttMisurati.size() != doc.goephonesStringSet[std::size_t(shot.indexStesa)].size()) {
            error = translated(kPickCount, k);
            return false;
        }
    }
    return true;
}

}  // namespace

bool formatOtte(const TomoDocument& doc, std::string& text, std::string& error)
{
    if (!checkReadable(doc, error))
        return false;

    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << "otte\n1.0\n2\n" << doc.goephonesStringSet.size() << '\n';
    // The misfit a run on these picks stops at, when the user set it.
    if (doc.uncertaintyGiven && doc.uncertainty > 0.0 && std::isfinite(doc.uncertainty))
        out << kOtteUncertaintyWord << ' ' << shortestDecimal(doc.uncertainty) << '\n';

    bool finite = true;
    for (const GeophoneString& spread : doc.goephonesStringSet) {
        std::vector<double> xs, zs;
        for (const Pos2d& receiver : spread) {
            xs.push_back(receiver.x);
            zs.push_back(receiver.z);
        }
        finite = writeList(out, xs) && writeList(out, zs) && finite;
    }

    std::vector<double> shotXs, shotZs;
    for (const TravelTimeRecord& shot : doc.ttArray) {
        shotXs.push_back(shot.shotPos2d.x);
        shotZs.push_back(shot.shotPos2d.z);
    }
    finite = writeList(out, shotXs) && writeList(out, shotZs) && finite;

    // The second number of a block names the shot's coordinates in the shot
    // lists above: its own position there.
    for (std::size_t k = 0; k < doc.ttArray.size(); ++k) {
        const TravelTimeRecord& shot = doc.ttArray[k];
        out << shot.indexStesa << '\n' << k << '\n';
        finite = writeList(out, shot.ttMisurati, true) && finite;
    }

    if (!finite) {
        error = translated(kNotANumber);
        return false;
    }
    text = out.str();
    return true;
}

bool writeOtteFile(const std::string& path, const TomoDocument& doc, std::string& error)
{
    std::string text;
    return formatOtte(doc, text, error) && saveTextFile(path, text, error);
}
