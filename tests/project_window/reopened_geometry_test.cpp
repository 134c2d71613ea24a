// A reopened project's shots are named in the geometry dialog, and in the
// shot files it saves, by their trace files' own names, as New names them:
// the folder the project was extracted to is no name of the user's.
#include "project_window_support.h"

#include "geometry/dialogsetgeometry.h"
#include "geometry/geomtextwidget.h"
#include "ui_dialogsetgeometry.h"
#include "ui_geomtextwidget.h"

#include <QFileDialog>
#include <fstream>

using namespace projectwindow;

TEST_F(ProjectWindowTest, TheGeometryDialogOfAReopenedProjectNamesTheTraceFiles)
{
    open(smallProject("line"));
    ASSERT_EQ(window->tomoDoc.traceSets.size(), 2u);
    ASSERT_NE(window->tomoDoc.traceSets[0].filename.find(window->tempFolder), std::string::npos)
        << "the reopened project reads its trace files where it extracted them";
    QStringList rows;
    ModalScript script({[&](QWidget* modal) {
        auto* dialog = qobject_cast<DialogSetGeometry*>(modal);
        ASSERT_NE(dialog, nullptr) << ModalScript::describe(modal);
        for (const geomTextWidget* row : dialog->shotRows)
            rows << row->ui->textEdit->toPlainText();
        dialog->reject();
    }});
    window->ui->actionGeometry->trigger();
    ASSERT_TRUE(script.finished());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].startsWith("File name a.sg2\n")) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].startsWith("File name b.sg2\n")) << rows[1].toStdString();
}

// Save Shots Geometry names each shot as the dialog shows it: the trace
// file's own name, never the folder the project was extracted to. Its file
// dialog offers shot geometry files.
TEST_F(ProjectWindowTest, SavedShotsOfAReopenedProjectCarryTheTraceFilesNames)
{
    open(smallProject("line"));
    const std::string path = scratch + "work/shots.csv";
    QStringList filters;
    ModalScript script({[&](QWidget* modal) {
                            auto* dialog = qobject_cast<DialogSetGeometry*>(modal);
                            ASSERT_NE(dialog, nullptr) << ModalScript::describe(modal);
                            dialog->ui->saveShotsButton->click();
                            dialog->reject();
                        },
                        [&](QWidget* modal) {
                            auto* files = qobject_cast<QFileDialog*>(modal);
                            ASSERT_NE(files, nullptr) << ModalScript::describe(modal);
                            filters = files->nameFilters();
                            typeIntoFileDialog(modal, QString(), QString::fromStdString(path));
                        },
                        chooseSeparator(1)});
    window->ui->actionGeometry->trigger();
    ASSERT_TRUE(script.finished());
    EXPECT_EQ(filters, QStringList{"Shots Geometry (*.csv)"});

    std::ifstream in(path);
    std::vector<std::string> ids;
    for (std::string line; std::getline(in, line);)
        ids.push_back(line.substr(0, line.find(';')));
    const std::vector<std::string> expected = {"a.sg2", "b.sg2"};
    EXPECT_EQ(ids, expected);
}
