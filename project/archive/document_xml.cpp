/*
 * Saves the survey document's keys to XML and loads them back into a TomoDocument. loadDocument
 * reads spreads and travel-time records strictly, so a missing or bad key there ends the load with
 * its ProjectFormatError. The later keys go through loadOrDefault and fall back to a default that
 * is reported through the document's logger. Attenuation and georeference have helpers of their
 * own because their fallback depends on other keys. Once every key is read, checkDocumentIndexes
 * checks the records' spread indexes and list lengths against the spreads, so it must run after
 * all of them are loaded.
 */
#include "document_xml.h"

#include <string>

#include "document/logger.h"
#include "document/title_limits.h"
#include "document/tomodocument.h"
#include "record_xml.h"
#include "platform/xml/xml_tree.h"
#include "platform/xml/xml_writer.h"

namespace {

void saveSpreads(XmlWriter& out, const std::vector<GeophoneString>& spreads)
{
    // The key keeps this spelling so that saved files and loadDocument agree; each spread goes in
    // as a record list, passed no name of its own, holding its Pos2d positions.
    out.beginList("goephonesStringSet");
    for (const GeophoneString& spread : spreads)
        out.writeRecords(nullptr, spread, [](XmlWriter& w, const Pos2d& p) { save(w, p); });
    out.end();
}

std::vector<GeophoneString> loadSpreads(const XmlElement& list)
{
    // A list of lists: the outer readRecords yields one GeophoneString per spread element, and the
    // inner one yields the Pos2d of each of its positions. Nothing here catches, so one unreadable
    // position throws out of the whole call.
    return readRecords<GeophoneString>(list, [](const XmlElement& spread) {
        return readRecords<Pos2d>(spread, [](const XmlElement& e) {
            Pos2d p;
            load(e, p);
            return p;
        });
    });
}

// Reads one key that has a default; a missing or unreadable key takes the
// default and is reported with the given message.
template <class T, class Read>
void loadOrDefault(const XmlElement& root, const char* key, T& target, T fallback, const std::string& message,
                   Logger* logger, Read read)
{
    // Only ProjectFormatError is caught; any other exception from read leaves target as it was and
    // passes to the caller.
    try {
        target = read(root.at(key));
    } catch (const ProjectFormatError& error) {
        target = fallback;
        // The report joins the error's own text with message, so the empty message that the last
        // four keys of loadDocument pass logs the error text alone.
        reportDefault(logger, std::string(error.what()) + message);
    }
}

std::string unknownVariable(const char* key) { return std::string("Variable [") + key + "] unknown. Set to  default."; }
std::string unknownFlag(const char* key) { return std::string("Flag [") + key + "] unknown. Set to FALSE by default."; }

// Named readers for loadOrDefault, which deduces T from both target and fallback, so each fallback
// literal must match the field's type exactly: -1.0 rather than -1 for a double.
const auto asBool = [](const XmlElement& e) { return e.toBool(); };
const auto asDouble = [](const XmlElement& e) { return e.toDouble(); };

// The attenuation records, or one fresh record per shot when the list or one
// of its records cannot be read.
void loadAttenuation(const XmlElement& root, TomoDocument& document)
{
    Logger* logger = document.logger;
    try {
        // On success the records come from the file as they are; one unreadable record throws out
        // of readRecords and discards the whole list, not only that record.
        document.att_array = readRecords<AttenuationRecord>(root.at("att_array"), [&](const XmlElement& e) {
            AttenuationRecord record(0, logger);
            load(e, record);
            return record;
        });
    } catch (const ProjectFormatError& error) {
        reportDefault(logger, std::string(error.what()) + " number of travel times set: " +
                                  std::to_string(document.ttArray.size()));
        document.att_array.clear();
        // The fallback gives each shot a record sized by the count of its ttMisurati and tied to
        // the same spread and shot position, so the record count equals the shot count, as
        // checkDocumentIndexes requires of a non-empty att_array.
        for (const TravelTimeRecord& shot : document.ttArray) {
            AttenuationRecord record(static_cast<unsigned int>(shot.ttMisurati.size()), logger);
            record.indexStesa = shot.indexStesa;
            record.shotPos2d = shot.shotPos2d;
            document.att_array.push_back(std::move(record));
        }
    }
    // Runs on read and rebuilt records alike, so both leave this function in the same shape.
    for (AttenuationRecord& record : document.att_array)
        record.resizeSamplingWindows();
    if (logger)
        logger->log("att_array size: " + std::to_string(document.att_array.size()), 0);
}

void loadGeoreference(const XmlElement& root, TomoDocument& document)
{
    Logger* logger = document.logger;
    // Loading into a local first means a failure half way never leaves document.geoCoord partly
    // overwritten; read records whether the coordinates came from the file.
    bool read = false;
    try {
        GeoCoord georeference;
        load(root.at("geoCoord"), georeference, logger);
        document.geoCoord = georeference;
        read = true;
    } catch (const ProjectFormatError& error) {
        document.geoCoord = GeoCoord();
        reportDefault(logger, std::string(error.what()) + unknownVariable("geoCoord"));
    }
    bool flag = false;
    loadOrDefault(root, "geoCoord_isSet", flag, false, unknownVariable("geoCoord_isSet"), logger, asBool);
    // A flag without coordinates would place the line at the largest double.
    document.geoCoord_isSet = flag && read;
}

[[noreturn]] void refuse(const std::string& key, const std::string& reason)
{
    throw ProjectFormatError("key '" + key + "': " + reason);
}

// exact asks for length == needed, otherwise length >= needed; with 24 receivers, 23 values are
// refused either way and 25 only when exact.
void checkListLength(const std::string& key, std::size_t length, std::size_t needed, bool exact)
{
    if (exact ? length != needed : length < needed)
        refuse(key, "holds " + std::to_string(length) + " values, " + (exact ? "" : "at least ") +
                        std::to_string(needed) + " expected");
}

}  // namespace

void saveDocument(XmlWriter& out, const TomoDocument& document)
{
    saveSpreads(out, document.goephonesStringSet);
    out.writeRecords("ttArray", document.ttArray, [](XmlWriter& w, const TravelTimeRecord& r) { save(w, r); });
    out.writeRecords("att_array", document.att_array, [](XmlWriter& w, const AttenuationRecord& r) { save(w, r); });
    out.write("has_tomographic_info", document.has_tomographic_info);
    // The georeference is a nested record, read back by loadGeoreference through
    // root.at("geoCoord").
    out.beginRecord("geoCoord");
    save(out, document.geoCoord);
    out.end();
    out.write("geoCoord_isSet", document.geoCoord_isSet);
    out.write("RMSE_tomography", document.RMSE_tomography);
    out.write("RMSE_attenuation", document.RMSE_attenuation);
    out.writeList("info_density", document.info_density);
    out.write("title", document.title);
    out.write("has_tomographic_attenuation", document.has_tomographic_attenuation);
    out.write("has_attenuation", document.has_attenuation);
    out.write("attenuation_enabled", document.attenuation_enabled);
    out.write("uncertainty", document.uncertainty);
    out.write("Q_freq", document.Q_freq);
    // Written under uncertainty_given while the field is uncertaintyGiven; loadDocument reads the
    // same key.
    out.write("uncertainty_given", document.uncertaintyGiven);
}

void loadDocument(const XmlElement& root, TomoDocument& document)
{
    Logger* logger = document.logger;
    // Spreads and travel times have no default: a missing or bad key here ends the load.
    document.goephonesStringSet = loadSpreads(root.at("goephonesStringSet"));
    document.ttArray = readRecords<TravelTimeRecord>(root.at("ttArray"), [](const XmlElement& e) {
        TravelTimeRecord shot;
        load(e, shot);
        return shot;
    });
    // Must follow ttArray, since the attenuation fallback is built from its shots.
    loadAttenuation(root, document);
    loadOrDefault(root, "has_tomographic_info", document.has_tomographic_info, false,
                  unknownFlag("has_tomographic_info"), logger, asBool);
    loadGeoreference(root, document);
    loadOrDefault(root, "RMSE_tomography", document.RMSE_tomography, -1.0, unknownVariable("RMSE_tomography"),
                  logger, asDouble);
    loadOrDefault(root, "RMSE_attenuation", document.RMSE_attenuation, -1.0, unknownVariable("RMSE_attenuation"),
                  logger, asDouble);
    // An unreadable info_density becomes the one-element list {1.0}.
    loadOrDefault(root, "info_density", document.info_density, std::vector<double>{1.0},
                  unknownVariable("info_density"), logger, [](const XmlElement& e) { return readDoubles(e); });
    // Looked up before loadOrDefault, which cannot tell a missing title from an unreadable one;
    // only a missing one adds the extra log line.
    const bool hasTitle = root.find("title").has_value();
    loadOrDefault(root, "title", document.title, std::string(), unknownVariable("title"), logger,
                  [](const XmlElement& e) { return e.toString(); });
    if (!hasTitle && logger)
        logger->log("Title not found in project file", 0);
    // An over-long title takes no default but refuses the whole load through the title element; a
    // missing title is empty and never reaches this.
    if (document.title.size() > kMaxTitleBytes)
        root.at("title").fail("holds " + std::to_string(document.title.size()) + " bytes, more than the " +
                              std::to_string(kMaxTitleBytes) + " a profile title may hold");
    loadOrDefault(root, "has_tomographic_attenuation", document.has_tomographic_attenuation, false,
                  unknownFlag("has_tomographic_attenuation"), logger, asBool);
    loadOrDefault(root, "has_attenuation", document.has_attenuation, false, unknownFlag("has_attenuation"), logger,
                  asBool);
    // These four keys report only the error text, with no message of their own.
    loadOrDefault(root, "attenuation_enabled", document.attenuation_enabled, false, "", logger, asBool);
    loadOrDefault(root, "uncertainty", document.uncertainty, 2.0, "", logger, asDouble);
    loadOrDefault(root, "Q_freq", document.Q_freq, -2.0, "", logger, asDouble);
    loadOrDefault(root, "uncertainty_given", document.uncertaintyGiven, false, "", logger, asBool);
    // Last, so the checks see every list in its final form, including rebuilt attenuation records.
    checkDocumentIndexes(document);
}

void checkDocumentIndexes(const TomoDocument& document)
{
    const std::vector<GeophoneString>& spreads = document.goephonesStringSet;
    // The receivers of the record's spread; refuses indexes that lead nowhere.
    const auto receiversOf = [&](const std::string& key, int spread, int traceSet) {
        // With 3 spreads, indexStesa 3 or -1 is refused here before spreads is indexed.
        if (spread < 0 || std::size_t(spread) >= spreads.size())
            refuse(key + "/indexStesa", "spread " + std::to_string(spread) + " does not exist (" +
                                            std::to_string(spreads.size()) + " spreads)");
        // -1 passes as a trace set id; only lower values are refused, and no upper bound is
        // checked.
        if (traceSet < -1)
            refuse(key + "/traceSetID", "trace set " + std::to_string(traceSet) + " does not exist");
        return spreads[std::size_t(spread)].size();
    };
    const std::size_t shots = document.ttArray.size();
    for (std::size_t s = 0; s < shots; ++s) {
        const TravelTimeRecord& shot = document.ttArray[s];
        const std::string key = "ttArray/value" + std::to_string(s);
        const std::size_t receivers = receiversOf(key, shot.indexStesa, shot.traceSetID);
        // Measured picks must match the receivers exactly, while computed times may be longer.
        checkListLength(key + "/ttMisurati", shot.ttMisurati.size(), receivers, true);
        checkListLength(key + "/ttCalcolati", shot.ttCalcolati.size(), receivers, false);
    }
    const std::vector<AttenuationRecord>& records = document.att_array;
    // An empty att_array passes for any number of shots.
    if (!records.empty() && records.size() != shots)
        refuse("att_array", "holds " + std::to_string(records.size()) + " records for " + std::to_string(shots) +
                                " shots");
    for (std::size_t s = 0; s < records.size(); ++s) {
        const AttenuationRecord& record = records[s];
        const std::string key = "att_array/value" + std::to_string(s);
        const std::size_t receivers = receiversOf(key, record.indexStesa, record.traceSetID);
        checkListLength(key + "/measured_amplitude", record.measured_amplitude.size(), receivers, true);
        checkListLength(key + "/computed_attenuation", record.computed_attenuation.size(), receivers, false);
        checkListLength(key + "/attenuation", record.attenuation.size(), receivers, false);
        checkListLength(key + "/freqs", record.freqs.size(), receivers, false);
    }
}
