// Save As then Open through the real window gives the same survey; a
// second save of a reopened project writes the same members byte for byte;
// the progress log shows the stages and the trace files.
#include "project_window_support.h"

#include <QFileInfo>

#include "project/archive/project_members.h"

using namespace projectwindow;
using namespace projecttest;

namespace {

// The members of a project, read with bsdtar.
std::string member(const std::string& archive, const std::string& name)
{
    std::string text;
    EXPECT_EQ(projecttest::run("bsdtar -xOf '" + archive + "' " + name, &text), 0) << text;
    return text;
}

// Whether the project holds an entry of that name, listed with bsdtar.
bool holds(const std::string& archive, const std::string& name)
{
    std::string list;
    EXPECT_EQ(projecttest::run("bsdtar -tf '" + archive + "'", &list), 0) << list;
    return ("\n" + list).find("\n" + name + "\n") != std::string::npos;
}

const char* const kMembers[] = {"tomodoc.xml", "grid.xml", "traces.xml", "palettes.xml", "refraction.xml"};

class FieldProject : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        if (IsSkipped())
            return;
        if (!fieldDataPresent())
            FAIL() << "field data missing at " << kFieldFolder;
        original = fieldSurvey();
        original.Q_freq = 62.5;
        putSurvey(original);
        RefractionData& refraction = *window->refractionData;
        refraction.ttLayer[4].enabled = false;
        refraction.ttLayer[0].layer.assign(refraction.ttLayer[0].layer.size(), 2);
        refraction.indexA = 0;
        refraction.indexR = 8;
        savedRefraction = std::make_unique<RefractionData>(refraction);
        ColorPalette mine;
        mine.setName("field palette");
        mine.is_editable = true;
        mine.color_gradient = {{0.0, 0.1 / 3.0, 1.0, 0.0}, {1.0, 2.0 / 3.0, 0.25, 1.0}};
        window->palettes.palettes.push_back(mine);
        userPalette = mine;
        window->setModified(true);
    }

    TomoDocument original;
    std::unique_ptr<RefractionData> savedRefraction;
    ColorPalette userPalette;
    LogWatch logs;
};

}  // namespace

// The rays of a project opened and saved again travel with it: opening it
// then gives the same rays, ray hits, coverage and computed times without
// tracing them. (The field survey's own rays are those of the model before
// its last step, so its first project keeps none.)
TEST_F(FieldProject, ASavedProjectOpensWithItsRaysWithoutTracingThem)
{
    const std::string first = scratch + "first.morvl", second = scratch + "second.morvl";
    run(window->ui->actionSave_Project_As, {chooseFile(QString::fromStdString(first))});
    EXPECT_FALSE(holds(first, ProjectMember::Rays));
    open(first);
    ASSERT_EQ(logs.logs.size(), 2u);
    EXPECT_TRUE(logs.logs[1].text.contains("Tracing the rays")) << logs.logs[1].text.toStdString();
    const TomoDocument traced = window->tomoDoc;
    ASSERT_FALSE(traced.rays.empty());

    run(window->ui->actionSave_Project_As, {chooseFile(QString::fromStdString(second))});
    EXPECT_TRUE(holds(second, ProjectMember::Rays));
    putSurvey(smallSurvey(scratch));
    open(second);
    ASSERT_EQ(logs.logs.size(), 4u);
    EXPECT_FALSE(logs.logs[3].text.contains("Tracing the rays")) << logs.logs[3].text.toStdString();
    const TomoDocument& doc = window->tomoDoc;
    EXPECT_TRUE(doc.rays == traced.rays);
    EXPECT_TRUE(doc.rayHits == traced.rayHits);
    EXPECT_TRUE(sameList(doc.coverage, traced.coverage, "coverage"));
    ASSERT_EQ(doc.ttArray.size(), traced.ttArray.size());
    for (std::size_t s = 0; s < doc.ttArray.size(); ++s)
        EXPECT_TRUE(sameList(doc.ttArray[s].ttCalcolati, traced.ttArray[s].ttCalcolati, "computed times"));
    for (std::size_t s = 0; s < doc.att_array.size(); ++s)
        EXPECT_TRUE(sameList(doc.att_array[s].computed_attenuation, traced.att_array[s].computed_attenuation,
                             "computed attenuation"));
}

// A suffix typed in capitals is the project's suffix: no second one is added.
TEST_F(FieldProject, SaveAsKeepsASuffixTypedInCapitals)
{
    run(window->ui->actionSave_Project_As, {chooseFile(QString::fromStdString(scratch + "LINE1.MORVL"))});
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(scratch + "LINE1.MORVL")));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(scratch + "LINE1.MORVL.morvl")));
    EXPECT_EQ(window->projectPath, scratch + "LINE1.MORVL");
}

TEST_F(FieldProject, SaveAsThenOpenGivesTheSameSurvey)
{
    // Save As, the name typed without its suffix.
    run(window->ui->actionSave_Project_As, {chooseFile(QString::fromStdString(scratch + "field"))});
    const std::string path = scratch + "field.morvl";
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(path)));
    EXPECT_TRUE(window->hasProjectFile);
    EXPECT_EQ(window->projectPath, path);
    EXPECT_FALSE(window->tomoDoc.modified);
    EXPECT_EQ(window->windowTitle().toStdString(), window->baseTitle + " - " + path);
    ASSERT_EQ(logs.logs.size(), 1u);
    // The first stage is named before it ends: the log is never empty.
    EXPECT_TRUE(logs.logs[0].text.startsWith("Saving XML...\nSAVED XML")) << logs.logs[0].text.toStdString();
    for (const char* stage : {"SAVED XML", "SAVED GRID", "SAVED TRACES", "SAVED PALETTES", "COMPRESSED", "COMPLETED"})
        EXPECT_TRUE(logs.logs[0].text.contains(stage)) << stage;
    EXPECT_EQ(logs.logs[0].fileProgress, "Saving trace file 9 of 9");
    EXPECT_TRUE(logs.logs[0].closedByWorker);

    // What the saved model gives when rebuilt without the window.
    ProjectContent rebuilt;
    ASSERT_EQ(projecttest::load(path, scratch + "work/", rebuilt), 0);
    rebuilt.document.findNearestTraces();
    rebuilt.document.traceRaysThreaded();

    // Open it in a window that holds another survey.
    putSurvey(smallSurvey(scratch));
    const RefractionData* before = window->refractionData;
    open(path);
    ASSERT_EQ(logs.logs.size(), 2u);
    EXPECT_TRUE(logs.logs[1].text.startsWith("Extracting...\nExtracted")) << logs.logs[1].text.toStdString();
    for (const char* stage : {"Extracted", "Loaded XML", "Loaded GRID", "Loaded TRACES", "Loaded PALETTES"})
        EXPECT_TRUE(logs.logs[1].text.contains(stage)) << stage;
    EXPECT_EQ(logs.logs[1].fileProgress, "Reading trace file 9 of 9");
    EXPECT_TRUE(logs.logs[1].closedByWorker);

    const TomoDocument& doc = window->tomoDoc;
    expectSameDocumentKeys(rebuilt.document, doc);
    expectSameTraces(original, doc);
    expectSameGrid(original, doc);
    EXPECT_EQ(doc.rays, rebuilt.document.rays);
    EXPECT_FALSE(doc.rays.empty());
    for (std::size_t s = 0; s < doc.att_array.size(); ++s) {
        EXPECT_EQ(doc.att_array[s].nearestTrace, rebuilt.document.att_array[s].nearestTrace) << s;
        EXPECT_TRUE(sameBits(doc.att_array[s].nearestAmplitude, rebuilt.document.att_array[s].nearestAmplitude));
    }
    // The inversion's own computed times were those of the model before its
    // last step; the reopened survey's are traced through the saved model.
    for (std::size_t s = 0; s < doc.ttArray.size(); ++s)
        EXPECT_TRUE(sameList(doc.ttArray[s].ttCalcolati, rebuilt.document.ttArray[s].ttCalcolati, "computed"));
    EXPECT_EQ(doc.title, original.title);
    EXPECT_FALSE(doc.modified);

    // The window: path, title, views on the new survey and refraction data.
    EXPECT_TRUE(window->hasProjectFile);
    EXPECT_EQ(window->windowTitle().toStdString(), window->baseTitle + " - " + path);
    ASSERT_NE(window->refractionData, nullptr);
    EXPECT_NE(window->refractionData, before);
    EXPECT_EQ(window->ui->vtk_widget->refractionData, window->refractionData);
    EXPECT_EQ(window->refractionData->document, &window->tomoDoc);
    EXPECT_FALSE(window->refractionData->ttLayer[4].enabled);
    EXPECT_EQ(window->refractionData->ttLayer[0].layer, savedRefraction->ttLayer[0].layer);
    EXPECT_EQ(window->refractionData->indexR, 8);
    EXPECT_EQ(window->ui->widget_3->document, &window->tomoDoc);
    EXPECT_EQ(window->currentShot, 0);
    EXPECT_TRUE(window->ui->tabWidget->isTabEnabled(0));
    EXPECT_TRUE(window->ui->tabWidget->isTabEnabled(2));
    EXPECT_TRUE(window->ui->actionSave_Project->isEnabled());
    EXPECT_EQ(window->palettes.curr_palette, 0u);
    // The built-in palettes, then the user's, its stops as saved (the range
    // of every palette follows the loaded model).
    ASSERT_EQ(window->palettes.palettes.size(), builtInPalettes().size() + 1);
    const ColorPalette& mine = window->palettes.palettes.back();
    EXPECT_EQ(mine.name, userPalette.name);
    EXPECT_TRUE(mine.is_editable);
    ASSERT_EQ(mine.color_gradient.size(), userPalette.color_gradient.size());
    for (std::size_t i = 0; i < mine.color_gradient.size(); ++i)
        EXPECT_TRUE(sameList({mine.color_gradient[i].mr, mine.color_gradient[i].mval},
                             {userPalette.color_gradient[i].mr, userPalette.color_gradient[i].mval}, "stop"));
    EXPECT_EQ(window->ui->vtk_widget->showType, 5);
    EXPECT_TRUE(window->ui->actionEnable_attenuation_processing->isChecked());
    // The profile tab offers the rays traced through the loaded model.
    window->on_tabWidget_tabBarClicked(2);
    EXPECT_TRUE(window->ui->actionShow_rays->isEnabled());
}

TEST_F(FieldProject, OpenSaveOpenSaveWritesTheSameMembers)
{
    run(window->ui->actionSave_Project_As, {chooseFile(QString::fromStdString(scratch + "first.morvl"))});
    const std::string path = scratch + "first.morvl";
    std::vector<std::string> saves[2];
    for (auto& members : saves) {
        open(path);
        ASSERT_TRUE(window->hasProjectFile);
        // The previous project's extraction folder went with it.
        EXPECT_EQ(extractionFolders(window->tempFolder).size(), 1u);
        // Save writes to the project file without asking.
        window->setModified(true);
        run(window->ui->actionSave_Project, {});
        EXPECT_FALSE(window->tomoDoc.modified);
        for (const char* name : kMembers)
            members.push_back(member(path, name));
    }
    for (std::size_t m = 0; m < saves[0].size(); ++m) {
        EXPECT_FALSE(saves[0][m].empty()) << kMembers[m];
        EXPECT_TRUE(saves[0][m] == saves[1][m]) << kMembers[m] << " differs between the two saves";
    }
    // The trace files are the field files, byte for byte.
    std::string output;
    EXPECT_EQ(projecttest::run("bsdtar -xOf '" + path + "' 105.dat | cmp - '" + kFieldFolder + "105.dat'", &output), 0)
        << output;
}

TEST_F(ProjectWindowTest, ATravelTimeOnlyProjectOpensOnTheTravelTimes)
{
    TomoDocument doc = smallSurvey(scratch);
    doc.traceSets.clear();
    for (TravelTimeRecord& shot : doc.ttArray)
        shot.traceSetID = -1;
    for (AttenuationRecord& record : doc.att_array)
        record.traceSetID = -1;
    doc.title = "picks only";
    const std::string path = scratch + "picks.morvl";
    ProjectWriter writer;
    ASSERT_EQ(writer.save(path, doc), 0) << writer.errorText;
    open(path);
    EXPECT_EQ(window->tomoDoc.title, "picks only");
    EXPECT_TRUE(window->tomoDoc.traceSets.empty());
    EXPECT_EQ(window->tomoDoc.ttArray.size(), 2u);
    EXPECT_FALSE(window->ui->tabWidget->isTabEnabled(0));
    EXPECT_TRUE(window->ui->tabWidget->isTabEnabled(1));
    EXPECT_EQ(window->currentShot, -1);
    EXPECT_TRUE(window->ui->showTracesWidget->views.isEmpty());
    ASSERT_NE(window->refractionData, nullptr);
    EXPECT_EQ(window->refractionData->ttLayer.size(), 2u);
    EXPECT_TRUE(window->ui->actionSave_Project->isEnabled());
}
