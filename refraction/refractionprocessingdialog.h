#pragma once
// The refraction interpretation by the generalized reciprocal method: the
// user tags picks to layers on the travel-time curves, "Build profiles" runs
// phantoming, the velocity analysis and the depths for one or two refractors,
// and the results are shown as branches, tV/tG curves, velocities and a
// profile, and exported as PNG and CSV. The dialog edits the refraction data
// in place; the document and the data are borrowed from the main window.

#include "refraction/model/refraction_tools.h"

#include <QDialog>
#include <QString>
#include <vector>

class Logger;
class TomoDocument;
class RefractionData;
class viewOptionsWidget;
struct RefractionMessages;
struct RefractorLayer;

namespace Ui {
class RefractionProcessingDialog;
}

class RefractionProcessingDialog : public QDialog {
    Q_OBJECT
public:
    explicit RefractionProcessingDialog(QWidget* parent = nullptr);
    ~RefractionProcessingDialog() override;

    // The document first: the shot rows need it.
    void setDocument(TomoDocument* doc);
    void setRefractionData(RefractionData* data);
    // "2" and "3" in the phantom list and the tV/tG combo for each phantomed refractor.
    void fillLayerLists();
    // One row per layer assignment in the shot list, bound to the T-x view.
    void buildShotOptions();

    // The steps of "Build profiles", each on the computations of
    // refraction/model. Warnings are shown as boxes and the build goes on; a
    // failure is shown in the Error box and the step returns false.
    bool phantomLayer(int layerCode, int directShot, int reverseShot);
    double reciprocalTime(int layerCode, int directShot, int reverseShot);
    bool buildTv(int layerCode, double tAB, RefractorLayer& layer);
    bool buildTg(int layerCode, double tAB, RefractorLayer& layer);
    bool meanLayerVelocity(int layerCode, double& velocity);
    bool refractorVelocityFromTv(const std::vector<double>& tV, std::vector<double>& velocities);
    std::vector<double> depthLayer2(const std::vector<double>& tG, const std::vector<double>& v2, double v1);
    std::vector<double> depthLayer3(const std::vector<double>& tG2, const std::vector<double>& z1,
                                    const std::vector<double>& v2, const std::vector<double>& v3, double v1);

    QString lastExportFolder;
    TomoDocument* document = nullptr;         // borrowed
    RefractionData* refractionData = nullptr; // borrowed
    RefractionTools tools;
    std::vector<viewOptionsWidget*> shotOptions; // owned by their Qt parent
    Logger* logger = nullptr;
    Ui::RefractionProcessingDialog* ui = nullptr;

signals:
    void layerSelChanged(int layer);

public slots:
    void on_listWidget_itemSelectionChanged();
    void on_pushAutoPhantButton_clicked();
    void on_phantomListWidget_itemSelectionChanged();
    void on_layerListCB_currentIndexChanged(int index);
    void on_exportRefPNGButton_clicked();
    void on_pushButton_clicked();

private:
    void log(const std::string& message, int level = 0) const;
    // Shows the warnings one box each, then the failure; false on a failure.
    bool report(const RefractionMessages& messages);
    void showError(const QString& text);
    // Asks for a reciprocal pair; false when the user cancels.
    bool choosePair(const QString& message, int& directShot, int& reverseShot, bool preselect);
    // How a part of the build ended: results, no pair chosen, or a failure.
    enum class BuildStep { Done, NoPair, Failed };
    BuildStep buildRefractor1();
    BuildStep buildRefractor2();
    // Whether an enabled shot has a pick assigned to the layer `code`.
    bool hasEnabledCode(int code) const;
    void sayLayersMustBeAssigned();
    void showOffsetCurves(const RefractorLayer& tvLayer);
    void showVelocities(bool withLayer3);
    void showProfile();
    void showStoredResults();
    bool hasResults() const;
    void clearResultViews();
    void finishBuild();
    void printResults() const;
};
