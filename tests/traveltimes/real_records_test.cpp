#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>

#include "real_records.h"

namespace {

void print(const real_records::Line& line)
{
    auto row = [&](const char* who, const real_records::Score& s) {
        std::printf("%-14s %-9s %4d picks  within 3 ms %5.1f %%  within 5 ms %5.1f %%  missing %5.1f %%  kept wrong %5.1f %%\n",
                    line.name.c_str(), who, s.picks, s.share(s.within3), s.share(s.within5), s.share(s.missing),
                    s.share(s.wrong));
    };
    row("ours", line.ours);
    row("textbook", line.textbook);
    row("unscreened", line.unscreened);
    if (std::getenv("MORVELIAN_LIST_OFF"))
        for (const std::string& off : line.oursOff)
            std::printf("  %s\n", off.c_str());
}

// What each line holds today, at least: its share of people's picks matched
// within 5 ms, and at most its share kept more than 5 ms off.
struct Held {
    int within5;  // picks
    int wrong;    // picks
};

const std::map<std::string, Held>& heldLines()
{
    static const std::map<std::string, Held> lines = {
        {"field-seg2", {71, 1}},
        {"rollalong-5m", {159, 36}},
    };
    return lines;
}

// Every line: ours ahead of the textbook picker within 5 ms by 10 points, or
// by half of what the textbook picker misses where that is less (on the
// field line it matches 92 %), and no worse than it stands today.
void check(const real_records::Line& line)
{
    SCOPED_TRACE(line.name);
    const double textbook = line.textbook.share(line.textbook.within5);
    EXPECT_GE(line.ours.share(line.ours.within5), textbook + std::min(10.0, 0.5 * (100.0 - textbook)));
    const auto held = heldLines().find(line.name);
    if (held == heldLines().end())
        return;
    EXPECT_GE(line.ours.within5, held->second.within5);
    EXPECT_LE(line.ours.wrong, held->second.wrong);
}

}  // namespace

TEST(RealRecords, FieldLine)
{
    const real_records::Line line = real_records::fieldLine();
    ASSERT_TRUE(line.loaded);
    print(line);
    EXPECT_EQ(line.ours.picks, 72);
    // The raw picks' 69 of 72 within 3 ms.
    EXPECT_GE(line.unscreened.within3, 69);
    check(line);
}

TEST(RealRecords, SharedLines)
{
    const std::vector<std::string> names = real_records::sharedLineNames();
    if (names.empty())
        GTEST_SKIP() << "no shared real records in " << real_records::sharedFolder();
    for (const std::string& name : names) {
        const real_records::Line line = real_records::sharedLine(name);
        ASSERT_TRUE(line.loaded) << name;
        print(line);
        check(line);
    }
}
