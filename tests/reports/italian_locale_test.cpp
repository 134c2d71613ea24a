// Under an Italian desktop (decimal comma) the reports still write "." decimals.
#include <QLocale>
#include <set>
#include <sstream>

#include "common/italian_locale.h"
#include "export/odt_report.h"
#include "export/pdf_report.h"
#include "reports/report_fixtures.h"

using namespace report_fixtures;

namespace {

// Sets the process-wide default locale to Italian after the base fixture's own setup, so that any
// number formatted through the default locale would come out with a decimal comma; TearDown
// restores the C locale before the base teardown, undoing the steps in reverse order.
class ReportsUnderItalianLocale : public ItalianLocale {
protected:
    void SetUp() override
    {
        ItalianLocale::SetUp();
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        ItalianLocale::TearDown();
    }
};

TEST_F(ReportsUnderItalianLocale, NumbersKeepTheirDecimalPoint)
{
    TomoDocument doc = survey(2, 1, 3);
    // Each value has a fractional part, so a decimal comma would show in it.
    doc.ttArray[0].ttMisurati[1] = 0.0125;
    doc.ttArray[0].ttCalcolati[1] = 0.03;
    doc.goephonesStringSet[0][1].z = 100.25;
    export_fixtures::georeference(doc, 512345.678, 5012345.674, 512400.0, 5012399.999, 32633);
    std::string error;

    const std::string odt = export_fixtures::freshPath("italian.odt");
    ASSERT_EQ(writeOdtReport(odt, doc, {}, error), ReportStatus::Written) << error;
    const std::string kTable = "//*[local-name()='table'][namespace-uri()='urn:oasis:names:tc:opendocument:xmlns:table:1.0']";
    // Cell texts are read from 1-based table, row and column indices; the column step matches any
    // child of the row, not only table cells.
    const auto cell = [&](int table, int row, int column) {
        return odtXpath(odt, "normalize-space((" + kTable + ")[" + std::to_string(table) +
                                 "]/*[local-name()='table-row'][" + std::to_string(row) + "]/*[" +
                                 std::to_string(column) + "])");
    };
    EXPECT_EQ(cell(2, 2, 2), "512345.68");
    EXPECT_EQ(cell(3, 3, 3), "100.25");
    // Row 3 of the first travel-time table holds receiver index 1, since row 1 is the heading;
    // column 3 is the elevation and column 4 the observed and computed times.
    EXPECT_EQ(cell(3, 3, 4), "0.0125 / 0.03");

    const std::string pdf = export_fixtures::freshPath("italian.pdf");
    ASSERT_EQ(writePdfReport(pdf, doc, {}, error), ReportStatus::Written) << error;
    int status = 0;
    // The PDF's text is split on whitespace, so each number must appear exactly once as a whole
    // word; a comma form such as "0,0125" would not count.
    std::istringstream text(run("pdftotext " + quoted(pdf) + " -", status));
    std::set<std::string> words;
    for (std::string word; text >> word;)
        words.insert(word);
    for (const char* number : {"0.0125", "0.03", "100.25"})
        EXPECT_EQ(words.count(number), 1u) << number;
}

}  // namespace
