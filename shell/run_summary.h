#pragma once
// The summary of an inversion run: the elapsed time, the misfits and, when
// the run ended before the iterations asked for, why. The log keeps it in
// English; the box "Inversion results" shows it in the interface language.

#include <QString>
#include <string>

struct AttenuationMisfit;
struct TravelTimeMisfit;

enum class SummaryLanguage { English, Interface };

// How a run ended short of the iterations asked for.
struct RunEnd {
    int completed = 0;
    int planned = 0;
    bool stoppedByUser = false;
    bool stoppedInStep = false;  // the step under way given up: the model is the last whole one
    std::string reason;          // the engine's, when it stopped by itself
};

// The misfit lines (the attenuation one only when `attenuation` holds
// values), then the line on the end of the run when it ended early.
QString runSummary(long long seconds, const TravelTimeMisfit& misfit, const AttenuationMisfit* attenuation,
                   const RunEnd& end, SummaryLanguage language);
// Why the engine stopped, phrase by phrase in the language.
QString stopReasonText(const std::string& reason, SummaryLanguage language);
