#pragma once
// A report table laid out over as many pages as it needs: the first three
// columns (receiver, x, elevation) on every page, the shot columns in groups
// that fit the page width, and the rows of each group continued over pages
// under a repeated header row.

#include <QFont>
#include <QSizeF>
#include <vector>

#include "export/report_content.h"

class QPainter;
class QPaintDevice;

struct PdfTablePage {
    std::size_t firstRow = 1, endRow = 1;        // data rows [firstRow, endRow)
    int firstColumn = 3, endColumn = 3;          // shot columns [firstColumn, endColumn)
};

class PdfTableLayout {
public:
    // Measures the table in `font` on the device; `area` is a page's printable size in device pixels.
    PdfTableLayout(const ReportTable& table, const QFont& font, QPaintDevice* device, const QSizeF& area);

    const std::vector<PdfTablePage>& pages() const { return pageList; }
    // Draws one page's part of the table with its top left corner at the origin.
    void draw(QPainter& painter, const PdfTablePage& page) const;

    static constexpr int kFixedColumns = 3;

private:
    std::vector<int> pageColumns(const PdfTablePage& page) const;

    const ReportTable& table;
    QFont font;
    double padding = 0.0;
    std::vector<double> columnWidths;
    std::vector<double> rowHeights;
    std::vector<PdfTablePage> pageList;
};
