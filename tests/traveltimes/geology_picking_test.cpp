#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "pick_conditions.h"

namespace {

void printRow(const conditions::Row& row)
{
    std::printf("%-36s traces %4d  ours %5.1f/%4.1f  textbook %5.1f/%4.1f  right rejected %d of %d (%d by their own "
                "offset/time)\n",
                row.condition.c_str(), row.traces, row.ours.right, row.ours.wrong, row.textbook.right,
                row.textbook.wrong, row.rejectedRight, row.rightBefore, row.rejectedBySpeed);
}

}  // namespace

// Over every ground, the validation keeps every right pick of a shot without
// noise that its own offset/time does not put outside 200-4500 m/s (next to
// the source a pick a sample off the onset can be), and rejects at most 1 %
// of them on noisy shots; the picks within 3 ms are at least 99 % without
// noise and otherwise the textbook picker's less 3 points (97 % is enough),
// and the kept wrong ones at most its share plus 3 points.
TEST(GeologyPicking, EveryGroundWithAndWithoutNoise)
{
    for (const geology::Condition& c : geology::conditions()) {
        const conditions::Row row = conditions::geologyRow(c);
        printRow(row);
        SCOPED_TRACE(c.name);
        if (c.snr == 0.0) {
            EXPECT_EQ(row.rejectedRight - row.rejectedBySpeed, 0);
            EXPECT_GE(row.ours.right, 99.0);
        } else {
            EXPECT_LE(row.rejectedRight, 0.01 * row.rightBefore);
        }
        EXPECT_GE(row.ours.right, std::min(97.0, row.textbook.right - 3.0) - 1e-9);
        EXPECT_LE(row.ours.wrong, row.textbook.wrong + 3.0 + 1e-9);
    }
}
