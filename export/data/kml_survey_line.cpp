/*
 * Writes the survey line as KML: a point placemark on the ground for each geophone of each spread,
 * then one for each shot with a trace set. Each point is placed through KmlLine::lonLatAt and gets
 * an icon in its kind's colour. The text is built in memory and reaches saveTextFile only when
 * every point has been placed.
 */
#include <iomanip>
#include <locale>
#include <sstream>

#include "document/text_file.h"
#include "document/tomodocument.h"
#include "export/data/kml_writer.h"

namespace {

// The icons of an online map-icon service, coloured per kind of point.
constexpr const char* kIconAddress = "https://earth.google.com/earth/rpc/cc/icon?color=";
// Appended to the icon address as its colour parameter; geophones and shots differ only in this
// colour and their name.
constexpr const char* kGeophoneColour = "d32f2f";
constexpr const char* kShotColour = "779900";

void writePointPlacemark(std::ostream& out, const std::string& name, const char* iconColour, double longitude,
                         double latitude)
{
    out << "\t<Placemark>\n"
        << "\t\t<name>" << name << "</name>\n"
        << "\t\t<Style>\n\t\t\t<IconStyle>\n\t\t\t\t<scale>0.8</scale>\n"
        << "\t\t\t\t<Icon>\n\t\t\t\t\t<href>" << kIconAddress << iconColour
        << "&amp;id=2000&amp;scale=4</href>\n\t\t\t\t</Icon>\n"
        << "\t\t\t</IconStyle>\n\t\t</Style>\n"
        << "\t\t<Point>\n\t\t\t<altitudeMode>relativeToGround</altitudeMode>\n"
        << "\t\t\t<coordinates>" << longitude << ',' << latitude << ",0.0</coordinates>\n"
        << "\t\t</Point>\n"
        << "\t</Placemark>\n";
}

}  // namespace

bool writeSurveyLineKml(const std::string& path, const TomoDocument& doc, const KmlNames& names,
                        std::string& error)
{
    const KmlLine line(doc);
    if (!line.check(error))
        return false;

    std::ostringstream out;
    out.imbue(std::locale::classic());
    writeKmlHead(out, names);
    // Ten decimals in fixed notation for the degrees; the head written before this holds only
    // text.
    out << std::fixed << std::setprecision(10);
    double longitude = 0.0, latitude = 0.0;
    for (std::size_t s = 0; s < doc.goephonesStringSet.size(); ++s)
        for (std::size_t g = 0; g < doc.goephonesStringSet[s].size(); ++g) {
            if (!line.lonLatAt(doc.goephonesStringSet[s][g].x, longitude, latitude, error))
                return false;
            writePointPlacemark(out, "G-" + std::to_string(s) + "-" + std::to_string(g), kGeophoneColour,
                                longitude, latitude);
        }
    for (std::size_t i = 0; i < doc.ttArray.size(); ++i) {
        // A shot without a trace set is skipped, but i still counts it, so each S number stays the
        // shot's index in ttArray.
        if (doc.ttArray[i].traceSetID < 0)
            continue;
        if (!line.lonLatAt(doc.ttArray[i].shotPos2d.x, longitude, latitude, error))
            return false;
        writePointPlacemark(out, "S-" + std::to_string(i), kShotColour, longitude, latitude);
    }
    writeKmlTail(out);
    return saveTextFile(path, out.str(), error);
}
