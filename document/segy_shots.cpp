/*
 * Counts the shots a SEG-Y or SU file gathers and words the refusal of a file with more than one.
 * Each laid-out trace adds its field record number and scaled source x and y to a set, and the
 * count is the set's size, so traces that repeat one key count once.
 */
#include "segy_shots.h"

#include <cstdint>
#include <set>
#include <tuple>

#include "segy_coordinates.h"

std::size_t segyShotCount(const ByteView& bytes, const SegyLayout& layout)
{
    const ByteView view(bytes.data(), bytes.size(), layout.bigEndian);
    std::set<std::tuple<std::int32_t, double, double>> shots;
    for (const std::uint64_t a : layout.offsets) {
        // Bytes 71-72 of the trace header hold the coordinate scalar, read as signed 16 bits so a
        // negative scalar keeps its sign; source x is at bytes 73-76, y at 77-80.
        const auto scalar = static_cast<std::int16_t>(view.u16At(a + 70));
        const auto fieldRecord = static_cast<std::int32_t>(view.u32At(a + 8));
        const double sourceX = scaledCoordinate(static_cast<std::int32_t>(view.u32At(a + 72)), scalar);
        const double sourceY = scaledCoordinate(static_cast<std::int32_t>(view.u32At(a + 76)), scalar);
        shots.emplace(fieldRecord, sourceX, sourceY);
    }
    return shots.size();
}

std::string severalShotsMessage(std::size_t shots)
{
    return "the file holds " + std::to_string(shots) + " shots (its traces carry " + std::to_string(shots) +
           " different source positions or field record numbers), but each shot needs its own file: "
           "write every shot to a file of its own and load those files";
}
