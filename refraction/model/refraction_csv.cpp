/*
 * Formats the refraction results as separator-delimited text. formatRefractionCsv takes the row
 * count from refractor 1's depth list and the positions from the first forward branch's points. It
 * checks that there are at least as many points as rows, then writes the header and one row per
 * point. number writes each value in the classic locale, and entry writes "NA" for a list of any
 * other length.
 */
#include "refraction/model/refraction_csv.h"

#include "refraction/model/refractiondata.h"

#include <locale>
#include <sstream>
#include <vector>

namespace {

// The order of these names must match the order of the values built per row in
// formatRefractionCsv; a change in one needs the same change in the other.
const char* const kColumns[] = {"X", "Elev", "z", "z2", "tV", "tV2", "tG", "tG2", "V1_(m/s)", "V2_(m/s)", "V3_(m/s)"};

std::string number(double value)
{
    std::ostringstream out;
    // The classic locale keeps '.' as the decimal point whatever the global locale. The default
    // precision gives six significant digits, so 1234.5678 is written "1234.57".
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

// The list's entry for row i when the list covers the depth list.
std::string entry(const std::vector<double>& list, std::size_t rows, std::size_t i)
{
    // With 40 rows and an empty second.z, each of the 40 rows gets "NA" in that column.
    return list.size() == rows ? number(list[i]) : std::string("NA");
}

} // namespace

std::string refractionCsvHeader(const std::string& separator)
{
    std::string header;
    for (const char* column : kColumns)
        header += (header.empty() ? "" : separator) + std::string(column);
    return header;
}

bool formatRefractionCsv(const RefractionData& data, const std::string& separator, std::string& text,
                         std::string& error)
{
    // An empty layer is referred to when cData lacks an entry, so its columns become "NA". It is
    // static so the reference stays valid for the whole call.
    static const RefractorLayer none;
    const RefractionResults& r = data.refractData;
    const RefractorLayer& first = r.cData.size() > 0 ? r.cData[0] : none;
    const RefractorLayer& second = r.cData.size() > 1 ? r.cData[1] : none;
    const std::size_t rows = first.z.size();
    const std::vector<Pos2d> noPoints;
    const std::vector<Pos2d>& points = data.phnt_A.empty() ? noPoints : data.phnt_A[0].pos;
    // Each row reads points[i], so the points must number at least as many as the rows.
    if (points.size() < rows) {
        error = "the results hold " + std::to_string(rows) + " points but the survey only "
            + std::to_string(points.size()) + " receiver points";
        return false;
    }
    std::ostringstream out;
    out << refractionCsvHeader(separator) << '\n';
    for (std::size_t i = 0; i < rows; ++i) {
        // first.z[i] needs no check because rows is its size. v1 is a single value, repeated on
        // every row.
        const std::string values[] = {number(points[i].x), number(points[i].z), number(first.z[i]),
                                      entry(second.z, rows, i), entry(first.tV, rows, i), entry(second.tV, rows, i),
                                      entry(first.tG, rows, i), entry(second.tG, rows, i), number(r.v1),
                                      entry(r.v2, rows, i), entry(r.v3, rows, i)};
        for (std::size_t c = 0; c < std::size(values); ++c)
            out << (c ? separator : "") << values[c];
        out << '\n';
    }
    text = out.str();
    return true;
}
