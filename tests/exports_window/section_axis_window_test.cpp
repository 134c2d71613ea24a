// The velocity text exports of a model on the field line, whose grid starts
// left of the first receiver (the document holds an x offset): written from
// their menu commands, their x must be the profile's axis, and the very x
// morvelian-invert writes for the same model.
#include "common/field_survey.h"
#include "common/mainwindow_fixture.h"
#include "common/modal_script.h"

#include "tools/invert_support.h"
#include "ui_morvelian_mainwindows.h"
#include "views/vtkviewer.h"

#include <QFileDialog>
#include <cmath>
#include <locale>
#include <map>
#include <sstream>
#include <vtkCubeAxesActor.h>

namespace {

struct Row {
    double x = 0.0, elevation = 0.0, velocity = 0.0;
};

// x, elevation and velocity of every line: the first, third and fourth
// columns of an export (x 0 e v ...), the first three of morvelian-invert's
// model (x z v rays).
std::vector<Row> rowsOf(const std::string& text, bool exported = true)
{
    std::vector<Row> rows;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        words.imbue(std::locale::classic());
        Row row;
        double zero = 0.0;
        if (words >> row.x && (!exported || words >> zero) && words >> row.elevation >> row.velocity)
            rows.push_back(row);
    }
    return rows;
}

class SectionAxisWindow : public MainWindowTest {};

TEST_F(SectionAxisWindow, ExportedSectionsStandOnTheProfilesAxis)
{
    if (!window)
        GTEST_SKIP() << "no display";
    if (!field_survey::available())
        FAIL() << "field data missing";
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    TomoDocument& doc = window->tomoDoc;
    ASSERT_TRUE(field_survey::loadHandPickedShots(doc));
    doc.clearGrid();
    const double length = doc.prepareGridExtent();
    doc.buildGrid(int(std::ceil(length / 2.0)), 8, 2.0, 3);
    ASSERT_NE(doc.grid, nullptr);
    ASSERT_GT(std::fabs(doc.xOffset), 1.0) << "a grid that starts at the first shot tells nothing here";
    doc.runTomography(3, 2, true, false, 0, false, doc.relaxationFactor);
    ASSERT_TRUE(doc.has_tomographic_info);
    window->setDocumentUiEnabled(true);
    vtkViewer* view = window->ui->vtk_widget;
    view->buildVelocityLayer();
    view->showProfile(5);
    ASSERT_TRUE(view->cubeAxes);
    const double* axis = view->cubeAxes->GetBounds();

    // What morvelian-invert writes for this model: x z v rays per cell.
    std::map<std::pair<long long, long long>, double> invertVelocity;
    for (const Row& cell : rowsOf(modelText(doc), false))
        invertVelocity[{std::llround(cell.x * 1000.0), std::llround(cell.elevation * 1000.0)}] = cell.velocity;

    for (QAction* action : {window->ui->actionExport_tomographic_data, window->ui->actionGridded_Data}) {
        const std::string name = action->objectName().toStdString();
        const std::string path = home + "/" + name + ".txt";
        ModalScript script({chooseFile(QString::fromStdString(path))});
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
        EXPECT_TRUE(script.finished()) << name;
        const std::vector<Row> rows = rowsOf(readFile(path));
        ASSERT_GT(rows.size(), 10u) << name;
        double first = INFINITY, last = -INFINITY;
        for (const Row& row : rows) {
            first = std::min(first, row.x);
            last = std::max(last, row.x);
            const auto cell = invertVelocity.find({std::llround(row.x * 1000.0), std::llround(row.elevation * 1000.0)});
            ASSERT_NE(cell, invertVelocity.end())
                << name << ": no cell of morvelian-invert's model at x " << row.x << ", z " << row.elevation;
            EXPECT_NEAR(row.velocity, cell->second, 1e-5 * cell->second) << name << " at x " << row.x;
        }
        // Inside the axis, and spread over it (within two cells of either end).
        EXPECT_GE(first, axis[0]) << name;
        EXPECT_LE(last, axis[1]) << name;
        EXPECT_LT(first - axis[0], 4.0) << name;
        EXPECT_LT(axis[1] - last, 4.0) << name;
    }
}

}  // namespace
