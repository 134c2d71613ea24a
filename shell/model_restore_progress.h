#pragma once
// "Restore previous model" behind a progress window: the reference model's
// grid and rays (minutes on a big survey), then the profile's velocity
// layer, section and ray lines, are built beside the event loop while the
// main window paints under a progress window modal to it. Its Cancel, while
// the rays are traced, leaves the document as it was.

#include "views/profile_layer_data.h"
#include "views/section_pieces.h"
#include "views/vtkviewer.h"

#include <cstdint>

class Logger;
class QWidget;
class TomoDocument;

struct RestoredProfile {
    ProfileLayerData layers;  // the shown ones with the velocity layer rebuilt
    ProfileSection section;   // of the velocity layer
    vtkViewer::RayLines rays;
    std::uint64_t raysPrint = 0;  // the fingerprint of the rays the lines show
};

// Restores doc's reference model (see ModelRestore), the profile built from a
// copy of `shown`. False when cancelled (or the application quit): doc and
// `profile` unchanged.
bool restoreModelWithProgress(TomoDocument& doc, const ProfileLayerData& shown, QWidget* window, Logger* logger,
                              RestoredProfile& profile);
