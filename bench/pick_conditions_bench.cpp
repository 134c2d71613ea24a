// The real records with people's picks, then every condition the automatic
// picker serves (the shots of another
// generator, the layered shots at every sampling interval, the nuisance
// table, the shots over other ground, the shots the wave equation wrote and
// the elastic shots under white and field noise), beside the textbook STA/LTA + AIC
// picker run without validation: the shares of live traces with a kept pick
// within 3 ms of the truth and further off, the right picks the validation
// rejects because of wrong ones and, where counted, for whatever cause (of
// them, those whose own offset/time lies outside 200-4500 m/s); then the
// early-arrival line: shares within 5 and 3 ms, kept picks further off,
// missing ones and runs of kept picks without moveout.

#include <cstdio>
#include <string>

#include "bench_util.h"
#include "tests/traveltimes/early_arrival_shots.h"
#include "tests/traveltimes/pick_conditions.h"
#include "tests/traveltimes/real_records.h"

namespace {

// Real records first: each line's people's picks against ours and the
// textbook picker's.
void reportRealLines()
{
    std::vector<real_records::Line> lines = {real_records::fieldLine()};
    for (const std::string& name : real_records::sharedLineNames())
        lines.push_back(real_records::sharedLine(name));
    for (const real_records::Line& line : lines) {
        if (!line.loaded)
            continue;
        for (const auto& [who, score] : {std::pair<const char*, const real_records::Score&>{"ours", line.ours},
                                         {"textbook", line.textbook}}) {
            const std::string name = "real_" + line.name + "_" + who;
            const std::string unit = "%_of_" + std::to_string(score.picks);
            bench::report(name + "_within_3ms", score.share(score.within3), unit);
            bench::report(name + "_within_5ms", score.share(score.within5), unit);
            bench::report(name + "_missing", score.share(score.missing), unit);
            bench::report(name + "_wrong", score.share(score.wrong), unit);
        }
    }
}

}  // namespace

namespace {

void reportEarlyArrivals(const std::string& name, const early::Score& s)
{
    bench::report(name + "_within_5ms", s.share(s.within5), "%");
    bench::report(name + "_within_3ms", s.share(s.within3), "%");
    bench::report(name + "_kept_over_5ms_off", s.share(s.keptWrong), "%");
    bench::report(name + "_missing", s.share(s.missing()), "%");
    bench::report(name + "_runs_without_moveout", s.flatRuns, "runs");
}

}  // namespace

int main()
{
    reportRealLines();
    for (const auto& rows :
         {conditions::corpusRows(), conditions::layeredRows(), conditions::tableRows(), conditions::geologyRows(),
          conditions::waveRows(), conditions::elasticRows()})
        for (const conditions::Row& row : rows) {
            char name[160];
            std::snprintf(name, sizeof name, "autopick_%s_%s_dt%gms", row.set.c_str(), row.condition.c_str(), row.dtMs);
            bench::report(std::string(name) + "_within_3ms", row.ours.right, "%");
            bench::report(std::string(name) + "_wrong", row.ours.wrong, "%");
            bench::report(std::string(name) + "_textbook_within_3ms", row.textbook.right, "%");
            bench::report(std::string(name) + "_textbook_wrong", row.textbook.wrong, "%");
            bench::report(std::string(name) + "_right_rejected_by_wrong_ones", row.rightRejected, "picks");
            if (row.set != "table") {
                bench::report(std::string(name) + "_right_rejected", row.rejectedRight,
                              "of_" + std::to_string(row.rightBefore));
                bench::report(std::string(name) + "_right_rejected_by_own_offset_time", row.rejectedBySpeed, "picks");
            }
        }
    const early::Scores line = early::scoreLine();
    reportEarlyArrivals("autopick_early_arrivals_dt0.5ms", line.ours);
    reportEarlyArrivals("autopick_early_arrivals_dt0.5ms_textbook", line.textbook);
    return 0;
}
