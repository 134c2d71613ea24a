#pragma once
// The export options dialog: which pictures an export produces (a picture
// the survey cannot deliver stays unavailable) and how the profile pictures
// are rendered. The picture set and the two reports use it; they read the
// public members after OK.

#include <QColor>
#include <QDialog>
#include <QString>

namespace Ui {
class selectExport;
}

class selectExport : public QDialog {
    Q_OBJECT
public:
    explicit selectExport(QColor background, QWidget* parent = nullptr);
    ~selectExport() override;

    // Reports: no base name, another title.
    void setReportMode();
    void disableTracesExport();
    QString getBasename() const;

    QColor backgroundColor;
    bool exportTraces = false;
    bool exportTT = false;
    bool exportProf = false;                      // show type 5
    bool exportProfVelocityRays = false;          // 4
    bool exportProfIsolines = false;              // 2
    bool exportProfIsolinesFilled = false;        // 3
    bool exportProfGradient = false;              // 7
    bool exportProfGradientRays = false;          // 9
    bool exportProfIsolinesOnGradient = false;    // 8
    bool exportProfLaplacian = false;             // 13
    bool exportProfLaplacianRays = false;         // 15
    bool exportProfIsolinesOnLaplacian = false;   // 14
    bool exportEquidistantLabels = false;
    bool exportHorizontalColorBar = true;
    bool usesNewEngine = true;
    double fontScaleFactor = 1.0;
    int numberOfLabels = 1;  // contour-label density: 0 less, 1 normal, 2 more

public slots:
    // A picture setter with true makes its box available and checks it;
    // false leaves the box as it is.
    void setExportTraces(bool b);
    void setExportTT(bool b);
    void setExportProf(bool b);
    void setExportProfIsolines(bool b);
    void setExportProfIsolinesOnGradient(bool b);
    void setExportProfIsolinesOnLaplacian(bool b);
    void setExportProfIsolinesFilled(bool b);
    void setExportProfVelocityRays(bool b);
    void setExportProfGradient(bool b);
    void setExportProfGradientRays(bool b);
    void setExportProfLaplacian(bool b);
    void setExportProfLaplacianRays(bool b);
    void setUsesNewEngine(bool b);
    void setExportEquidistantLabels(bool b);
    void setExportHorizontalColorBar(bool b);
    void setFontScaleFactor(double fontScaleFactor);
    // 0 Less, 1 Normal, 2 More; another value keeps the current choice.
    void setNumberOfLabels(int numberOfLabels);
    void on_buttonBox_accepted();
    void on_botton_background_clicked();
    void on_horizontalBarCB_stateChanged(int arg1);

private:
    void showBackgroundSwatch();

    Ui::selectExport* ui = nullptr;
};
