#pragma once
// Every kind of shot the automatic picker serves, as one table: the shots of
// another generator (tests/data/pick-corpus), the layered shots at every
// sampling interval and the nuisance table. Each row holds, over its live
// traces, the shares of kept picks within 3 ms of the truth and further off,
// for the program (autoPickTrace, then validatePicks) and for the textbook
// STA/LTA + AIC picker run without validation, as a user would run one; and
// the right picks the validation rejects because of wrong ones on sides where
// right picks are the most. tests/data/pick-figures holds the same rows as
// the earlier picker and the last change measured them.

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "layered_shots.h"
#include "nuisance_table.h"
#include "pick_corpus.h"

namespace conditions {

struct Shares {
    double right = 0.0;  // %
    double wrong = 0.0;  // %
};

struct Row {
    std::string set, condition;
    double dtMs = 0.0;  // 0 for the corpus, whose shots carry their own
    int traces = 0;
    Shares ours, textbook;
    int rightRejected = 0;
    std::string key() const
    {
        char text[160];
        std::snprintf(text, sizeof text, "%s %s %g", set.c_str(), condition.c_str(), dtMs);
        return text;
    }
};

inline Shares sharesOf(const corpus::Score& s) { return {s.rightShare(), s.wrongShare()}; }

inline std::vector<Row> corpusRows()
{
    std::vector<Row> rows;
    for (const std::string& condition : corpus::conditions()) {
        corpus::Score ours, textbook;
        int rejected = 0;
        for (const std::string& base : corpus::shotsOf(condition)) {
            corpus::Shot shot;
            if (!corpus::loadShot(base, shot))
                continue;
            corpus::scoreShot(shot.doc, shot.truth, shot.live, ours, textbook, rejected);
        }
        rows.push_back({"corpus", condition, 0.0, ours.traces, sharesOf(ours), sharesOf(textbook), rejected});
    }
    return rows;
}

constexpr int kLayeredShots = 8;

inline unsigned layeredSeed(int shot, double dt) { return 1000 + static_cast<unsigned>(shot) * 31 + static_cast<unsigned>(dt * 1e7); }

inline Row layeredRow(const layered::Condition& c, double dt)
{
    corpus::Score ours, textbook;
    int rejected = 0;
    for (int s = 0; s < kLayeredShots; ++s) {
        layered::Shot drawn = layered::drawShot(c, dt, layeredSeed(s, dt));
        corpus::scoreShot(drawn.shot.doc, drawn.shot.arrivals, drawn.live, ours, textbook, rejected);
    }
    return {"layered", c.name, dt * 1000.0, ours.traces, sharesOf(ours), sharesOf(textbook), rejected};
}

inline std::vector<Row> layeredRows()
{
    std::vector<Row> rows;
    for (const layered::Condition& c : layered::conditions())
        for (double dt : layered::samplingIntervals())
            rows.push_back(layeredRow(c, dt));
    return rows;
}

inline std::vector<Row> tableRows()
{
    std::vector<Row> rows;
    for (const nuisance::Condition& c : nuisance::conditions())
        for (double dt : nuisance::samplingIntervals()) {
            const nuisance::Result r = nuisance::run(c, dt);
            rows.push_back({"table", c.name, dt * 1000.0, r.ours.traces, sharesOf(r.ours), sharesOf(r.staLta),
                            r.rightRejected});
        }
    return rows;
}

// Figures measured before, by row key: "set condition dt traces right% wrong%"
// lines; # starts a comment.
inline std::map<std::string, Shares> figures(const std::string& file)
{
    std::map<std::string, Shares> out;
    std::ifstream in(std::string(MORVELIAN_TEST_DATA) + "/pick-figures/" + file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        fields.imbue(std::locale::classic());
        std::string set, condition;
        double dt = 0.0, right = 0.0, wrong = 0.0;
        int traces = 0;
        if (!(fields >> set >> condition >> dt >> traces >> right >> wrong))
            continue;
        Row row;
        row.set = set, row.condition = condition, row.dtMs = dt;
        out[row.key()] = {right, wrong};
    }
    return out;
}

}  // namespace conditions
