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

#include "elastic_shots.h"
#include "geology_shots.h"
#include "layered_shots.h"
#include "nuisance_table.h"
#include "pick_corpus.h"
#include "wave_equation_shots.h"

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
    // Right picks (within 3 ms) the picker made and the validation rejected,
    // for whatever cause, and the right picks it made; of the rejected, those
    // whose own offset/time lies outside 200-4500 m/s (the screening's
    // starting threshold and its fastest velocity: a pick a sample early or
    // late next to the source).
    int rejectedRight = 0, rightBefore = 0, rejectedBySpeed = 0;
    std::string key() const
    {
        char text[160];
        std::snprintf(text, sizeof text, "%s %s %g", set.c_str(), condition.c_str(), dtMs);
        return text;
    }
};

inline Shares sharesOf(const corpus::Score& s) { return {s.rightShare(), s.wrongShare()}; }

// Right picks before validation, and those of them it rejected, on the
// counted traces of shot 0.
inline void countRejectedRight(const TomoDocument& doc, const std::vector<double>& before,
                               const std::vector<double>& truth, const std::vector<char>& counted, Row& row)
{
    const std::vector<double>& after = doc.ttArray[0].ttMisurati;
    const GeophoneString& spread = doc.goephonesStringSet[static_cast<std::size_t>(doc.ttArray[0].indexStesa)];
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (!counted[i] || !verdict::isRight(before[i], truth[i], corpus::kTolerance))
            continue;
        ++row.rightBefore;
        if (after[i] != kRejectedPick)
            continue;
        ++row.rejectedRight;
        const double v = std::abs(spread[i].x - doc.ttArray[0].shotPos2d.x) / before[i];
        row.rejectedBySpeed += v > 4500.0 || v < 200.0 ? 1 : 0;
    }
}

inline std::vector<Row> corpusRows()
{
    std::vector<Row> rows;
    for (const std::string& condition : corpus::conditions()) {
        corpus::Score ours, textbook;
        Row row{"corpus", condition, 0.0, 0, {}, {}, 0};
        for (const std::string& base : corpus::shotsOf(condition)) {
            corpus::Shot shot;
            if (!corpus::loadShot(base, shot))
                continue;
            const std::vector<double> before =
                corpus::scoreShot(shot.doc, shot.truth, shot.live, ours, textbook, row.rightRejected);
            countRejectedRight(shot.doc, before, shot.truth, shot.live, row);
        }
        row.traces = ours.traces, row.ours = sharesOf(ours), row.textbook = sharesOf(textbook);
        rows.push_back(row);
    }
    return rows;
}

constexpr int kLayeredShots = 8;

inline unsigned layeredSeed(int shot, double dt) { return 1000 + static_cast<unsigned>(shot) * 31 + static_cast<unsigned>(dt * 1e7); }

// Scores the shots draw(s) gives for s < shots into row, on the traces
// counted(shot) marks.
template <class Draw, class Counted>
Row scoredRow(Row row, int shots, Draw draw, Counted counted)
{
    corpus::Score ours, textbook;
    for (int s = 0; s < shots; ++s) {
        auto drawn = draw(s);
        const std::vector<double> before = corpus::scoreShot(drawn.shot.doc, drawn.shot.arrivals, counted(drawn),
                                                             ours, textbook, row.rightRejected);
        countRejectedRight(drawn.shot.doc, before, drawn.shot.arrivals, counted(drawn), row);
    }
    row.traces = ours.traces, row.ours = sharesOf(ours), row.textbook = sharesOf(textbook);
    return row;
}

inline Row layeredRow(const layered::Condition& c, double dt)
{
    return scoredRow(
        Row{"layered", c.name, dt * 1000.0, 0, {}, {}, 0}, kLayeredShots,
        [&](int s) { return layered::drawShot(c, dt, layeredSeed(s, dt)); },
        [](const layered::Shot& drawn) -> const auto& { return drawn.live; });
}

// rowOf(c, dt) for every condition at every sampling interval.
template <class Condition, class RowOf>
std::vector<Row> rowsOf(const std::vector<Condition>& list, const std::vector<double>& intervals, RowOf rowOf)
{
    std::vector<Row> rows;
    for (const Condition& c : list)
        for (double dt : intervals)
            rows.push_back(rowOf(c, dt));
    return rows;
}

inline std::vector<Row> layeredRows()
{
    return rowsOf(layered::conditions(), layered::samplingIntervals(), layeredRow);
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

constexpr int kGeologyShots = 20;

// One ground's shots; only traces whose true first arrival is no faster than
// 4500 m/s from the source count, as the validation rejects every faster pick.
inline Row geologyRow(const geology::Condition& c)
{
    return scoredRow(
        Row{"geology", c.name, 0.0, 0, {}, {}, 0}, kGeologyShots,
        [&](int s) { return geology::drawShot(c, 5000 + static_cast<unsigned>(s) * 53); },
        [](const geology::Shot& drawn) -> const auto& { return drawn.counted; });
}

inline std::vector<Row> geologyRows()
{
    std::vector<Row> rows;
    for (const geology::Condition& c : geology::conditions())
        rows.push_back(geologyRow(c));
    return rows;
}

constexpr int kWaveNoiseDraws = 2;

// The seed of the s-th draw of a set of modelled shots sampled every dt.
inline unsigned modelledSeed(int s, double dt) { return 7000 + static_cast<unsigned>(s) * 61 + static_cast<unsigned>(dt * 1e7); }

// The rows of one set of modelled shots: each condition at each sampling
// interval, every shot over its ground as modelled once and, with noise,
// under kWaveNoiseDraws draws.
template <class Condition, class Draw>
Row modelledRow(const std::string& set, const Condition& c, bool noisy, const std::vector<double>& shots, double dt,
                Draw draw)
{
    const int draws = noisy ? kWaveNoiseDraws : 1;
    return scoredRow(
        Row{set, c.name, dt * 1000.0, 0, {}, {}, 0}, static_cast<int>(shots.size()) * draws,
        [&](int s) { return draw(c, shots[static_cast<std::size_t>(s / draws)], dt, modelledSeed(s, dt)); },
        [](const wave::Shot& drawn) -> const auto& { return drawn.counted; });
}

inline Row waveRow(const wave::Condition& c, double dt)
{
    return modelledRow("wave", c, c.snr > 0.0, wave::shotXs(c.ground), dt, wave::drawShot);
}

inline std::vector<Row> waveRows()
{
    return rowsOf(wave::conditions(), wave::samplingIntervals(), waveRow);
}

// The elastic shots (elastic_shots.h), as a geophone on the ground records
// them.
inline Row elasticRow(const elastic::Condition& c, double dt)
{
    return modelledRow("elastic", c, c.noise != elastic::Noise::None, elastic::shotXs(), dt, elastic::drawShot);
}

// The draw-th shot of the elastic condition `name` sampled every dt, as its
// row draws it; no traces where no condition has that name.
inline wave::Shot elasticDraw(const std::string& name, int draw, double dt)
{
    for (const elastic::Condition& c : elastic::conditions())
        if (c.name == name)
            return elastic::drawShot(c, elastic::shotXs()[static_cast<std::size_t>(draw / kWaveNoiseDraws)], dt,
                                     modelledSeed(draw, dt));
    return wave::Shot();
}

// The shot-th shot of the layered condition `name` sampled every dt, as its
// row draws it; no traces where no condition has that name.
inline layered::Shot layeredDraw(const std::string& name, int shot, double dt)
{
    for (const layered::Condition& c : layered::conditions())
        if (c.name == name)
            return layered::drawShot(c, dt, layeredSeed(shot, dt));
    return layered::Shot();
}

inline std::vector<Row> elasticRows()
{
    return rowsOf(elastic::conditions(), elastic::samplingIntervals(), elasticRow);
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
