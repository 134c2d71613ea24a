// The refraction dialog opened again on results built earlier, in this
// session or in a saved project: its plots show them, and its picture is the
// one the build gave. Without results no picture is written. In Italian its
// plots and rows speak Italian, whole.
#include "refraction_window_fixture.h"

#include "common/settings_language.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>

namespace {

// What the dialog's result views hold, and each view as the user sees it
// once its tab is chosen.
struct ResultViews {
    std::size_t tvPoints = 0, tgPoints = 0, velocityCurves = 0, boundaries = 0, legend = 0;
    QStringList phantomLayers, tvLayers;
    std::vector<QImage> shown;  // phantom, tV, tG, velocity, profile
};

QImage shownImage(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

ResultViews resultViews(RefractionProcessingDialog& dialog)
{
    ResultViews v;
    v.tvPoints = dialog.ui->widgetTV->meanCurve.size();
    v.tgPoints = dialog.ui->widgetTG->meanCurve.size();
    v.velocityCurves = dialog.ui->widgetVelocity->series.size();
    v.boundaries = dialog.ui->widgetRefrProfile->series.size();
    v.legend = dialog.ui->widgetRefrProfile->layerVelocities.size();
    for (int i = 0; i < dialog.ui->phantomListWidget->count(); ++i)
        v.phantomLayers << dialog.ui->phantomListWidget->item(i)->text();
    for (int i = 0; i < dialog.ui->layerListCB->count(); ++i)
        v.tvLayers << dialog.ui->layerListCB->itemText(i);
    QTabWidget* tabs = dialog.ui->tabRefraction;
    tabs->setCurrentIndex(1);
    v.shown.push_back(shownImage(dialog.ui->phantomView));
    tabs->setCurrentIndex(2);
    v.shown.push_back(shownImage(dialog.ui->widgetTV));
    v.shown.push_back(shownImage(dialog.ui->widgetTG));
    tabs->setCurrentIndex(3);
    v.shown.push_back(shownImage(dialog.ui->widgetVelocity));
    v.shown.push_back(shownImage(dialog.ui->widgetRefrProfile));
    tabs->setCurrentIndex(0);
    return v;
}

const char* const kViewNames[] = {"Phantoming", "tV", "tG", "Velocity", "Profile"};

// The views hold the two-layer results and show what they showed after the
// build, which differs from what they show without results.
void expectShown(const ResultViews& v, const ResultViews& built, const ResultViews& empty, const std::string& when)
{
    SCOPED_TRACE(when);
    EXPECT_EQ(v.tvPoints, 24u);
    EXPECT_EQ(v.tgPoints, 24u);
    EXPECT_EQ(v.velocityCurves, 2u);
    EXPECT_EQ(v.boundaries, 2u);
    EXPECT_EQ(v.legend, 2u);
    EXPECT_EQ(v.phantomLayers, QStringList({"2"}));
    EXPECT_EQ(v.tvLayers, QStringList({"2"}));
    ASSERT_EQ(v.shown.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_NE(built.shown[k], empty.shown[k]) << kViewNames[k] << ": the build draws something";
        EXPECT_EQ(v.shown[k], built.shown[k]) << kViewNames[k] << " as after the build";
    }
}

class RefractionReopen : public RefractionWindow {
protected:
    void SetUp() override
    {
        RefractionWindow::SetUp();
        if (!window)
            return;
        folder = QString::fromStdString(home) + "/reopen";
        QDir().mkpath(folder);
    }

    // Opens the dialog, records its views and exports its picture.
    ResultViews openAndExport(const QString& picture)
    {
        ResultViews views;
        runCommand(
            [&](RefractionProcessingDialog& dialog) {
                views = resultViews(dialog);
                dialog.ui->exportRefPNGButton->click();
            },
            {chooseFile(picture)});
        return views;
    }

    QString folder;
};

TEST_F(RefractionReopen, TheDialogOpensOnTheResultsBuiltBefore)
{
    useSurvey(refraction_synthetic::twoLayers());
    const QString built = folder + "/built.png";
    ResultViews beforeBuild, afterBuild;
    runCommand(
        [&](RefractionProcessingDialog& dialog) {
            beforeBuild = resultViews(dialog);
            build(dialog);
            afterBuild = resultViews(dialog);
            dialog.ui->exportRefPNGButton->click();
        },
        {chooseFile(built)});
    expectShown(afterBuild, afterBuild, beforeBuild, "after the build");
    const QImage reference(built);
    ASSERT_FALSE(reference.isNull());

    // Closed and opened again: the same plots and the same picture.
    const QString reopened = folder + "/reopened.png";
    expectShown(openAndExport(reopened), afterBuild, beforeBuild, "opened again");
    EXPECT_EQ(QImage(reopened), reference) << "the picture of the dialog opened again";

    // Saved, then opened as a project.
    const QString project = folder + "/line.morvl";
    {
        ModalScript save({chooseFile(project)}, 30000);
        window->ui->actionSave_Project_As->trigger();
        ASSERT_TRUE(save.finished());
    }
    ASSERT_TRUE(QFileInfo::exists(project));
    delete window->refractionData;
    window->refractionData = nullptr;
    window->ui->vtk_widget->refractionData = nullptr;
    {
        ModalScript open({chooseFile(project)}, 30000);
        window->ui->actionLoad_Project->trigger();
        ASSERT_TRUE(open.finished());
    }
    ASSERT_NE(window->refractionData, nullptr);
    ASSERT_FALSE(data().refractData.cData[0].z.empty()) << "the project holds the results";
    const QString fromProject = folder + "/project.png";
    expectShown(openAndExport(fromProject), afterBuild, beforeBuild, "opened from the project");
    EXPECT_EQ(QImage(fromProject), reference) << "the picture of the reopened project";
}

TEST_F(RefractionReopen, WithoutResultsNoPictureIsWritten)
{
    useSurvey(refraction_synthetic::twoLayers());
    QString text, title;
    runCommand([&](RefractionProcessingDialog& dialog) { dialog.ui->exportRefPNGButton->click(); },
               {answerBox(QMessageBox::Ok, &text, &title)});
    EXPECT_EQ(title, "Warning");
    EXPECT_TRUE(text.contains("Build profiles")) << text.toStdString();
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace

namespace {

// Italian chosen in Settings: the dialog's plots are titled and labelled in
// Italian, and the rows' "Shifting:" label is shown whole.
TEST_F(RefractionReopen, TheDialogSpeaksItalianWhole)
{
    useSurvey(refraction_synthetic::twoLayers());
    chooseLanguageInSettings(*window, "it");
    struct Shown {
        std::string title, xLabel, yLabel;
    };
    std::vector<Shown> plots;
    int shiftingWidth = 0, shiftingNeeds = 0;
    QString shifting;
    runCommand([&](RefractionProcessingDialog& dialog) {
        build(dialog);
        for (PointLinePlot* plot : std::initializer_list<PointLinePlot*>{
                 dialog.ui->TTWidget, dialog.ui->widgetTV, dialog.ui->phantomView, dialog.ui->widgetVelocity,
                 dialog.ui->widgetRefrProfile})
            plots.push_back({plot->title, plot->xLabel, plot->yLabel});
        ASSERT_FALSE(dialog.shotOptions.empty());
        QLabel* label = dialog.shotOptions.front()->ui->label;
        shifting = label->text();
        shiftingWidth = label->width();
        shiftingNeeds = label->fontMetrics().horizontalAdvance(label->text());
    });
    chooseLanguageInSettings(*window, "en");
    ASSERT_EQ(plots.size(), 5u);
    EXPECT_EQ(plots[0].title, "Tempi di arrivo");
    EXPECT_EQ(plots[0].yLabel, "tempo (ms)");
    EXPECT_EQ(plots[1].yLabel, "tempo (ms)");
    EXPECT_EQ(plots[2].title, "Tempi fantasma");
    EXPECT_EQ(plots[3].title, "Velocità");
    EXPECT_EQ(plots[4].title, "Profilo a rifrazione");
    EXPECT_EQ(shifting, "Traslazione:");
    EXPECT_GE(shiftingWidth, shiftingNeeds) << "the label cuts its text";
}

}  // namespace
