// Writing an edited survey geometry back into the document.

#include "geometry_edit.h"

#include "tomodocument.h"

std::vector<AttenuationRecord> alignAttenuationRecords(const std::vector<AttenuationRecord>& before,
                                                       const std::vector<int>& origins,
                                                       const std::vector<TravelTimeRecord>& shots,
                                                       const std::vector<GeophoneString>& spreads, Logger* logger)
{
    std::vector<AttenuationRecord> after;
    if (before.empty())
        return after;
    after.reserve(shots.size());
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const TravelTimeRecord& shot = shots[i];
        // A shot whose spread index is negative or past the list gets no spread, and then a kept
        // record's receivers stay as they were.
        const GeophoneString* spread = shot.indexStesa >= 0 && std::size_t(shot.indexStesa) < spreads.size()
                                           ? &spreads[std::size_t(shot.indexStesa)]
                                           : nullptr;
        // When origins is shorter than shots, the missing entries count as added shots, and so
        // does an origin past the old records.
        const int origin = i < origins.size() ? origins[i] : -1;
        AttenuationRecord record;
        if (origin >= 0 && std::size_t(origin) < before.size()) {
            record = before[std::size_t(origin)];
            // A record that held no receivers keeps none, so only records that already carried
            // receivers follow the new spread.
            if (!record.receivers.empty() && spread)
                record.receivers = *spread;
        } else {
            // A fresh record is sized by the shot's pick list: a shot with 24 picks gets a record
            // built for 24 receivers.
            record = AttenuationRecord(static_cast<unsigned int>(shot.ttMisurati.size()), logger);
        }
        // Kept and fresh records alike take these three fields from the shot, so every record
        // matches its shot's current spread, trace set and position.
        record.indexStesa = shot.indexStesa;
        record.traceSetID = shot.traceSetID;
        record.shotPos2d = shot.shotPos2d;
        after.push_back(std::move(record));
    }
    return after;
}

TraceSet traceSetHeaders(const TraceSet& set)
{
    TraceSet headers;
    headers.filename = set.filename;
    headers.filename_SX = set.filename_SX;
    headers.filename_DX = set.filename_DX;
    headers.hasFiltered = set.hasFiltered;
    headers.showFiltered = set.showFiltered;
    headers.revision = set.revision;
    headers.traceSet.reserve(set.traceSet.size());
    for (const SeismicTrace& trace : set.traceSet) {
        // Only these header fields are copied; the samples and any filtered samples stay empty in
        // the copy.
        SeismicTrace header;
        header.waveType = trace.waveType;
        header.sampleInterval = trace.sampleInterval;
        header.sourceX = trace.sourceX;
        header.sourceZ = trace.sourceZ;
        header.receiverX = trace.receiverX;
        header.receiverZ = trace.receiverZ;
        header.delay = trace.delay;
        headers.traceSet.push_back(std::move(header));
    }
    return headers;
}

std::vector<TraceSet> keptTraceSets(std::vector<TraceSet> given, std::vector<TraceSet> edited,
                                    const std::vector<int>& origins)
{
    std::vector<TraceSet> kept;
    kept.reserve(edited.size());
    // With origins {1, -1}, kept[0] is given[1] with its samples and kept[1] is edited[1] as the
    // edit built it.
    for (std::size_t i = 0; i < edited.size(); ++i) {
        const int origin = i < origins.size() ? origins[i] : -1;
        if (origin >= 0 && std::size_t(origin) < given.size())
            kept.push_back(std::move(given[std::size_t(origin)]));
        else
            kept.push_back(std::move(edited[i]));
    }
    return kept;
}

bool sameSpreads(const std::vector<GeophoneString>& a, const std::vector<GeophoneString>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t s = 0; s < a.size(); ++s) {
        if (a[s].size() != b[s].size())
            return false;
        // Geophones are compared by x and z alone, exactly, so spreads that differ only in other
        // fields count as the same.
        for (std::size_t p = 0; p < a[s].size(); ++p)
            if (a[s][p].x != b[s][p].x || a[s][p].z != b[s][p].z)
                return false;
    }
    return true;
}

bool sameShots(const std::vector<TravelTimeRecord>& a, const std::vector<TravelTimeRecord>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const TravelTimeRecord& l = a[i];
        const TravelTimeRecord& r = b[i];
        if (l.indexStesa != r.indexStesa || l.traceSetID != r.traceSetID || l.shotPos2d.x != r.shotPos2d.x ||
            l.shotPos2d.z != r.shotPos2d.z || l.ttMisurati != r.ttMisurati)
            return false;
    }
    return true;
}

bool applyGeometryEdit(TomoDocument& document, std::vector<GeophoneString> spreads, std::vector<TraceSet> traceSets,
                       std::vector<TravelTimeRecord> shots, const std::vector<int>& origins)
{
    // This is computed before the moves below, because it must compare against the document's old
    // lists; trace sets are not compared, so an edit of trace sets alone returns false.
    const bool changed = !sameSpreads(document.goephonesStringSet, spreads) || !sameShots(document.ttArray, shots);
    // This must run before spreads and shots are moved into the document, since it reads both, and
    // a moved-from list would leave it nothing to align with.
    document.att_array = alignAttenuationRecords(document.att_array, origins, shots, spreads, document.logger);
    document.goephonesStringSet = std::move(spreads);
    document.traceSets = std::move(traceSets);
    document.ttArray = std::move(shots);
    return changed;
}
