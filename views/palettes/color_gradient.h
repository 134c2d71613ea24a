#pragma once
// The colour stops of a palette and the colour at a relative position.

#include <QColor>
#include <vector>

class XmlElement;
class XmlWriter;

// One colour stop: red, green and blue in 0..1 at a relative position mval
// (0 = the palette's minimum, 1 = its maximum).
struct GradientColorPoint {
    double mr = 0.0;
    double mg = 0.0;
    double mb = 0.0;
    double mval = 0.0;

    // The keys mr, mg, mb, mval of one stop (views/palettes/palette_xml.cpp).
    void save(XmlWriter& out) const;
    // Throws ProjectFormatError on a missing or unreadable key.
    void load(const XmlElement& in);
};

// The stops of one palette, ordered by increasing position. Nothing re-sorts
// them: the presets are written in order and the editor inserts in order.
class ColorGradient : public std::vector<GradientColorPoint> {
public:
    using std::vector<GradientColorPoint>::vector;

    // Linear RGB interpolation between the stops around the position; the
    // first stop's colour at or below it, opaque black above the last stop or
    // for a gradient without stops. Of two stops at one position the earlier
    // gives the colour there.
    QColor getColorAt(double position) const;

    // Appends the stops of gradient preset 0..8; any other type is reported
    // on the error stream and appends nothing.
    void createPreset(int type);
    void createDarkRainbow();
    void createEarlyWinter();
    void createRGB();
    void createTropicalParula();

    // The "color_gradient" element: the count and the "color" list of a
    // copy sorted by position, of several stops at one position the first.
    void save(XmlWriter& out) const;
    // Replaces the stops by those of a "color_gradient" element, in file
    // order; throws ProjectFormatError and keeps the stops on failure.
    void load(const XmlElement& gradient);
};
