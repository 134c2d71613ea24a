// The PDF report written from pictures on disk and read back with pdfinfo,
// pdfimages and pdftotext.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "export/pdf_report.h"
#include "reports/report_fixtures.h"

using namespace report_fixtures;

namespace {

// Page sizes as pdfinfo prints them: picture pages are landscape, wider than tall, and table pages
// keep that width at about twice the height.
const std::string kPicturePage = "1684 x 1191 pts (A2)";
const std::string kTablePage = "1684 x 2384 pts (A1)";

// The size line of every page, as pdfinfo gives it.
std::vector<std::string> pageSizes(const std::string& pdf)
{
    int status = 0;
    // The range 1 to 1000 makes pdfinfo print a size line for each page, not the first page's
    // alone; the exit status goes unchecked, so a failed run gives an empty list.
    std::istringstream lines(run("pdfinfo -f 1 -l 1000 " + quoted(pdf), status));
    std::vector<std::string> sizes;
    for (std::string line; std::getline(lines, line);) {
        // Only lines that start with "Page " and hold " size: " count. The value starts at the
        // first non-space after those seven characters, so "Page    1 size: 1684 x 1191 pts (A2)"
        // gives "1684 x 1191 pts (A2)".
        const std::size_t at = line.find(" size: ");
        if (line.rfind("Page ", 0) == 0 && at != std::string::npos)
            sizes.push_back(line.substr(line.find_first_not_of(' ', at + 7)));
    }
    return sizes;
}

// "width x height" of every image, as pdfimages lists them.
std::vector<std::string> imageSizes(const std::string& pdf)
{
    std::vector<std::string> sizes;
    // A row too short to hold a height still adds an empty entry, so it shows up as a mismatch and
    // does not vanish; a full row gives page, width and height, e.g. "1: 3332 x 2356".
    for (const std::vector<std::string>& row : pdfImageRows(pdf))
        sizes.push_back(row.size() > 4 ? row[0] + ": " + row[3] + " x " + row[4] : "");
    return sizes;
}

// Pages first to last inclusive, written by pdftotext to standard output ("-").
std::string pageText(const std::string& pdf, int first, int last)
{
    int status = 0;
    return run("pdftotext -f " + std::to_string(first) + " -l " + std::to_string(last) + " " + quoted(pdf) + " -",
               status);
}

// Duplicates collapse, so count() on the result is only 0 or 1: the tests check that a word is
// present, not how often it appears.
std::set<std::string> words(const std::string& text)
{
    std::istringstream in(text);
    std::set<std::string> found;
    for (std::string word; in >> word;)
        found.insert(word);
    return found;
}

TEST(PdfReport, PicturePagesThenTheTablePage)
{
    EXPECT_EQ(pdfPictureSize(), QSize(3332, 2356));
    const TomoDocument doc = survey(4, 1, 6);
    ReportPictures pictures;
    pictures.travelTimes = picture("pdf_chart.png", 3332, 2356);
    pictures.traces = {picture("pdf_trace0.png", 3332, 2356), picture("pdf_trace1.png", 3332, 2356, Qt::red)};
    pictures.profiles = {{kProfilePictureType, picture("pdf_grid.png", 4096, 1200)},
                         {2, picture("pdf_contours.png", 4096, 1500)}};
    const std::string path = export_fixtures::freshPath("report.pdf");
    std::string error;
    ASSERT_EQ(writePdfReport(path, doc, pictures, error), ReportStatus::Written) << error;

    // The chart, two traces and two profiles give five picture pages, with the table as the sixth.
    const std::vector<std::string> expectedPages(5, kPicturePage);
    std::vector<std::string> pages = pageSizes(path);
    ASSERT_EQ(pages.size(), 6u);
    EXPECT_EQ(pages.back(), kTablePage);
    pages.pop_back();
    EXPECT_EQ(pages, expectedPages);
    EXPECT_EQ(imageSizes(path), (std::vector<std::string>{"1: 3332 x 2356", "2: 3332 x 2356", "3: 3332 x 2356",
                                                          "4: 4096 x 1200", "5: 4096 x 1500"}));
    const std::set<std::string> table = words(pageText(path, 6, 6));
    // survey(4, 1, 6) has receivers 0 to 5, so "5:0" is the last one; its pick under shot 0 is
    // 0.001 + 0.0001 × 5 = 0.0015, and the computed time is half that, 0.00075. Shot names appear
    // without the "/survey/" folder.
    for (const char* word : {"ID:geophone#", "X", "Y", "shot0.sg2", "shot3.sg2", "5:0", "0.0015", "0.00075"})
        EXPECT_EQ(table.count(word), 1u) << word;
}

TEST(PdfReport, OnlyTheRaysPictureFollowsTwoEmptyPages)
{
    const TomoDocument doc = survey(2, 1, 3);
    ReportPictures pictures;
    pictures.profiles = {{4, picture("pdf_rays.png", 4096, 2000)}};
    // With no trace pictures there are no trace pages; the two empty entries are blank picture
    // pages, so the rays picture lands on page 3.
    EXPECT_EQ(pdfPicturePages(pictures), (std::vector<std::string>{"", "", pictures.profiles[0].path}));
    const std::string path = export_fixtures::freshPath("rays.pdf");
    std::string error;
    ASSERT_EQ(writePdfReport(path, doc, pictures, error), ReportStatus::Written) << error;
    EXPECT_EQ(pageSizes(path), (std::vector<std::string>{kPicturePage, kPicturePage, kPicturePage, kTablePage}));
    EXPECT_EQ(imageSizes(path), std::vector<std::string>{"3: 4096 x 2000"});
    EXPECT_TRUE(words(pageText(path, 1, 3)).empty());
    EXPECT_EQ(words(pageText(path, 4, 4)).count("ID:geophone#"), 1u);
}

TEST(PdfReport, LargeTableContinuesOverPagesAndColumnGroups)
{
    // With no pictures the two blank picture pages still come first, and the table of 40 shots
    // over 360 receivers needs more than one page.
    const TomoDocument doc = survey(40, 3, 120);
    const std::string path = export_fixtures::freshPath("large.pdf");
    std::string error;
    ASSERT_EQ(writePdfReport(path, doc, {}, error), ReportStatus::Written) << error;
    const std::vector<std::string> pages = pageSizes(path);
    ASSERT_GT(pages.size(), 3u);
    EXPECT_EQ(pages[0], kPicturePage);
    EXPECT_EQ(pages[1], kPicturePage);
    for (std::size_t page = 2; page < pages.size(); ++page)
        EXPECT_EQ(pages[page], kTablePage) << page;

    const std::set<std::string> text = words(pageText(path, 3, int(pages.size())));
    for (int shot = 0; shot < 40; ++shot)
        EXPECT_EQ(text.count("shot" + std::to_string(shot) + ".sg2"), 1u) << shot;
    // Each receiver label of each spread turns up somewhere on the table pages. The last shot's
    // last pick is 0.001 × 40 + 0.0001 × 119 = 0.0519.
    for (int spread = 0; spread < 3; ++spread)
        for (int receiver = 0; receiver < 120; ++receiver)
            EXPECT_EQ(text.count(std::to_string(receiver) + ":" + std::to_string(spread)), 1u)
                << receiver << ":" << spread;
    // The last shot's last pick, on the last receiver of the last spread.
    EXPECT_EQ(text.count("0.0519"), 1u);
}

TEST(PdfReport, CancelAndFailureLeaveNoFile)
{
    const TomoDocument doc = survey(3, 1, 4);
    ReportPictures pictures;
    pictures.travelTimes = picture("pdf_cancel_chart.png", 3332, 2356);
    const std::string path = export_fixtures::freshPath("cancelled.pdf");
    std::string error;
    for (int stopAt = 1; stopAt <= 4; ++stopAt) {
        int calls = 0;
        // Returns false on call number stopAt, so with stopAt 3 the answers are true, true, false.
        // A Cancelled result for stopAt 4 shows the writer asks for progress at least four times.
        const auto progress = [&](int, int) { return ++calls < stopAt; };
        EXPECT_EQ(writePdfReport(path, doc, pictures, error, progress), ReportStatus::Cancelled) << stopAt;
        EXPECT_FALSE(std::filesystem::exists(path)) << stopAt;
    }
    // The folder does not exist, so the write fails and the error names the path.
    const std::string unwritable = export_fixtures::scratchPath("no such folder/report.pdf");
    EXPECT_EQ(writePdfReport(unwritable, doc, pictures, error), ReportStatus::Failed);
    EXPECT_NE(error.find("no such folder/report.pdf"), std::string::npos) << error;

    // A picture path with no file behind it fails the report. The error is cleared first so that
    // only this call's message is checked.
    pictures.traces.push_back(export_fixtures::scratchPath("never-written.png"));
    error.clear();
    EXPECT_EQ(writePdfReport(path, doc, pictures, error), ReportStatus::Failed);
    EXPECT_NE(error.find("never-written.png"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
