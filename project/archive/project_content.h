#pragma once
// What a project load reads. It is kept apart from the open survey until the
// whole load has succeeded; the caller then takes it over, or drops it (and
// with it the extraction folder) after a failure or a cancel.

#include <memory>
#include <string>
#include <vector>

#include "archive_extraction.h"
#include "document/tomodocument.h"
#include "extraction_folder.h"
#include "grid_xml.h"
#include "platform/xml/xml_tree.h"

struct ProjectContent {
    explicit ProjectContent(Logger* logger = nullptr) : document(logger) {}

    // The survey with its trace sets, its grid laid under the topography.
    TomoDocument document;
    // The grid's values as stored.
    GridValues grid;
    // Holds the trace files the document's sets were read from; a later save
    // copies them from here, so it lives as long as the project is open.
    std::shared_ptr<ExtractionFolder> folder;
    // Expected members the archive lacks ("grid.xml", ...): the project
    // opens without them, with a warning, and is not saved over in place.
    std::vector<std::string> missingMembers;
    // The archive holds "refraction.xml", read by the refraction unit.
    bool hasRefraction = false;
    // The document took the rays of its model from the archive: they need
    // no tracing.
    bool raysFromArchive = false;
};

// Caps that keep a hostile archive from filling the disk or the memory;
// tests lower them.
struct ProjectLimits {
    ExtractionLimits extraction;
    XmlLimits xml;
};
