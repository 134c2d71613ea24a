// The refraction command: opens the GRM dialog on the current survey and
// hands its results to the profile view's overlay.
#include "shell/morvelian_mainwindows.h"

#include "ui_morvelian_mainwindows.h"

#include "document/logger.h"
#include "refraction/model/refraction_consistency.h"
#include "refraction/model/refractiondata.h"
#include "refraction/refractionprocessingdialog.h"

#include <QMessageBox>

namespace {

bool sameLayers(const RefractorLayer& a, const RefractorLayer& b)
{
    return a.z == b.z && a.tG == b.tG && a.tV == b.tV;
}

// Whether what the project stores of an interpretation is unchanged: codes,
// enabled shots, pairs and results.
bool sameInterpretation(const RefractionData& a, const RefractionData& b)
{
    if (a.ttLayer.size() != b.ttLayer.size() || a.indexA != b.indexA || a.indexR != b.indexR
        || a.indexA_3 != b.indexA_3 || a.indexR_3 != b.indexR_3)
        return false;
    for (std::size_t i = 0; i < a.ttLayer.size(); ++i)
        if (a.ttLayer[i].layer != b.ttLayer[i].layer || a.ttLayer[i].enabled != b.ttLayer[i].enabled)
            return false;
    const RefractionResults &ra = a.refractData, &rb = b.refractData;
    if (ra.v1 != rb.v1 || ra.v2 != rb.v2 || ra.v3 != rb.v3 || ra.cData.size() != rb.cData.size())
        return false;
    for (std::size_t k = 0; k < ra.cData.size(); ++k)
        if (!sameLayers(ra.cData[k], rb.cData[k]))
            return false;
    return true;
}

bool runAnywayWithFewPicks()
{
    QMessageBox box;
    box.setText(QStringLiteral("Warning:"));
    box.setInformativeText(morvelian_MainWindows::tr("Uncomplete set of picks. \n \n")
                           + morvelian_MainWindows::tr("Do you want to run refraction processing anyway? "));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

void morvelian_MainWindows::on_actionRefraction_triggered()
{
    logger->log("morvelian_MainWindows::on_actionRefraction_triggered", 0);
    if (!tomoDoc.hasEnoughTravelTimes() && !runAnywayWithFewPicks())
        return;
    if (!refractionData) {
        refractionData = new RefractionData(&tomoDoc);
        refractionData->initFromDocument();
    }
    refractionData->document = &tomoDoc;
    // Data from a project or from an earlier state of the survey may name
    // shots, picks or points the survey does not have.
    const std::string mismatch = fitRefractionDataToDocument(*refractionData);
    if (!mismatch.empty()) {
        logger->log("Refraction data do not fit the survey (" + mismatch
                        + "): layer codes, reciprocal pairs and results cleared",
                    1);
        QMessageBox::warning(this, tr("Warning"),
                             tr("The refraction data did not fit the survey (%1). The layer codes, the reciprocal "
                                "shot pairs and the results have been cleared.")
                                 .arg(QString::fromStdString(mismatch)));
    }

    const RefractionData before = *refractionData;
    {
        RefractionProcessingDialog dialog;
        dialog.setDocument(&tomoDoc);
        dialog.setRefractionData(refractionData);
        dialog.logger = logger;
        dialog.setModal(true);
        dialog.exec();
    }
    if (refractionData->hasRefractorResults()) {
        ui->actionShow_refraction->setCheckable(true);
        ui->actionShow_refraction->setChecked(false);
        ui->actionShow_refraction->setEnabled(true);
    }
    logger->log("Refraction Executed", 0);
    ui->vtk_widget->refractionData = refractionData;
    // The interpretation is saved with the project: offer to save it.
    if (!mismatch.empty() || !sameInterpretation(before, *refractionData))
        setModified(true);
}
