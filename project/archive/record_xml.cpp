/*
 * Writes and reads the XML keys of points, travel-time records, attenuation records and
 * georeferences, with each load reading the same key names its save writes. Missing or malformed
 * keys are left to the XmlElement accessors, except in two cases that take defaults: an
 * attenuation record without freqs gets one default frequency per measured amplitude, and a
 * georeference whose CRS does not read as an index gets 0, reported to the logger or to standard
 * error.
 */
#include "record_xml.h"

#include <iostream>

#include "document/logger.h"
#include "platform/xml/xml_tree.h"
#include "platform/xml/xml_writer.h"

namespace {
constexpr double kDefaultFrequency = 50.0;  // Hz
}

// With no logger, the message still goes out, on standard error.
void reportDefault(Logger* logger, const std::string& message)
{
    if (logger)
        logger->log(message, 1);
    else
        std::cerr << message << std::endl;
}

void save(XmlWriter& out, const Pos2d& point)
{
    out.write("x", point.x);
    out.write("z", point.z);
}

void load(const XmlElement& in, Pos2d& point)
{
    // Spreads, shots and the topography are built from positions.
    point.x = in.at("x").toFiniteDouble();
    point.z = in.at("z").toFiniteDouble();
}

void save(XmlWriter& out, const TravelTimeRecord& shot)
{
    out.writeIndex("indexStesa", shot.indexStesa);
    out.beginRecord("shotPos2d");
    save(out, shot.shotPos2d);
    out.end();
    out.writeList("ttMisurati", shot.ttMisurati);
    out.writeList("ttCalcolati", shot.ttCalcolati);
    out.writeIndex("traceSetID", shot.traceSetID);
}

void load(const XmlElement& in, TravelTimeRecord& shot)
{
    shot.indexStesa = in.at("indexStesa").toIndex();
    load(in.at("shotPos2d"), shot.shotPos2d);
    shot.ttMisurati = readDoubles(in.at("ttMisurati"));
    shot.ttCalcolati = readDoubles(in.at("ttCalcolati"));
    shot.traceSetID = in.at("traceSetID").toIndex();
}

void save(XmlWriter& out, const AttenuationRecord& record)
{
    out.writeIndex("indexStesa", record.indexStesa);
    out.beginRecord("shotPos2d");
    save(out, record.shotPos2d);
    out.end();
    out.writeList("measured_amplitude", record.measured_amplitude);
    out.writeList("computed_attenuation", record.computed_attenuation);
    out.writeIndex("traceSetID", record.traceSetID);
    out.writeList("attenuation", record.attenuation);
    out.writeList("sampling_window", record.sampling_window);
    out.writeList("freqs", record.freqs);
}

void load(const XmlElement& in, AttenuationRecord& record)
{
    record.indexStesa = in.at("indexStesa").toIndex();
    load(in.at("shotPos2d"), record.shotPos2d);
    record.measured_amplitude = readDoubles(in.at("measured_amplitude"));
    record.computed_attenuation = readDoubles(in.at("computed_attenuation"));
    record.traceSetID = in.at("traceSetID").toIndex();
    record.attenuation = readDoubles(in.at("attenuation"));
    // sampling_window is optional; when it is absent the record keeps whatever it held before.
    if (const auto windows = in.find("sampling_window"))
        record.sampling_window = readDoubles(*windows);
    // Without freqs, one default per measured amplitude is used: three amplitudes give freqs {50,
    // 50, 50}.
    if (const auto freqs = in.find("freqs"))
        record.freqs = readDoubles(*freqs);
    else
        record.freqs.assign(record.measured_amplitude.size(), kDefaultFrequency);
}

void save(XmlWriter& out, const GeoCoord& georeference)
{
    out.write("mEastFstGeoph", georeference.mEastFstGeoph);
    out.write("mEastLstGeoph", georeference.mEastLstGeoph);
    out.write("mNorthFstGeoph", georeference.mNorthFstGeoph);
    out.write("mNorthLstGeoph", georeference.mNorthLstGeoph);
    out.writeIndex("CRS", georeference.CRS);
}

void load(const XmlElement& in, GeoCoord& georeference, Logger* logger)
{
    georeference.mEastFstGeoph = in.at("mEastFstGeoph").toDouble();
    georeference.mEastLstGeoph = in.at("mEastLstGeoph").toDouble();
    georeference.mNorthFstGeoph = in.at("mNorthFstGeoph").toDouble();
    georeference.mNorthLstGeoph = in.at("mNorthLstGeoph").toDouble();
    // Only a ProjectFormatError from CRS is caught; an error on the four coordinates above
    // propagates to the caller.
    try {
        georeference.CRS = in.at("CRS").toIndex();
    } catch (const ProjectFormatError& error) {
        georeference.CRS = 0;
        reportDefault(logger, std::string(error.what()) + " CRS not set");
    }
}
