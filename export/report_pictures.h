#pragma once
// The pictures a report holds, as files already written, and what the report
// writers share: their result and the progress they report.

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

// The profile view's show type of the "Profile" picture.
constexpr int kProfilePictureType = 5;

// The chosen profile pictures' show types in the order a report shows them:
// profile, rays, rays over the vertical and the laplacian gradient, the two
// gradients, isolines, filled isolines, isolines over the two gradients.
std::vector<int> reportProfileOrder(const std::vector<int>& chosenTypes);

struct ReportProfilePicture {
    int showType = kProfilePictureType;
    std::string path;
};

struct ReportPictures {
    std::string travelTimes;                     // the chart; empty when not chosen
    std::vector<std::string> traces;             // one per shot with a trace set, in shot order
    // The chart and the trace pictures were drawn without the watermark; the
    // PDF report lays it over them, one stored layer for all those pages.
    bool picturesWithoutWatermark = false;
    std::vector<ReportProfilePicture> profiles;  // in reportProfileOrder
};

// A folder of its own for one report's pictures, so that two reports (or two
// instances of the program) never share a picture file; it goes, with
// everything in it, when the report ends (deleted beside the event loop:
// a report's pictures are tens of megabytes).
class ReportWorkFolder {
public:
    // Inside `parent` (the program's work folder; the system's when empty).
    explicit ReportWorkFolder(const std::string& parent);
    ~ReportWorkFolder();
    ReportWorkFolder(const ReportWorkFolder&) = delete;
    ReportWorkFolder& operator=(const ReportWorkFolder&) = delete;
    bool isValid() const { return folder.isValid(); }
    QString errorString() const { return folder.errorString(); }
    std::string filePath(const std::string& name) const;

private:
    QTemporaryDir folder;
};

enum class ReportStatus { Written, Cancelled, Failed };

// Called after each step of a report with the steps done and the number of
// steps; false stops the report, which then writes nothing.
using ReportProgress = std::function<bool(int done, int total)>;
