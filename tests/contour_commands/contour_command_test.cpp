// "Show Contour Lines" through the real main window: the dialog answered as
// a user would, then the show type, the palette range, the contour filter,
// the checked actions and the log lines the command leaves.
#include "common/mainwindow_fixture.h"
#include "common/modal_script.h"
#include "views_profile/profile_fixture.h"

#include "ui_contourlines_dialog.h"
#include "ui_morvelian_mainwindows.h"

#include "views/contourlines_dialog.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <functional>
#include <vtkContourFilter.h>
#include <vtkDoubleArray.h>

namespace {

// Twelve rows of thirty cells. SetUp gives each row one velocity, so the profile's range is 550 to
// 1650 m/s, and every contour value checked below is derived from those two ends.
constexpr unsigned kRows = 12, kCols = 30;

// Answers the contour dialog: `choose` sets it up, then OK or Cancel.
ModalScript::Step answerContours(std::function<void(contourlines_dialog&)> choose, bool accept = true)
{
    // The step captures `choose` and `accept` by value, so it stays valid after answerContours
    // returns and runs only when ModalScript meets the modal window.
    return [choose, accept](QWidget* modal) {
        // A failed cast means some other modal came up first; the assertion then ends this step
        // and prints that window's title.
        auto* dialog = qobject_cast<contourlines_dialog*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
        // A null `choose` leaves the dialog as it opened, which the "accepted with nothing ticked"
        // case relies on.
        if (choose)
            choose(*dialog);
        // OK is clicked through the button box as a user would, so the dialog's own acceptance
        // path runs; Cancel goes through reject() directly.
        if (accept)
            dialog->ui->buttonBox->button(QDialogButtonBox::Ok)->click();
        else
            dialog->reject();
    };
}

// Reads the isovalues held by the view's contour filter, in index order. With no filter the loop
// condition fails at once and the result is empty.
std::vector<double> filterValues(const vtkViewer& view)
{
    std::vector<double> values;
    for (int i = 0; view.contourFilter && i < view.contourFilter->GetNumberOfContours(); ++i)
        values.push_back(view.contourFilter->GetValue(i));
    return values;
}

// The lines of the log written after `from` bytes, without time stamps.
std::vector<std::string> logLinesAfter(const std::string& log, std::size_t from)
{
    // Example with `from` at "[t] Creating contours\nnext\n": the first pass gives "Creating
    // contours" and the second gives "next". The trailing newline then sets `at` to log.size(), so
    // no empty last line is added.
    std::vector<std::string> lines;
    std::size_t at = from;
    while (at < log.size()) {
        const std::size_t end = log.find('\n', at);
        std::string line = log.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // Only the first "] " counts; a line without one, or an empty line, is kept whole.
        const std::size_t stamp = line.find("] ");
        lines.push_back(stamp == std::string::npos ? line : line.substr(stamp + 2));
        // A last line with no newline is taken up to the end of the log and ends the loop.
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return lines;
}

// Fixture with a document whose grid, densities and attenuation are set, so the contour command
// has values to draw over every layer the cases choose.
class ContourCommand : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // When the base fixture skipped the test there is no usable window, so no document is
        // built.
        if (IsSkipped())
            return;
        TomoDocument& doc = window->tomoDoc;
        std::vector<double> velocity;
        // Velocity depends only on the row: r = 0 gives 550, r = 11 gives 1650, and each row is
        // 100 above the last.
        for (unsigned r = 0; r < kRows; ++r)
            for (unsigned c = 0; c < kCols; ++c)
                velocity.push_back(500.0 + 100.0 * (r + 0.5));
        doc.grid.reset(flatGrid(kRows, kCols, velocity));
        // The attenuation values in the attenuation case (0.55 to 1.65) are derived from these
        // velocities, so the two vectors are kept equal.
        doc.info_density = velocity;
        doc.has_attenuation = true;
        doc.Q_freq = 40.0;
        doc.has_tomographic_info = true;
        window->setDocumentUiEnabled(true);
        view().setTomoDocument(&doc);
        view().updateAllLayers();
        // Show type 5 is the starting state; the cases set their own type again before each
        // trigger.
        view().showProfile(5);
    }

    vtkViewer& view() { return *window->ui->vtk_widget; }

    // Triggers the command with the answers; the log lines it wrote.
    std::vector<std::string> trigger(std::vector<ModalScript::Step> steps)
    {
        // The log's length before the command marks where its own lines begin, so lines from SetUp
        // or from earlier cases are left out.
        const std::size_t before = readFile(window->logFilePath).size();
        // The script is built before the trigger so it is ready to answer the dialog the action
        // opens modally.
        ModalScript script(std::move(steps));
        window->ui->actionShow_Contour_Lines->trigger();
        // Every step must have run; otherwise the dialog never appeared or another modal took its
        // place.
        EXPECT_TRUE(script.finished());
        return logLinesAfter(readFile(window->logFilePath), before);
    }

    // The command has to update two palettes, the window's current one and the view's own. Both
    // must span exactly the range of the layer now shown.
    void expectPaletteOver(ProfileLayer layer, const char* what)
    {
        const auto [low, high] = view().layerRange(layer);
        EXPECT_EQ(window->palettes.currentPalette().min_db, low) << what;
        EXPECT_EQ(window->palettes.currentPalette().max_db, high) << what;
        EXPECT_EQ(view().palette.min_db, low) << what;
        EXPECT_EQ(view().palette.max_db, high) << what;
    }
};

// Builds the block the command is expected to log for an accepted dialog: the spacing count or
// "false", the four flags, then "Creating contours", in that order.
std::vector<std::string> choiceLines(const std::string& equally, bool custom, bool gradient, bool laplacian,
                                     bool filled)
{
    auto yes = [](bool b) { return std::string(b ? "true" : "false"); };
    return {"Equally Spaced Contours: " + equally, "Customized Contours: " + yes(custom),
            "Contours on Vertical Gradient: " + yes(gradient), "Contours on Laplacian Gradient: " + yes(laplacian),
            "Filled Contours: " + yes(filled), "Creating contours"};
}

// Each case starts from the same window state and answers the dialog once. It then checks the show
// type, the palettes, the filter's isovalues, the two gradient actions, the rays action, the tab
// and the logged choices.
TEST_F(ContourCommand, AnswersGiveTheirShowTypePaletteRangeActionsAndLog)
{
    const std::string start = "morvelian_MainWindows::on_actionShow_Contour_Lines_triggered";
    // With 10 over 550 to 1650 the step is 110 and the filter holds 11 values, both ends included.
    // With 2 the step is 550, giving 550, 1100 and 1650.
    auto tickEqual = [](int count) {
        return [count](contourlines_dialog& d) {
            d.ui->equallySpacedCB->click();
            d.ui->spinBox->setValue(count);
        };
    };
    // shownBefore and shownAfter are view show types; paletteLayer names the layer whose range
    // both palettes must take afterwards.
    struct Case {
        const char* what;
        int shownBefore;
        ModalScript::Step answer;
        int shownAfter;
        ProfileLayer paletteLayer;
        std::vector<double> values;  // of the contour filter; empty: left as it was
        bool gradientChecked, laplacianChecked;
        std::vector<std::string> log;
    } cases[] = {
        {"first use, 10 equally spaced values", 5, answerContours(tickEqual(10)), 2, ProfileLayer::Velocity,
         {550, 660, 770, 880, 990, 1100, 1210, 1320, 1430, 1540, 1650}, false, false,
         choiceLines("10", false, false, false, false)},
        {"accepted with nothing ticked", 5, answerContours(nullptr), 5, ProfileLayer::Velocity, {}, false, false, {}},
        {"custom values on the vertical gradient", 5,
         answerContours([](contourlines_dialog& d) {
             // Vertical-gradient contours are expected to switch the view to type 8 and check the
             // Vertical Gradient action, with the custom values in the filter as given.
             d.ui->gradientContours->click();
             d.ui->customizedCB->click();
             d.valueBoxes.front()->setValue(700.0);
             d.add_value(1234.5);
         }),
         8, ProfileLayer::VerticalGradient, {700, 1234.5}, true, false, choiceLines("false", true, true, false, false)},
        {"both kinds on the Laplacian", 5,
         answerContours([](contourlines_dialog& d) {
             // Both kinds together: the filter is expected to hold the custom 1000 among the
             // equally spaced values, in ascending order.
             d.ui->laplacianGradientContours->click();
             d.ui->customizedCB->click();
             d.valueBoxes.front()->setValue(1000.0);
             d.ui->equallySpacedCB->click();
             d.ui->spinBox->setValue(3);
         }),
         14, ProfileLayer::Laplacian, {550, 1000, 1100, 1650}, false, true,
         choiceLines("3", true, false, true, false)},
        {"filled bands", 5,
         answerContours([](contourlines_dialog& d) {
             // Filled bands on the profile are expected to switch the view to type 3 over the
             // velocity layer.
             d.ui->profileContours->click();
             d.ui->filledContours->click();
             d.ui->equallySpacedCB->click();
             d.ui->spinBox->setValue(2);
         }),
         3, ProfileLayer::Velocity, {550, 1100, 1650}, false, false, choiceLines("2", false, false, false, true)},
        // The attenuation's isolines are computed on the attenuation values
        // (v x 0.05 / 50 here: 0.55 ... 1.65).
        {"contours while the attenuation is shown", 19, answerContours(tickEqual(2)), 20,
         ProfileLayer::Attenuation, {0.55, 1.1, 1.65}, false, false, choiceLines("2", false, false, false, false)},
        {"contours while the Q factor is shown", 22, answerContours(tickEqual(1)), 23, ProfileLayer::QFactor,
         {}, false, false, choiceLines("1", false, false, false, false)},
        // Gradient contours chosen over the attenuation follow the velocity
        // isolines that type 8 draws.
        {"gradient contours chosen over the attenuation", 19,
         answerContours([](contourlines_dialog& d) {
             d.ui->gradientContours->click();
             d.ui->equallySpacedCB->click();
             d.ui->spinBox->setValue(2);
         }),
         8, ProfileLayer::VerticalGradient, {550, 1100, 1650}, true, false,
         choiceLines("2", false, true, false, false)},
    };
    // The window's contour settings, checked actions, tab and filter are reset here, because the
    // command reads them and a case would otherwise inherit the previous case's choices.
    for (const Case& c : cases) {
        window->contourValueCount = 0;
        window->contoursEquallySpaced = window->contoursCustomized = false;
        window->contourIsovalues.clear();
        window->contoursOnProfile = window->contoursOnVerticalGradient = window->contoursOnLaplacian = false;
        window->contoursFilled = false;
        window->ui->actionVertical_Gradient->setChecked(false);
        window->ui->actionLaplacian_Gradient->setChecked(false);
        window->ui->actionShow_rays->setChecked(true);
        window->ui->tabWidget->setCurrentIndex(0);
        // Nulling the filter means a case that draws nothing cannot pass on a filter left by the
        // case before.
        view().contourFilter = nullptr;
        view().showProfile(c.shownBefore);

        const std::vector<std::string> log = trigger({c.answer});
        EXPECT_EQ(view().showType, c.shownAfter) << c.what;
        expectPaletteOver(c.paletteLayer, c.what);
        // An empty `values` skips the filter check, as in the Q factor case and the case with
        // nothing ticked.
        if (!c.values.empty()) {
            const std::vector<double> values = filterValues(view());
            ASSERT_EQ(values.size(), c.values.size()) << c.what;
            for (std::size_t i = 0; i < values.size(); ++i)
                EXPECT_NEAR(values[i], c.values[i], 1e-9) << c.what << " value " << i;
        }
        EXPECT_EQ(window->ui->actionVertical_Gradient->isChecked(), c.gradientChecked) << c.what;
        EXPECT_EQ(window->ui->actionLaplacian_Gradient->isChecked(), c.laplacianChecked) << c.what;
        // Every case, even one that draws nothing, expects the rays action unchecked and the tab
        // at index 2.
        EXPECT_FALSE(window->ui->actionShow_rays->isChecked()) << c.what;
        EXPECT_EQ(window->ui->tabWidget->currentIndex(), 2) << c.what;
        ASSERT_FALSE(log.empty()) << c.what;
        // The command's first new log line names its handler, which also shows the captured lines
        // start at this trigger.
        EXPECT_EQ(log.front(), start) << c.what;
        std::vector<std::string> choices;
        // rfind at position 0 is a starts-with test. Only the choice block's lines pass, so other
        // lines the command logs do not affect the comparison.
        for (const std::string& line : log)
            if (line.rfind("Equally", 0) == 0 || line.rfind("Customized", 0) == 0 ||
                line.rfind("Contours on", 0) == 0 || line.rfind("Filled", 0) == 0 || line == "Creating contours")
                choices.push_back(line);
        EXPECT_EQ(choices, c.log) << c.what;
    }
}

// Cancel leaves the profile as it was: the contours drawn stay, over their
// layer, with its palette, the rays' command and the tab.
TEST_F(ContourCommand, CancelKeepsTheContoursShown)
{
    // Each case draws contours, notes the filter, its values and the palette range, and sets the
    // rays action and the tab. It then cancels a second dialog and expects all of these unchanged.
    struct Case {
        const char* what;
        ModalScript::Step draw;
        int drawn;
    } cases[] = {
        {"velocity isolines", answerContours([](contourlines_dialog& d) {
             d.ui->equallySpacedCB->click();
             d.ui->spinBox->setValue(4);
         }),
         2},
        {"vertical gradient's isolines", answerContours([](contourlines_dialog& d) {
             d.ui->gradientContours->click();
             d.ui->equallySpacedCB->click();
             d.ui->spinBox->setValue(3);
         }),
         8},
    };
    for (const Case& c : cases) {
        // The flags are cleared so the first dialog opens from the same settings in both cases.
        window->contoursOnProfile = window->contoursOnVerticalGradient = window->contoursOnLaplacian = false;
        window->contoursEquallySpaced = false;
        view().showProfile(5);
        trigger({c.draw});
        ASSERT_EQ(view().showType, c.drawn) << c.what;
        vtkContourFilter* drawn = view().contourFilter;
        ASSERT_NE(drawn, nullptr) << c.what;
        const std::vector<double> values = filterValues(view());
        const double low = view().palette.min_db, high = view().palette.max_db;
        window->ui->actionShow_rays->setChecked(true);
        window->ui->tabWidget->setCurrentIndex(2);

        // Equally spaced is unticked before Cancel, to show that changes made in a cancelled
        // dialog are not written back.
        trigger({answerContours([](contourlines_dialog& d) { d.ui->equallySpacedCB->click(); }, false)});
        EXPECT_EQ(view().showType, c.drawn) << c.what;
        // The same filter object must still be in the view, not only the same values.
        EXPECT_EQ(view().contourFilter, drawn) << c.what;
        EXPECT_EQ(filterValues(view()), values) << c.what;
        EXPECT_EQ(view().palette.min_db, low) << c.what;
        EXPECT_EQ(view().palette.max_db, high) << c.what;
        EXPECT_TRUE(window->ui->actionShow_rays->isChecked()) << c.what;
        EXPECT_EQ(window->ui->tabWidget->currentIndex(), 2) << c.what;
        // Still true from the first, accepted dialog, though the cancelled one unticked it.
        EXPECT_TRUE(window->contoursEquallySpaced) << c.what;
    }
}

// The first dialog reads its presets and is cancelled. The second is accepted with a custom value
// and label settings. The third only reads what it reopened with.
TEST_F(ContourCommand, FirstUseOpensOnTheProfileAndCancelKeepsTheSettings)
{
    bool profile = false;
    std::vector<double> boxes;
    int count = 0;
    trigger({answerContours(
        [&](contourlines_dialog& d) {
            // Read before any click, so these are the dialog's first-use presets.
            profile = d.isOnProfile();
            for (const QDoubleSpinBox* box : d.valueBoxes)
                boxes.push_back(box->value());
            count = d.getNumberOfValues();
            d.ui->equallySpacedCB->click();
            d.ui->gradientContours->click();
        },
        false)});
    EXPECT_TRUE(profile);
    EXPECT_EQ(boxes, (std::vector<double>{1100.0}));  // the middle of 550 ... 1650
    EXPECT_EQ(count, 1);
    // The clicks made before Cancel left no trace in the window's settings.
    EXPECT_FALSE(window->contoursEquallySpaced);
    EXPECT_FALSE(window->contoursOnVerticalGradient);
    EXPECT_TRUE(window->contoursOnProfile);  // the preset of the first use

    // Accepted choices come back into the next dialog.
    trigger({answerContours([](contourlines_dialog& d) {
        d.ui->customizedCB->click();
        d.valueBoxes.front()->setValue(900.0);
        d.ui->every_N_contour_lines_spinBox->setValue(3);
        d.ui->fontSize->setValue(15);
    })});
    // Accepting stores the custom values in the window and passes the label size and the every-N
    // setting on to the view.
    EXPECT_EQ(window->contourIsovalues, (std::set<double>{900.0}));
    EXPECT_EQ(window->contoursLabelSize, 15);
    EXPECT_EQ(view().contourLabelFontSize, 15);
    EXPECT_EQ(view().labelEveryNLines, 3);
    // VTK colours run from 0 to 1, so the dark grey's red channel is divided by 255.
    EXPECT_NEAR(view().contourColor[0], QColor(Qt::darkGray).red() / 255.0, 1e-12);
    std::vector<double> reopened;
    trigger({answerContours(
        [&](contourlines_dialog& d) {
            EXPECT_TRUE(d.isCustomized());
            for (const QDoubleSpinBox* box : d.valueBoxes)
                reopened.push_back(box->value());
        },
        false)});
    // The cancelled third dialog still showed 900, the value the window stored from the accepted
    // one.
    EXPECT_EQ(reopened, (std::vector<double>{900.0}));
}

} // namespace
