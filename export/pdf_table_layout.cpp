/*
 * Lays a report table out over PDF pages: the constructor measures every cell in the device's
 * pixels, splits the shot columns into groups as wide as the page and each group's rows into runs
 * as high as it, and keeps those pages; draw paints one of them at the painter's origin under the
 * header row. The table is held by reference, so it must outlive the layout. Pages run group by
 * group: every row of the first column group comes before any row of the second.
 */
#include "export/pdf_table_layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace {

// Groups of shot columns, each as wide as fits beside the fixed columns (at
// least one column a group).
std::vector<std::pair<int, int>> columnGroups(const std::vector<double>& widths, int fixed, double pageWidth)
{
    double fixedWidth = 0.0;
    for (int c = 0; c < fixed && c < int(widths.size()); ++c)
        fixedWidth += widths[std::size_t(c)];
    std::vector<std::pair<int, int>> groups;
    int first = fixed;
    while (first < int(widths.size())) {
        int end = first;
        double width = fixedWidth;
        // A group always takes its first column, even one too wide for the page alone, so the loop
        // moves on. Example: fixed columns 300 wide, page 1000, shot columns 200, 200, 200, 200,
        // 400 give [3,6) at 900 wide, then [6,8) at 900.
        while (end < int(widths.size()) && (end == first || width + widths[std::size_t(end)] <= pageWidth))
            width += widths[std::size_t(end++)];
        groups.emplace_back(first, end);
        first = end;
    }
    // With no shot columns, one empty group still gives pages of the fixed columns.
    if (groups.empty())
        groups.emplace_back(fixed, fixed);
    return groups;
}

}  // namespace

PdfTableLayout::PdfTableLayout(const ReportTable& table, const QFont& font, QPaintDevice* device, const QSizeF& area)
    : table(table), font(font)
{
    const QFontMetricsF metrics(font, device);
    // Measured on the device, the widths share the pixels of `area`. A cell is as wide as its
    // longest line and a row as high as its cell with the most lines, so two-line time cells
    // double a row's height.
    padding = metrics.height() / 3.0;
    const double lineHeight = metrics.lineSpacing();
    columnWidths.assign(std::size_t(table.columnCount()), 0.0);
    for (const QStringList& row : table.rows) {
        int lines = 1;
        for (int c = 0; c < row.size() && c < table.columnCount(); ++c) {
            const QStringList cellLines = row[c].split('\n');
            lines = std::max(lines, int(cellLines.size()));
            for (const QString& line : cellLines)
                columnWidths[std::size_t(c)] =
                    std::max(columnWidths[std::size_t(c)], metrics.horizontalAdvance(line) + 2.0 * padding);
        }
        // A row with no cells still counts one line.
        rowHeights.push_back(lines * lineHeight + 2.0 * padding);
    }
    if (table.rows.empty())
        return;

    // Rows are paged below the header, which every page repeats. Each page takes at least one row,
    // even one taller than the body, and a table of only a header gives one header-only page per
    // group. Example: a body 1000 high and rows 40 high make 25 rows a page.
    const double bodyHeight = area.height() - rowHeights.front();
    for (const auto& [firstColumn, endColumn] : columnGroups(columnWidths, kFixedColumns, area.width())) {
        std::size_t row = 1;
        do {
            PdfTablePage page;
            page.firstColumn = firstColumn;
            page.endColumn = endColumn;
            page.firstRow = row;
            double height = 0.0;
            while (row < rowHeights.size() && (row == page.firstRow || height + rowHeights[row] <= bodyHeight))
                height += rowHeights[row++];
            page.endRow = row;
            pageList.push_back(page);
        } while (row < rowHeights.size());
    }
}

std::vector<int> PdfTableLayout::pageColumns(const PdfTablePage& page) const
{
    std::vector<int> columns;
    for (int c = 0; c < kFixedColumns && c < table.columnCount(); ++c)
        columns.push_back(c);
    for (int c = page.firstColumn; c < page.endColumn; ++c)
        columns.push_back(c);
    return columns;
}

void PdfTableLayout::draw(QPainter& painter, const PdfTablePage& page) const
{
    painter.save();
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 1.0));
    const std::vector<int> columns = pageColumns(page);
    // Cells run left to right from x 0 in the page's column order; each row returns the top of the
    // next.
    const auto drawRow = [&](std::size_t row, double top) {
        double left = 0.0;
        for (int c : columns) {
            const QRectF cell(left, top, columnWidths[std::size_t(c)], rowHeights[row]);
            painter.drawRect(cell);
            painter.drawText(cell.adjusted(padding, padding, -padding, -padding), Qt::AlignLeft | Qt::AlignTop,
                             table.rows[row][c]);
            left += cell.width();
        }
        return top + rowHeights[row];
    };
    double top = drawRow(0, 0.0);
    for (std::size_t row = page.firstRow; row < page.endRow; ++row)
        top = drawRow(row, top);
    // Restoring leaves the caller's font and pen as they were.
    painter.restore();
}
