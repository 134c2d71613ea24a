// A survey of one receiver: New refuses the file as it refuses a bad file,
// naming it and the real reason, and the open project stays; a survey of one
// receiver that reaches Run another way gets the reason once, without the
// geometry dialog coming back in a loop.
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

TEST_F(MainWindowTest, OneReceiverFileIsRefusedAndTheOpenProjectStays)
{
    ASSERT_TRUE(showOnScreen(*window, {1200, 800}));
    if (!haveFieldData())
        FAIL() << "field data missing";
    openSavedProject(*window, fieldFiles(101, 103), QString::fromStdString(home) + "/line.morvl");
    const OpenSurvey before(*window);

    const QString file = oneTraceShot();
    const NewRun run = runNew(*window, {file});
    ASSERT_EQ(run.messages.size(), 1u) << "the reason, once";
    const MessageShown& shown = run.messages[0];
    EXPECT_EQ(shown.title, "Error occured");
    EXPECT_TRUE(shown.text.startsWith("Error while loading one or more traces.\n\n")) << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains("single geophone")) << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains("File > New")) << "the advice names the command";
    EXPECT_TRUE(shown.informativeText.contains("File: " + file)) << shown.informativeText.toStdString();
    EXPECT_TRUE(shown.informativeText.endsWith("the open survey is unchanged."));
    EXPECT_TRUE(run.rejectedDialogs.isEmpty()) << "no geometry or grid for a refused file";

    before.expectUnchanged(*window);
}

TEST_F(MainWindowTest, RunOnAOneReceiverSurveySaysWhyOnce)
{
    ASSERT_TRUE(showOnScreen(*window, {1200, 800}));
    const QString file = oneTraceShot();
    TomoDocument doc(window->logger);
    ASSERT_EQ(doc.loadSeismicFile(file.toStdString()), 0);
    doc.buildShotsFromHeaders();
    ASSERT_EQ(doc.goephonesStringSet.size(), 1u);
    ASSERT_EQ(doc.goephonesStringSet[0].size(), 1u);
    doc.ttArray[0].ttMisurati.at(0) = 0.05;  // picked
    window->tomoDoc = std::move(doc);
    window->currentShot = 0;
    window->setDocumentUiEnabled(true);
    window->enable_draw_travel_times();
    ASSERT_TRUE(window->ui->actionRun_tomography_inversion->isEnabled());
    Shown run;
    {
        ModalScript script(std::vector<ModalScript::Step>{});
        answerAsAUser(script, run, file);
        window->ui->actionRun_tomography_inversion->trigger();
    }
    EXPECT_EQ(run.geometryDialogs, 0);
    EXPECT_TRUE(run.others.isEmpty()) << run.others.join(", ").toStdString();
    int reasons = 0;
    for (const QString& text : run.warnings) {
        if (text.contains("single geophone")) {
            ++reasons;
            EXPECT_TRUE(text.contains("File > New")) << "the advice names the command";
        }
    }
    EXPECT_EQ(reasons, 1);
    EXPECT_EQ(window->tomoDoc.grid, nullptr);
    EXPECT_FALSE(window->inversionRunning);
}

}  // namespace
