#pragma once
// The XML form of the document's records, one save and one load per record.
// The keys are those of "tomodoc.xml"; indexes kept as int are stored as
// unsigned 32-bit numbers (-1 as 4294967295).

#include "document/records.h"

class Logger;
class XmlElement;
class XmlWriter;

void save(XmlWriter& out, const Pos2d& point);
void load(const XmlElement& in, Pos2d& point);

void save(XmlWriter& out, const TravelTimeRecord& shot);
void load(const XmlElement& in, TravelTimeRecord& shot);

void save(XmlWriter& out, const AttenuationRecord& record);
// Fills a record constructed with the document's logger. A missing
// sampling_window stays empty; a missing freqs gives 50 Hz per amplitude.
void load(const XmlElement& in, AttenuationRecord& record);

void save(XmlWriter& out, const GeoCoord& georeference);
// A missing CRS becomes 0 and is reported through the logger.
void load(const XmlElement& in, GeoCoord& georeference, Logger* logger);

// A message about a key that took its default: to the log, else to stderr.
void reportDefault(Logger* logger, const std::string& message);
