// A survey of one receiver through New and Run: the geometry dialog shows the
// receiver where its header puts it, and the grid is refused once, naming
// the real reason, without the geometry dialog coming back in a loop.
#include "new_survey_support.h"
#include "common/dialog_buttons.h"
#include "common/shown_window.h"
#include "traces_io/segy_builder.h"

#include "geometry/dialogsetgeometry.h"
#include "views/runtomography_dialog.h"

#include <filesystem>
#include <fstream>

using namespace newsurvey;

namespace {

// One trace: the receiver at 100 m, the shot at 0 m.
QString oneTraceShot()
{
    SegyRecipe recipe = regularSegy(1, 500);
    recipe.declaredCount = 1;
    recipe.fileSampleCount = 500;
    SegyTraceRecipe& trace = recipe.traces[0];
    trace.scalar = -100;
    trace.sourceX = 0;
    trace.receiverX = 10000;
    const std::filesystem::path folder = std::filesystem::path(MORVELIAN_TEST_TMP) / "one_receiver";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "one.sgy").string();
    const ByteBuffer bytes = buildSegy(recipe);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                std::streamsize(bytes.size()));
    return QString::fromStdString(path);
}

struct Shown {
    int geometryDialogs = 0;
    std::vector<QString> warnings;  // texts of the message boxes
    QStringList others;             // any other dialog, closed
};

// Answers as a user does: the file chosen, the geometry dialog accepted as
// it stands, every message box read and closed with its first button (Yes
// to a question).
void answerAsAUser(ModalScript& script, Shown& shown, const QString& file)
{
    script.otherwise([&shown, file](QWidget* modal) {
        if (auto* chooser = qobject_cast<QFileDialog*>(modal)) {
            chooseFiles(chooser, {file});
        } else if (auto* geometry = qobject_cast<DialogSetGeometry*>(modal)) {
            // Accepted once; shown again it is cancelled, so that a loop ends.
            if (++shown.geometryDialogs == 1)
                pressButton(geometry, QDialogButtonBox::Ok);
            else
                pressButton(geometry, QDialogButtonBox::Cancel);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            shown.warnings.push_back(box->text());
            QAbstractButton* button = box->button(QMessageBox::Yes);
            (button ? button : box->buttons().value(0))->click();
        } else {
            shown.others << QString::fromStdString(ModalScript::describe(modal));
            modal->close();
        }
    });
}

TEST_F(MainWindowTest, OneReceiverSurveyIsRefusedOnceWithTheRealReason)
{
    ASSERT_TRUE(showOnScreen(*window, {1200, 800}));
    const QString file = oneTraceShot();
    Shown shown;
    {
        ModalScript script(std::vector<ModalScript::Step>{});
        answerAsAUser(script, shown, file);
        window->ui->actionNew->trigger();
    }
    TomoDocument& doc = window->tomoDoc;
    ASSERT_EQ(doc.goephonesStringSet.size(), 1u);
    ASSERT_EQ(doc.goephonesStringSet[0].size(), 1u);
    EXPECT_DOUBLE_EQ(doc.goephonesStringSet[0][0].x, 100.0);
    EXPECT_EQ(shown.geometryDialogs, 1) << "the geometry dialog came back";
    EXPECT_TRUE(shown.others.isEmpty()) << shown.others.join(", ").toStdString();
    ASSERT_EQ(shown.warnings.size(), 1u);
    EXPECT_TRUE(shown.warnings[0].contains("single geophone")) << shown.warnings[0].toStdString();
    EXPECT_FALSE(shown.warnings[0].contains("do not have geometry")) << shown.warnings[0].toStdString();
    EXPECT_EQ(doc.grid, nullptr);

    // Picked (as the picker does it), Run gives the same reason once and no run dialog.
    doc.ttArray[0].ttMisurati.at(0) = 0.05;
    window->enable_draw_travel_times();
    ASSERT_TRUE(window->ui->actionRun_tomography_inversion->isEnabled());
    Shown run;
    {
        ModalScript script(std::vector<ModalScript::Step>{});
        answerAsAUser(script, run, file);
        window->ui->actionRun_tomography_inversion->trigger();
    }
    EXPECT_TRUE(run.others.isEmpty()) << run.others.join(", ").toStdString();
    int reasons = 0;
    for (const QString& text : run.warnings)
        reasons += text.contains("single geophone") ? 1 : 0;
    EXPECT_EQ(reasons, 1);
    EXPECT_EQ(doc.grid, nullptr);
    EXPECT_FALSE(window->inversionRunning);
}

}  // namespace
