// The XML form of a palette: the same keys in a palette file and in each
// entry of a project's palette list.
#include "views/palettes/color_palette.h"

#include "platform/xml/xml_tree.h"
#include "platform/xml/xml_writer.h"

#include <cstdint>
#include <exception>

void GradientColorPoint::save(XmlWriter& out) const
{
    out.write("mr", mr);
    out.write("mg", mg);
    out.write("mb", mb);
    out.write("mval", mval);
}

void GradientColorPoint::load(const XmlElement& in)
{
    // Fields are assigned one at a time, and any exception reaches ColorPalette::load's catch.
    mr = in.at("mr").toDouble();
    mg = in.at("mg").toDouble();
    mb = in.at("mb").toDouble();
    mval = in.at("mval").toDouble();
}

namespace {

// Ascending by position; a stop whose position is already present is dropped.
ColorGradient sortedStops(const ColorGradient& stops)
{
    // An insertion sort: each stop goes before the first kept stop at a larger position. For
    // positions 0.5, 0, 0.5, 1 this gives 0, 0.5, 1, and the first 0.5 is the one kept.
    ColorGradient sorted;
    for (const GradientColorPoint& stop : stops) {
        auto place = sorted.begin();
        while (place != sorted.end() && place->mval < stop.mval)
            ++place;
        if (place != sorted.end() && place->mval == stop.mval)
            continue;
        sorted.insert(place, stop);
    }
    return sorted;
}

}  // namespace

void ColorGradient::save(XmlWriter& out) const
{
    // Sorting works on a copy, so saving never reorders or thins the palette's own stops.
    const ColorGradient sorted = sortedStops(*this);
    out.beginRecord("color_gradient");
    // This is the count after duplicate positions are dropped, so it matches the color records
    // written next.
    out.writeUnsigned("n_colors", std::uint32_t(sorted.size()));
    out.writeRecords("color", sorted, [](XmlWriter& writer, const GradientColorPoint& stop) { stop.save(writer); });
    out.end();
}

void ColorGradient::load(const XmlElement& gradient)
{
    // The key is only required here; the stops come from the color records, whatever this count
    // says.
    gradient.at("n_colors").toUnsigned();
    std::vector<GradientColorPoint> stops =
        readRecords<GradientColorPoint>(gradient.at("color"), [](const XmlElement& entry) {
            GradientColorPoint stop;
            stop.load(entry);
            return stop;
        });
    // Stops are read into a temporary and swapped in only after every record loaded, so a failure
    // leaves the old stops in place.
    swap(stops);
}

bool ColorPalette::save(XmlWriter& out) const
{
    try {
        out.write("name", name);
        // This counts the stops before duplicates are dropped, so it can be larger than the
        // gradient's own n_colors.
        out.write("n_colors", std::int32_t(color_gradient.size()));
        out.write("is_editable", is_editable);
        out.write("min_db", min_db);
        out.write("max_db", max_db);
        color_gradient.save(out);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ColorPalette::load(const XmlElement& in)
{
    try {
        // Keys are assigned in order, so a failure on a later key leaves the earlier ones already
        // changed.
        name = in.at("name").toString();
        // Read only to require the key; its value is unused.
        in.at("n_colors").toInt();
        is_editable = in.at("is_editable").toBool();
        min_db = in.at("min_db").toDouble();
        max_db = in.at("max_db").toDouble();
        color_gradient.load(in.at("color_gradient"));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
