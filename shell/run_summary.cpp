/*
 * Builds the text shown after an inversion run, either in English or through Qt's translator under
 * the "RunSummary" context. runSummary joins four parts: the elapsed time, the travel-time misfit,
 * the attenuation misfit when there is one, and a closing line when the run ended early.
 * stopReasonText translates the engine's English stop reason phrase by phrase. Numbers and other
 * text in the reason are left as they are.
 */
#include "shell/run_summary.h"

#include "tomography/inversion_misfit.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <iterator>

namespace {

// English returns the source unchanged, so the log text never goes through the translator.
QString text(const char* source, SummaryLanguage language)
{
    return language == SummaryLanguage::English ? QString::fromUtf8(source)
                                                : QCoreApplication::translate("RunSummary", source);
}

QString number(double value)
{
    return QString::fromStdString(generalNumber(value));
}

// The phrases the engine builds its stop reasons from, longest first so
// that none is cut into by a shorter one.
const char* const kReasonPhrases[] = {
    QT_TRANSLATE_NOOP("RunSummary", "the starting model fits the picks to their uncertainty"),
    QT_TRANSLATE_NOOP("RunSummary", "the picks' uncertainty set for the survey"),
    QT_TRANSLATE_NOOP("RunSummary", "none: the picks tell no uncertainty"),
    QT_TRANSLATE_NOOP("RunSummary", "the picks' uncertainty estimated from "),
    QT_TRANSLATE_NOOP("RunSummary", "no correction lowers the misfit"),
    QT_TRANSLATE_NOOP("RunSummary", "the misfit stopped falling"),
    QT_TRANSLATE_NOOP("RunSummary", "the misfit reached "),
    QT_TRANSLATE_NOOP("RunSummary", "no step asked for"),
    QT_TRANSLATE_NOOP("RunSummary", "reciprocal times"),
    QT_TRANSLATE_NOOP("RunSummary", "all steps done"),
    QT_TRANSLATE_NOOP("RunSummary", "pick roughness"),
};

}  // namespace

QString stopReasonText(const std::string& reason, SummaryLanguage language)
{
    QString shown = QString::fromStdString(reason);
    if (language == SummaryLanguage::English)
        return shown;
    // Each piece is replaced once, by marks first: a translation that holds
    // an English phrase is not translated again.
    QString marked = shown;
    // First pass: each known phrase becomes byte 1, its index and byte 2. For example, "the misfit
    // reached 2 ms" becomes mark 6 followed by " 2 ms". The closing byte 2 keeps mark 1 from
    // matching inside mark 10.
    for (std::size_t i = 0; i < std::size(kReasonPhrases); ++i)
        marked.replace(QString::fromUtf8(kReasonPhrases[i]), QStringLiteral("\x01%1\x02").arg(i));
    // Second pass: marks become translations, so translated text is never searched for phrases
    // again.
    for (std::size_t i = 0; i < std::size(kReasonPhrases); ++i)
        marked.replace(QStringLiteral("\x01%1\x02").arg(i), text(kReasonPhrases[i], language));
    return marked;
}

QString runSummary(long long seconds, const TravelTimeMisfit& misfit, const AttenuationMisfit* attenuation,
                   const RunEnd& end, SummaryLanguage language)
{
    // rmse() and maxError are scaled by 1000 for the [ms] labels. maxRelativeError is scaled by
    // 100 for the percent, so 0.025 shows as 2.5.
    QString summary = text(QT_TRANSLATE_NOOP("RunSummary", "Elapsed time: [s] %1\n"), language).arg(seconds) +
                      text(QT_TRANSLATE_NOOP("RunSummary", "RMSE: [ms] %1; [%] %2\n"), language)
                          .arg(number(misfit.rmse() * 1000.0), number(misfit.rmsePercent())) +
                      text(QT_TRANSLATE_NOOP("RunSummary", "MaxError: [ms] %1; [%] %2\n"), language)
                          .arg(number(misfit.maxError * 1000.0), number(misfit.maxRelativeError * 100.0));
    // A null attenuation misfit, or one with no values, adds no line.
    if (attenuation && attenuation->values > 0)
        summary += text(QT_TRANSLATE_NOOP("RunSummary", "Attenuation RMSE: [dB] %1; [%] %2\n"), language)
                       .arg(number(attenuation->rmse()), number(attenuation->rmsePercent()));
    // A user stop wins over an engine reason, and with neither the summary has no closing line.
    // When stoppedInStep is false, %3 is empty, giving "Stopped by the user after 3 of 10
    // iterations."
    if (end.stoppedByUser)
        summary += text(QT_TRANSLATE_NOOP("RunSummary", "Stopped by the user after %1 of %2 iterations%3.\n"), language)
                       .arg(end.completed)
                       .arg(end.planned)
                       .arg(end.stoppedInStep
                                ? text(QT_TRANSLATE_NOOP("RunSummary", ": the model is that of the last whole iteration"),
                                       language)
                                : QString());
    else if (!end.reason.empty())
        summary += text(QT_TRANSLATE_NOOP("RunSummary", "Stopped after %1 of %2 iterations: %3.\n"), language)
                       .arg(end.completed)
                       .arg(end.planned)
                       .arg(stopReasonText(end.reason, language));
    return summary;
}
