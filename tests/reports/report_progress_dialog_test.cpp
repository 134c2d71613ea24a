// The reports' progress dialog: its Cancel stops a report, which leaves no file.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QApplication>
#include <QTimer>
#include <filesystem>

#include "export/odt_report.h"
#include "export/report_progress_dialog.h"
#include "reports/report_fixtures.h"

using namespace report_fixtures;

namespace {

TEST(ReportProgressDialog, CancelStopsTheReportAndLeavesNoFile)
{
    const TomoDocument doc = survey(3, 1, 4);
    ReportPictures pictures;
    for (int shot = 0; shot < 6; ++shot)
        pictures.traces.push_back(picture("dialog_trace" + std::to_string(shot) + ".png", 900, 660));
    const std::string path = export_fixtures::freshPath("dialog.odt");

    bool sawModalDialog = false;
    QTimer canceller;
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        // The zero-interval timer fires only while events are processed, so reaching the modal
        // progress dialog shows the report keeps the event loop turning. The click goes to the
        // dialog's push button.
        if (auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget())) {
            sawModalDialog = true;
            dialog->findChild<QPushButton*>()->click();
        }
    });
    canceller.start(0);
    ReportProgressDialog dialog(nullptr, "Writing the report");
    std::string error;
    // A Cancelled result, a cancelled dialog and no file together show the click reached the
    // writer before it finished.
    EXPECT_EQ(writeOdtReport(path, doc, pictures, error, dialog.progress()), ReportStatus::Cancelled);
    EXPECT_TRUE(sawModalDialog);
    EXPECT_TRUE(dialog.wasCancelled());
    EXPECT_FALSE(std::filesystem::exists(path));

    // Left alone, the same report is written.
    canceller.stop();
    // A fresh dialog with the timer stopped turns the same path and pictures into a written file.
    ReportProgressDialog untouched(nullptr, "Writing the report");
    EXPECT_EQ(writeOdtReport(path, doc, pictures, error, untouched.progress()), ReportStatus::Written) << error;
    EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
