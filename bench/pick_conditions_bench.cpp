// Every condition the automatic picker serves (the shots of another
// generator, the layered shots at every sampling interval, the nuisance
// table, the shots over other ground, the shots the wave equation wrote and
// the elastic shots under white and field noise), beside the textbook STA/LTA + AIC
// picker run without validation: the shares of live traces with a kept pick
// within 3 ms of the truth and further off, the right picks the validation
// rejects because of wrong ones and, where counted, for whatever cause (of
// them, those whose own offset/time lies outside 200-4500 m/s).

#include <cstdio>
#include <string>

#include "bench_util.h"
#include "tests/traveltimes/pick_conditions.h"

int main()
{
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
    return 0;
}
