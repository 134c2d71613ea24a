// A reopened project's shots are named in the geometry dialog by their trace
// files' own names, as New names them: the folder the project was extracted
// to is no name of the user's.
#include "project_window_support.h"

#include "geometry/dialogsetgeometry.h"
#include "geometry/geomtextwidget.h"
#include "ui_geomtextwidget.h"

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
