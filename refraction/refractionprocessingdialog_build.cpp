// "Build profiles": the GRM interpretation of refractor 1 and, when enabled
// shots carry code 3, refractor 2, with its views filled step by step. Any
// failure of a computation ends the build with no results, so that nothing
// undefined reaches the plots, the exports or the profile overlay.
#include "refraction/refractionprocessingdialog.h"

#include "ui_refractionprocessingdialog.h"

#include "document/tomodocument.h"
#include "refraction/model/grm_functions.h"
#include "refraction/model/layer_velocities.h"
#include "refraction/model/phantoming.h"
#include "refraction/model/refraction_messages.h"
#include "refraction/model/refractiondata.h"
#include "refraction/model/refractor_depths.h"
#include "refraction/selectreciprocalshotdialog_6.h"

#include <QMessageBox>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>

// --- The computation steps ---

void RefractionProcessingDialog::showError(const QString& text)
{
    // Failures are logged at level 1 before the box is shown.
    log("Refraction processing failed: " + text.toStdString(), 1);
    // The box has no parent widget, so it is not tied to this dialog.
    QMessageBox::critical(nullptr, tr("Error"), text);
}

// Each warning gets its own modal box before any failure is shown; the return value tells the
// build whether to continue.
bool RefractionProcessingDialog::report(const RefractionMessages& messages)
{
    for (const QString& warning : messages.warnings)
        QMessageBox::warning(this, QStringLiteral("Warning"), warning);
    if (messages.failed())
        showError(messages.failure);
    return !messages.failed();
}

bool RefractionProcessingDialog::phantomLayer(int layerCode, int directShot, int reverseShot)
{
    RefractionMessages messages;
    ::phantomLayer(*refractionData, layerCode, directShot, reverseShot, messages);
    // The lists are refilled even after a failure, so they show whichever branches now exist.
    fillLayerLists();
    return report(messages);
}

double RefractionProcessingDialog::reciprocalTime(int layerCode, int directShot, int reverseShot)
{
    // Produces no messages; the value is passed straight to buildTv and buildTg.
    return ::reciprocalTime(*refractionData, layerCode, directShot, reverseShot);
}

bool RefractionProcessingDialog::buildTv(int layerCode, double tAB, RefractorLayer& layer)
{
    RefractionMessages messages;
    ::buildTv(*refractionData, layerCode, tAB, layer.tV, layer.tVs, messages);
    return report(messages);
}

bool RefractionProcessingDialog::buildTg(int layerCode, double tAB, RefractorLayer& layer)
{
    RefractionMessages messages;
    ::buildTg(*refractionData, layerCode, tAB, layer.tV, layer.tG, layer.tGs, messages);
    return report(messages);
}

bool RefractionProcessingDialog::meanLayerVelocity(int layerCode, double& velocity)
{
    RefractionMessages messages;
    // The velocity is written even when the step fails.
    velocity = ::meanLayerVelocity(*refractionData, layerCode, messages);
    return report(messages);
}

bool RefractionProcessingDialog::refractorVelocityFromTv(const std::vector<double>& tV,
                                                         std::vector<double>& velocities)
{
    RefractionMessages messages;
    velocities = ::refractorVelocityFromTv(*refractionData, tV, messages);
    return report(messages);
}

std::vector<double> RefractionProcessingDialog::depthLayer2(const std::vector<double>& tG,
                                                            const std::vector<double>& v2, double v1)
{
    RefractionMessages messages;
    std::vector<double> z = ::depthLayer2(tG, v2, v1, messages);
    // The report result is ignored: depth warnings never stop the build, since undefined points
    // are already 0.
    report(messages);
    return z;
}

std::vector<double> RefractionProcessingDialog::depthLayer3(const std::vector<double>& tG2,
                                                            const std::vector<double>& z1,
                                                            const std::vector<double>& v2,
                                                            const std::vector<double>& v3, double v1)
{
    RefractionMessages messages;
    std::vector<double> z = ::depthLayer3(tG2, z1, v2, v3, v1, messages);
    report(messages);
    return z;
}

// --- The build ---

bool RefractionProcessingDialog::choosePair(const QString& message, int& directShot, int& reverseShot,
                                            bool preselect)
{
    // The preselecting constructor passes the current indices; unique_ptr deletes the dialog once
    // exec returns.
    const std::unique_ptr<SelectReciprocalShotDialog_6> dialog(
        preselect ? new SelectReciprocalShotDialog_6(document, refractionData, message, directShot, reverseShot, this)
                  : new SelectReciprocalShotDialog_6(document, refractionData, message, this));
    if (dialog->exec() != QDialog::Accepted)
        return false;
    // Accepting overwrites both indices; callers still check for -1.
    directShot = dialog->directIndex;
    reverseShot = dialog->reverseIndex;
    return true;
}

bool RefractionProcessingDialog::hasEnabledCode(int code) const
{
    // Disabled shots never count, however they are coded.
    for (const ShotLayerAssignment& entry : refractionData->ttLayer)
        if (entry.enabled && std::find(entry.layer.begin(), entry.layer.end(), code) != entry.layer.end())
            return true;
    return false;
}

// Without picks of the first refractor no pair of shots can be found or
// chosen: say what to do instead of asking for one.
void RefractionProcessingDialog::sayLayersMustBeAssigned()
{
    // The tab and list names are read from the UI, so the message matches the labels as displayed;
    // a trailing colon on the list label is dropped.
    const QString tab = ui->tabRefraction->tabText(ui->tabRefraction->indexOf(ui->tab));
    QString list = ui->label_3->text();
    if (list.endsWith(QLatin1Char(':')))
        list.chop(1);
    QMessageBox::warning(this, tr("Warning"),
                         tr("Assign the layers first: no enabled shot has picks assigned to layer 2, the first "
                            "refractor.\nOn the \"%1\" tab choose the layer in \"%2\", then click the first and "
                            "the last pick of each stretch of picks that belongs to it.")
                             .arg(tab, list));
}

RefractionProcessingDialog::BuildStep RefractionProcessingDialog::buildRefractor1()
{
    RefractionData& data = *refractionData;
    RefractionResults& r = data.refractData;
    if (!hasEnabledCode(2)) {
        sayLayersMustBeAssigned();
        return BuildStep::NoPair;
    }
    // The automatic choice is tried first and the dialog opens only if it fails. The stored pair
    // is preselected only when both indices are set.
    if (!RefractionTools::autoSelectReciprocalShots(2, *document, data, data.indexA, data.indexR)
        && !choosePair(tr("Please select reciprocal shots for the second layer"), data.indexA, data.indexR,
                       data.indexA != -1 && data.indexR != -1))
        return BuildStep::NoPair;
    // Catches a pair that still has an index of -1 after either path.
    if (data.indexA == -1 || data.indexR == -1)
        return BuildStep::NoPair;

    RefractorLayer& first = r.cData[0];
    if (!phantomLayer(2, data.indexA, data.indexR))
        return BuildStep::Failed;
    const double tAB = reciprocalTime(2, data.indexA, data.indexR);
    if (!buildTv(2, tAB, first))
        return BuildStep::Failed;
    showOffsetCurves(first);

    // v1 comes from the picks coded 1, and v2 per point from refractor 1's tV; the short-circuit
    // skips v2 if v1 fails.
    if (!meanLayerVelocity(1, r.v1) || !refractorVelocityFromTv(first.tV, r.v2))
        return BuildStep::Failed;
    RefractionTools::checkLayer2Velocity(r.v1, r.v2);
    showVelocities(false);

    if (!buildTg(2, tAB, first))
        return BuildStep::Failed;
    showOffsetCurves(first);
    // Uses the tG just built; the depths warn but never fail the step.
    first.z = depthLayer2(first.tG, r.v2, r.v1);
    // Prints only the column header.
    std::cout << std::setw(9) << "X (m)" << std::setw(9) << "Z (m)" << std::endl;
    showProfile();
    return BuildStep::Done;
}

RefractionProcessingDialog::BuildStep RefractionProcessingDialog::buildRefractor2()
{
    RefractionData& data = *refractionData;
    RefractionResults& r = data.refractData;
    // A stored pair is always offered for confirmation.
    const bool stored = data.indexA_3 != -1 || data.indexR_3 != -1;
    // Unlike refractor 1, a stored pair (either index set) skips the automatic choice and always
    // goes to the dialog, preselected when either index is set.
    if ((stored || !RefractionTools::autoSelectReciprocalShots(3, *document, data, data.indexA_3, data.indexR_3))
        && !choosePair(tr("Please select reciprocal shots for the third layer"), data.indexA_3, data.indexR_3,
                       data.indexA_3 != -1 || data.indexR_3 != -1))
        return BuildStep::NoPair;
    if (data.indexA_3 == -1 || data.indexR_3 == -1)
        return BuildStep::NoPair;

    RefractorLayer& second = r.cData[1];
    if (!phantomLayer(3, data.indexA_3, data.indexR_3))
        return BuildStep::Failed;
    const double tAB3 = reciprocalTime(3, data.indexA_3, data.indexR_3);
    std::ostringstream line;
    // tAB3 is logged with six decimals.
    line << "TAB3 : " << std::fixed << std::setprecision(6) << tAB3;
    log(line.str());
    std::vector<double> v3;
    // v3 is built in a local so that r.v3 is replaced only after both steps succeed.
    if (!buildTv(3, tAB3, second) || !refractorVelocityFromTv(second.tV, v3))
        return BuildStep::Failed;
    r.v3 = v3;
    RefractionTools::checkLayer3Velocity(r.v2, r.v3);
    showVelocities(true);

    if (!buildTg(3, tAB3, second))
        return BuildStep::Failed;
    // Refractor 1's depths and r.v1 must already exist; on_pushAutoPhantButton_clicked calls this
    // only after buildRefractor1 returns Done.
    second.z = depthLayer3(second.tG, r.cData[0].z, r.v2, r.v3, r.v1);
    showProfile();
    printResults();
    return BuildStep::Done;
}

void RefractionProcessingDialog::printResults() const
{
    const RefractionResults& r = refractionData->refractData;
    // Rows follow the first forward branch's points, so phnt_A must not be empty.
    const std::vector<Pos2d>& points = refractionData->phnt_A[0].pos;
    std::cout << " x    z    z2    tV  TV2   tg    tg2    V0     V1       V2" << std::endl;
    // Missing entries print as 0, so shorter result vectors still line up by row.
    auto at = [](const std::vector<double>& list, std::size_t i) { return i < list.size() ? list[i] : 0.0; };
    for (std::size_t i = 0; i < points.size(); ++i)
        std::cout << points[i].x << ' ' << at(r.cData[0].z, i) << ' ' << at(r.cData[1].z, i) << ' '
                  << at(r.cData[0].tV, i) << ' ' << at(r.cData[1].tV, i) << ' ' << at(r.cData[0].tG, i) << ' '
                  << at(r.cData[1].tG, i) << ' ' << r.v1 << ' ' << at(r.v2, i) << ' ' << at(r.v3, i) << std::endl;
}

void RefractionProcessingDialog::finishBuild()
{
    ui->widgetRefrProfile->yLabel = "(m)";
    ui->widgetRefrProfile->update();
    // The phantom view is switched to read-only branches and re-bound to the document and data.
    ui->phantomView->viewKind = editTravelTimesWidget::PhantomBranches;
    ui->phantomView->readOnly = true;
    ui->phantomView->setDocument(document);
    ui->phantomView->setRefractionData(refractionData);
    ui->phantomView->update();
    ui->widgetVelocity->update();
}

void RefractionProcessingDialog::on_pushAutoPhantButton_clicked()
{
    if (!document || !refractionData)
        return;
    RefractionResults& r = refractionData->refractData;
    // Results are reset before the build, so earlier refractors never mix with new ones.
    r.cData.assign(2, RefractorLayer());
    clearResultViews();
    const BuildStep first = buildRefractor1();
    // Refractor 2 is attempted only when refractor 1 finished and an enabled shot carries code 3;
    // otherwise it counts as NoPair.
    const BuildStep second = first == BuildStep::Done && hasEnabledCode(3) ? buildRefractor2() : BuildStep::NoPair;
    if (first == BuildStep::Failed || second == BuildStep::Failed) {
        // Nothing of a build that failed half-way is kept.
        r.cData.assign(2, RefractorLayer());
        clearResultViews();
    }
    // v3 is cleared unless both refractors finished; v1 and v2 are kept.
    if (first != BuildStep::Done || second != BuildStep::Done)
        r.v3.clear(); // no refractor 2: no velocity of layer 3 either
    // The views are finished after Done or Failed; when refractor 1 found no pair, they are left
    // alone.
    if (first != BuildStep::NoPair)
        finishBuild();
}

void RefractionProcessingDialog::on_layerListCB_currentIndexChanged(int index)
{
    std::cout << "LOG layerselected " << index << std::endl;
    // The combo index selects the cData entry directly; -1 arrives when the combo is cleared.
    if (!refractionData || index < 0 || std::size_t(index) >= refractionData->refractData.cData.size())
        return;
    showOffsetCurves(refractionData->refractData.cData[std::size_t(index)]);
}
