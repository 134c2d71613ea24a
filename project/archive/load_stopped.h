#pragma once
// A project load that stops with a status of its own (ProjectStatus) and the
// reason, thrown by the steps of a load and caught by the reader.

#include <string>

#include "project_members.h"

struct LoadStopped {
    int status;
    std::string reason;
};

inline LoadStopped loadCancelled() { return LoadStopped{ProjectCancelled, "the load was cancelled"}; }
