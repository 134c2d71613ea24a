#pragma once
// The parts both KML exports share: the document head and tail, escaped
// text, and the longitude and latitude of a point at a distance along the
// georeferenced line.

#include <memory>
#include <ostream>
#include <string>

#include "export/data/proj_converter.h"

class TomoDocument;

struct KmlNames {
    std::string name;         // text of the Document's name (UTF-8)
    std::string description;  // text of its description (UTF-8)
};

// Text for an XML text node: "&", "<" and ">" escaped, characters XML does
// not allow dropped.
std::string xmlEscaped(const std::string& text);

void writeKmlHead(std::ostream& out, const KmlNames& names);
void writeKmlTail(std::ostream& out);

// Longitude and latitude of points of the georeferenced line.
class KmlLine {
public:
    explicit KmlLine(const TomoDocument& doc);

    // False, with a message for the user, when the line is not georeferenced
    // or its coordinate system cannot be used.
    bool check(std::string& error) const;
    // The point at survey x; false, with a message, when PROJ cannot transform it.
    bool lonLatAt(double surveyX, double& longitude, double& latitude, std::string& error) const;

private:
    const TomoDocument& doc;
    double d0 = 0.0;
    std::unique_ptr<ProjConverter> converter;
};
