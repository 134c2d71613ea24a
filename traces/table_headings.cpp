/*
 * Builds the travel-time table's headings: one per shot from its position along the line, and one
 * per receiver of every spread in spread order. A shot heading starts at six significant digits
 * and gains digits until it differs from the text of every other, different position. Shots whose
 * headings are still equal then also get their shot number, and receiver headings name their
 * spread only when there are several.
 */
#include "traces/table_headings.h"

#include "document/tomodocument.h"

#include <QCoreApplication>
#include <vector>

namespace {

QString metres(double x, int digits)
{
    return QString::number(x, 'g', digits) + QStringLiteral(" m");
}

// The fewest digits (from six) that keep x apart from every other value.
int digitsToTellApart(const std::vector<double>& values, std::size_t k)
{
    // Example: 10.0000001 and 10 both print as "10" at six digits, so digits grows to 9, where the
    // first prints as "10.0000001"; an equal value never raises the count, and 17 stops the
    // growth.
    int digits = 6;
    for (std::size_t i = 0; i < values.size(); ++i)
        while (digits < 17 && values[i] != values[k] &&
               QString::number(values[i], 'g', digits) == QString::number(values[k], 'g', digits))
            ++digits;
    return digits;
}

}  // namespace

QStringList shotHeadings(const TomoDocument& doc)
{
    std::vector<double> xs;
    for (const TravelTimeRecord& shot : doc.ttArray)
        xs.push_back(shot.shotPos2d.x);
    QStringList headings;
    for (std::size_t k = 0; k < xs.size(); ++k)
        headings << metres(xs[k], digitsToTellApart(xs, k));
    // Duplicates are counted on this copy, so the suffixes added in the loop cannot change the
    // counts.
    const QStringList plain = headings;
    for (int k = 0; k < plain.size(); ++k)
        if (plain.count(plain[k]) > 1)
            headings[k] += QCoreApplication::translate("traveltimes_table_Dialog", " (shot %1)").arg(k + 1);
    return headings;
}

QStringList receiverHeadings(const TomoDocument& doc)
{
    QStringList headings;
    const std::size_t spreads = doc.goephonesStringSet.size();
    for (std::size_t s = 0; s < spreads; ++s)
        for (const Pos2d& receiver : doc.goephonesStringSet[s]) {
            QString heading = metres(receiver.x, 6);
            if (spreads > 1)
                heading += QCoreApplication::translate("traveltimes_table_Dialog", " (spread %1)").arg(s + 1);
            headings << heading;
        }
    return headings;
}
