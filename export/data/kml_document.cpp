/*
 * Shared KML pieces: writeKmlHead and writeKmlTail bracket the placemarks each export writes
 * between them, and xmlEscaped cleans the free text of the head. KmlLine turns a survey x into
 * longitude and latitude. A KmlLine keeps a reference to the document, so it must not outlive it;
 * lonLatAt runs check again before every point.
 */
#include "export/data/kml_document.h"

#include <QCoreApplication>
#include <QString>

#include "document/tomodocument.h"
#include "export/data/export_geometry.h"

std::string xmlEscaped(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        // Bytes at or above 0x20 pass, so UTF-8 multibyte sequences stay whole. Other control
        // bytes except tab, newline and carriage return are dropped, since XML 1.0 does not allow
        // them.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else if (byte >= 0x20 || c == '\t' || c == '\n' || c == '\r')
            escaped += c;
    }
    return escaped;
}

void writeKmlHead(std::ostream& out, const KmlNames& names)
{
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
        << "<Document>\n"
        << "\t<name>" << xmlEscaped(names.name) << "</name>\n"
        << "\t<description>" << xmlEscaped(names.description) << "</description>\n";
}

void writeKmlTail(std::ostream& out)
{
    out << "</Document>\n</kml>\n";
}

// The converter is built only for a georeferenced document; a null converter is what check reports
// as missing coordinates.
KmlLine::KmlLine(const TomoDocument& doc) : doc(doc), d0(referenceDistance(doc))
{
    if (isGeoreferenced(doc))
        converter = std::make_unique<ProjConverter>(doc.geoCoord.CRS);
}

bool KmlLine::check(std::string& error) const
{
    if (!converter) {
        error = QCoreApplication::translate(
                    "KmlExport", "Geographical coordinates are missing, data cannot be exported in KML format")
                    .toStdString();
        return false;
    }
    if (!converter->isValid()) {
        error = QCoreApplication::translate("KmlExport", "The coordinate system EPSG:%1 cannot be used: %2")
                    .arg(doc.geoCoord.CRS)
                    .arg(QString::fromStdString(converter->errorText()))
                    .toStdString();
        return false;
    }
    return true;
}

bool KmlLine::lonLatAt(double surveyX, double& longitude, double& latitude, std::string& error) const
{
    if (!check(error))
        return false;
    double east = 0.0, north = 0.0;
    // Survey x minus d0 is the distance along the line: with d0 = 10, a point at x = 25 lies 15 m
    // along it.
    doc.geoCoord.pointAtDistance(surveyX - d0, east, north);
    if (converter->transform(east, north, longitude, latitude))
        return true;
    error = QCoreApplication::translate("KmlExport",
                                        "The point %1 m along the line cannot be placed on the map (EPSG:%2).")
                .arg(surveyX)
                .arg(doc.geoCoord.CRS)
                .toStdString();
    return false;
}
