// The export options dialog: which pictures can be chosen and what OK reports.
#include "common/modal_script.h"

#include "export/selectexport.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Looks a box up by its object name; findChild returns null for a name the form lacks, so each
// name the cases pass must match an object in the dialog.
QCheckBox* box(selectExport& dialog, const char* name)
{
    return dialog.findChild<QCheckBox*>(name);
}

// Clicks OK in the box named buttonBox; the flags the cases check are only expected to change once
// this has run.
void pressOk(selectExport& dialog)
{
    dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
}

// Draws the background button's icon at 50 x 50 and samples its centre pixel (25, 25), the colour
// the swatch shows.
QColor swatchColour(selectExport& dialog)
{
    const QIcon icon = dialog.findChild<QToolButton*>("botton_background")->icon();
    return icon.pixmap(50, 50).toImage().pixelColor(25, 25);
}

// Chooses `colour` in the colour dialog, or cancels it when it is invalid.
void answerColourDialog(selectExport& dialog, QColor colour)
{
    // The script is set up before the click below that opens the colour dialog; its one step
    // checks the title and the alpha option, then answers.
    ModalScript script({[colour](QWidget* modal) {
        auto* colours = qobject_cast<QColorDialog*>(modal);
        ASSERT_NE(colours, nullptr);
        EXPECT_EQ(colours->windowTitle(), "Select background color");
        EXPECT_TRUE(colours->testOption(QColorDialog::ShowAlphaChannel));
        // The current colour is moved to red before rejecting, so the Cancel case can tell the
        // kept colour from the one the dialog held when it closed.
        if (!colour.isValid()) {
            colours->setCurrentColor(Qt::red);
            colours->reject();
            return;
        }
        colours->setCurrentColor(colour);
        colours->accept();
    }});
    dialog.findChild<QToolButton*>("botton_background")->click();
    EXPECT_TRUE(script.finished());
}

// One case: a name for SCOPED_TRACE, the actions taken on a fresh dialog, then the checks run on
// that same dialog.
struct DialogCase {
    const char* name;
    std::function<void(selectExport&)> act;
    std::function<void(selectExport&)> check;
};

TEST(ExportDialog, ChoicesAsTheUserMakesThem)
{
    const DialogCase cases[] = {
        {"a picture offered with false cannot be checked and stays false",
         [](selectExport& d) {
             d.setExportProfGradient(false);
             // A disabled button ignores click(), so the box stays unchecked and OK leaves the
             // flag false.
             box(d, "checkProfGradient")->click();
             pressOk(d);
         },
         [](selectExport& d) {
             EXPECT_FALSE(box(d, "checkProfGradient")->isEnabled());
             EXPECT_FALSE(box(d, "checkProfGradient")->isChecked());
             EXPECT_FALSE(d.exportProfGradient);
         }},
        {"unchecking an offered picture clears its flag at OK",
         [](selectExport& d) {
             d.setExportTT(true);
             // setExportTT(true) offers the picture checked, so one click unchecks it.
             box(d, "checkTT")->click();
             pressOk(d);
         },
         [](selectExport& d) { EXPECT_FALSE(d.exportTT); }},
        {"checking it again sets the flag",
         [](selectExport& d) {
             d.setExportProfVelocityRays(true);
             box(d, "checkProfRays")->click();
             // The second click returns the box to checked; the flag comes out true only if OK
             // reads the box's final state.
             box(d, "checkProfRays")->click();
             pressOk(d);
         },
         [](selectExport& d) { EXPECT_TRUE(d.exportProfVelocityRays); }},
        {"filled isolines follow their own box",
         [](selectExport& d) {
             d.setExportProfIsolines(true);
             d.setExportProfIsolinesFilled(true);
             // Only the plain isolines box is clicked, so the filled flag set before stays true;
             // the expected label keeps the trailing space the form has.
             box(d, "checkProfIsolines")->click();
             pressOk(d);
         },
         [](selectExport& d) {
             EXPECT_FALSE(d.exportProfIsolines);
             EXPECT_TRUE(d.exportProfIsolinesFilled);
             EXPECT_EQ(box(d, "checkProfIsolinesFilled")->text(), "Profile with filled isolines ");
         }},
        {"a colour with alpha is kept, with its swatch",
         [](selectExport& d) { answerColourDialog(d, QColor(10, 120, 200, 128)); },
         [](selectExport& d) {
             EXPECT_EQ(d.backgroundColor, QColor(10, 120, 200, 128));
             // The swatch is premultiplied: a level may round off.
             const QColor swatch = swatchColour(d);
             EXPECT_EQ(swatch.alpha(), 128);
             EXPECT_NEAR(swatch.red(), 10, 1);
             EXPECT_NEAR(swatch.green(), 120, 1);
             EXPECT_NEAR(swatch.blue(), 200, 1);
         }},
        {"Cancel in the colour dialog keeps colour and swatch",
         [](selectExport& d) { answerColourDialog(d, QColor()); },
         [](selectExport& d) {
             // 235, 235, 235 is the colour the dialog was built with, so neither the member nor
             // the swatch moved.
             EXPECT_EQ(d.backgroundColor, QColor(235, 235, 235));
             EXPECT_EQ(swatchColour(d), QColor(235, 235, 235));
         }},
        {"an unknown label density keeps the radio choice, which OK reports",
         [](selectExport& d) {
             d.setNumberOfLabels(2);
             // 2 checks the radio named more; 5 matches no radio and changes nothing, so OK still
             // reports 2.
             d.setNumberOfLabels(5);
             pressOk(d);
         },
         [](selectExport& d) {
             EXPECT_TRUE(d.findChild<QRadioButton*>("more")->isChecked());
             EXPECT_EQ(d.numberOfLabels, 2);
         }},
        {"the option boxes and the font scale reach the members",
         [](selectExport& d) {
             d.setExportHorizontalColorBar(true);
             // Each click flips its box: the bar set true by the setter ends false, the
             // equidistant box ends true and the engine box ends false.
             d.findChild<QCheckBox*>("horizontalBarCB")->click();
             d.findChild<QCheckBox*>("equidistantCB")->click();
             d.findChild<QCheckBox*>("newRenderEngine")->click();
             d.setFontScaleFactor(1.5);
             pressOk(d);
         },
         [](selectExport& d) {
             EXPECT_FALSE(d.exportHorizontalColorBar);
             EXPECT_TRUE(d.exportEquidistantLabels);
             EXPECT_FALSE(d.usesNewEngine);
             EXPECT_DOUBLE_EQ(d.fontScaleFactor, 1.5);
         }},
    };
    // Each case builds its own dialog, so no choice carries over from one case to the next.
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        selectExport dialog(QColor(235, 235, 235));
        c.act(dialog);
        c.check(dialog);
    }
}

TEST(ExportDialog, StartsWithEveryPictureUnavailableAndTheDefaultName)
{
    selectExport dialog(QColor(235, 235, 235));
    EXPECT_EQ(dialog.windowTitle(), "Export Images");
    EXPECT_EQ(dialog.getBasename(), "Figure");
    int pictures = 0;
    for (QCheckBox* check : dialog.findChildren<QCheckBox*>()) {
        // Only boxes named from "check" are pictures; option boxes such as horizontalBarCB are
        // skipped.
        if (!check->objectName().startsWith("check"))
            continue;
        ++pictures;
        EXPECT_FALSE(check->isEnabled()) << check->objectName().toStdString();
        EXPECT_FALSE(check->isCheckable()) << check->objectName().toStdString();
    }
    // Twelve picture boxes, each disabled and not checkable until a setter offers it.
    EXPECT_EQ(pictures, 12);
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("normal")->isChecked());
    // Report mode changes the title and hides the basename editor.
    dialog.setReportMode();
    EXPECT_EQ(dialog.windowTitle(), "Set images to be included in the document");
    EXPECT_TRUE(dialog.findChild<QTextEdit*>("basename")->isHidden());
}

} // namespace
