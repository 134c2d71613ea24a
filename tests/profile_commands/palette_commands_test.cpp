// The palette commands through the real window: the "Palette" dialog with its
// files, the editor under the profile view and the range every palette shares.
#include "profile_window.h"

#include "common/modal_script.h"
#include "common/shown_window.h"
#include "ui_palettedialog.h"
#include "views/palettedialog.h"
#include "views/palettes/palette_file.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QInputDialog>
#include <QPushButton>
#include <QTest>
#include <cfloat>
#include <cmath>
#include <limits>

namespace {

// Exercises the palette commands through the real window: the modal dialog opened by
// actionPalette, its create, load and save buttons, the editor under the profile view, and
// set_vtk_palette_min_max. A ModalScript takes steps in the order modal windows open, including
// one opened while an earlier step runs, as the rename prompt does during create_palette->click().
// finished() then confirms that every step ran. The helpers build steps for the palette dialog,
// the rename prompt and range checks over every palette, and the tests compare the list, the
// editor and the view's own palette copy. Accepting the dialog truncates the range to whole
// numbers unless they would collapse it, and reversed or non-finite ranges are refused.
PaletteDialog* paletteDialog(QWidget* modal)
{
    auto* dialog = qobject_cast<PaletteDialog*>(modal);
    EXPECT_NE(dialog, nullptr) << "expected the palette dialog, got " << modal->windowTitle().toStdString();
    return dialog;
}

// Runs `inDialog` in the palette dialog, then OK (or Cancel).
ModalScript::Step inPaletteDialog(std::function<void(PaletteDialog*)> inDialog, bool accept = true)
{
    // The step captures by value, so it stays valid after inPaletteDialog returns.
    return [inDialog, accept](QWidget* modal) {
        PaletteDialog* dialog = paletteDialog(modal);
        if (!dialog)
            return;
        EXPECT_EQ(dialog->windowTitle(), "Palette Settings");
        inDialog(dialog);
        // accept or reject ends the dialog's event loop, and the command then goes on with the
        // result.
        accept ? dialog->accept() : dialog->reject();
    };
}

ModalScript::Step answerName(const QString& name)
{
    return [name](QWidget* modal) {
        auto* input = qobject_cast<QInputDialog*>(modal);
        // ASSERT makes the step return at once if a different modal window opened.
        ASSERT_NE(input, nullptr) << modal->windowTitle().toStdString();
        EXPECT_EQ(input->windowTitle(), "Rename Palette");
        input->setTextValue(name);
        input->accept();
    };
}

// With the default tolerance of 0, EXPECT_NEAR demands exact equality.
void expectEveryRange(const morvelian_MainWindows& window, double min, double max, double tolerance = 0.0)
{
    for (const ColorPalette& palette : window.palettes.palettes) {
        EXPECT_NEAR(palette.min_db, min, tolerance) << palette.name;
        EXPECT_NEAR(palette.max_db, max, tolerance) << palette.name;
    }
}

QString folderFor(const std::string& home, const char* name)
{
    const QString folder = QString::fromStdString(home) + "/" + name;
    // mkpath also succeeds when the folder already exists, so tests can reuse a name.
    QDir().mkpath(folder);
    return folder;
}

// The "Palette" command serves the profile tab: a profile is on show.
class PaletteDialogTest : public ProfileWindowTest {
protected:
    void SetUp() override
    {
        ProfileWindowTest::SetUp();
        // Clearing modified lets tests see whether a command sets it.
        if (window)
            window->tomoDoc.modified = false;
    }
};

TEST_F(PaletteDialogTest, AcceptedDialogGivesEveryPaletteTheWholeNumbersOfTheRange)
{
    window->palettes.setAllMin(12.7);
    window->palettes.setAllMax(345.9);
    int minimum = 0, maximum = 0;
    ModalScript script({inPaletteDialog([&](PaletteDialog* dialog) {
        minimum = dialog->getMinValue();
        maximum = dialog->getMaxValue();
    })});
    window->ui->actionPalette->trigger();
    ASSERT_TRUE(script.finished());
    EXPECT_EQ(minimum, 12);
    EXPECT_EQ(maximum, 345);
    ASSERT_EQ(window->palettes.palettes.size(), 9u);
    // The list gets 12 and 345, while the view keeps 12.7 and 345.9 exactly: accepting does not
    // push the truncated pair to the view.
    expectEveryRange(*window, 12.0, 345.0);
    EXPECT_NEAR(window->ui->vtk_widget->palette.min_db, 12.7, 1e-9);
    EXPECT_NEAR(window->ui->vtk_widget->palette.max_db, 345.9, 1e-9);
    EXPECT_TRUE(window->tomoDoc.modified);
}

// Whole numbers would collapse a range below one unit.
TEST_F(PaletteDialogTest, AcceptedDialogKeepsARangeThatWholeNumbersWouldCollapse)
{
    // The second range is finer than the editor's two decimals as well.
    for (const auto& [min, max] : {std::pair{0.01, 0.5}, std::pair{0.001, 0.004}}) {
        // Truncating 0.01..0.5 would give 0..0; the list and the view must keep both pairs
        // exactly, even 0.001..0.004.
        window->palettes.setAllMin(min);
        window->palettes.setAllMax(max);
        ModalScript script({inPaletteDialog([](PaletteDialog*) {})});
        window->ui->actionPalette->trigger();
        ASSERT_TRUE(script.finished());
        expectEveryRange(*window, min, max);
        EXPECT_EQ(window->ui->vtk_widget->palette.min_db, min);
        EXPECT_EQ(window->ui->vtk_widget->palette.max_db, max);
    }
}

TEST_F(PaletteDialogTest, CreateNewPaletteWithAnEmptyNameKeepsTheCopiedName)
{
    int entries = 0;
    ModalScript script({inPaletteDialog([&](PaletteDialog* dialog) {
                            // The click opens the rename prompt, which is answered with an empty
                            // name; the copy of the current RGB palette keeps that name and
                            // becomes the tenth entry.
                            dialog->ui->create_palette->click();
                            entries = dialog->ui->comboBox->count();
                            EXPECT_EQ(dialog->ui->comboBox->currentText(), "RGB");
                            EXPECT_TRUE(dialog->editor()->editable);
                        }),
                        answerName("")});
    window->ui->actionPalette->trigger();
    ASSERT_TRUE(script.finished());
    EXPECT_EQ(entries, 10);
    ASSERT_EQ(window->palettes.palettes.size(), 10u);
    // The copy is current at index 9 and editable, with all seven stops; the built-in it came from
    // stays read-only.
    EXPECT_EQ(window->palettes.curr_palette, 9u);
    const ColorPalette& created = window->palettes.palettes[9];
    EXPECT_EQ(created.name, "RGB");
    EXPECT_TRUE(created.is_editable);
    EXPECT_FALSE(window->palettes.palettes[0].is_editable);
    EXPECT_EQ(created.color_gradient.size(), 7u);
    EXPECT_TRUE(window->paletteWidget->editable);
    EXPECT_TRUE(window->ui->vtk_widget->palette.is_editable);
}

TEST_F(PaletteDialogTest, CancelledDialogChangesNothing)
{
    // Snapshots are taken by value before the dialog, so later comparisons see the old state.
    const PaletteList before = window->palettes;
    const ColorPalette shown = window->ui->vtk_widget->palette;
    ModalScript script({inPaletteDialog(
                            [](PaletteDialog* dialog) {
                                // Chooses a palette, creates a copy named "Mine" and moves the
                                // editor's maximum, all before a reject.
                                dialog->ui->comboBox->setCurrentIndex(5);
                                dialog->ui->create_palette->click();
                                dialog->editor()->maxField->setValue(20.0);
                            },
                            false),
                        answerName("Mine")});
    window->ui->actionPalette->trigger();
    ASSERT_TRUE(script.finished());
    ASSERT_EQ(window->palettes.palettes.size(), before.palettes.size());
    EXPECT_EQ(window->palettes.curr_palette, before.curr_palette);
    // For every palette, the name, range and editability must be as before.
    for (std::size_t i = 0; i < before.palettes.size(); ++i) {
        EXPECT_EQ(window->palettes.palettes[i].name, before.palettes[i].name);
        EXPECT_EQ(window->palettes.palettes[i].min_db, before.palettes[i].min_db);
        EXPECT_EQ(window->palettes.palettes[i].max_db, before.palettes[i].max_db);
        EXPECT_EQ(window->palettes.palettes[i].is_editable, before.palettes[i].is_editable);
    }
    EXPECT_EQ(window->ui->vtk_widget->palette.name, shown.name);
    EXPECT_EQ(window->ui->vtk_widget->palette.max_db, shown.max_db);
    EXPECT_FALSE(window->tomoDoc.modified);
}

TEST_F(PaletteDialogTest, ChoosingAPaletteMakesItCurrentForTheViewAndTheEditor)
{
    // Index 3 is the two-stop black-to-white palette, so the editor rebuilds with two handles.
    ModalScript script({inPaletteDialog([](PaletteDialog* dialog) { dialog->ui->comboBox->setCurrentIndex(3); })});
    window->ui->actionPalette->trigger();
    ASSERT_TRUE(script.finished());
    EXPECT_EQ(window->palettes.curr_palette, 3u);
    EXPECT_EQ(window->ui->vtk_widget->palette.name, "Black to White");
    EXPECT_EQ(window->paletteWidget->palette.name, "Black to White");
    EXPECT_EQ(window->paletteWidget->handles.size(), 2u);
}

TEST_F(PaletteDialogTest, LoadingStopsAtTheFirstFileThatCannotBeRead)
{
    const QString folder = folderFor(home, "palettes_in");
    ColorPalette first = builtInPalettes()[5];
    first.setName("First");
    first.is_editable = true;
    ColorPalette third = builtInPalettes()[6];
    third.setName("Third");
    // Writes valid first and third files around a truncated second one; the file chooser returns
    // them in this order.
    ASSERT_EQ(writePaletteFile(folder + "/first.xml", first), PaletteFileStatus::Done);
    ASSERT_EQ(writePaletteFile(folder + "/third.xml", third), PaletteFileStatus::Done);
    QFile broken(folder + "/second.xml");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<?xml version=\"1.0\"?>\n<cereal>\n\t<name>Second</name>\n\t<n_colors>");

    QString box;
    std::vector<QString> names;
    ModalScript script({inPaletteDialog([&](PaletteDialog* dialog) {
                            dialog->loadButton->click();
                            for (int i = 0; i < dialog->ui->comboBox->count(); ++i)
                                names.push_back(dialog->ui->comboBox->itemText(i));
                        }),
                        chooseFiles(folder, {"first.xml", "second.xml", "third.xml"}), readMessageBox(&box)});
    window->ui->actionPalette->trigger();
    ASSERT_TRUE(script.finished());
    EXPECT_EQ(box.trimmed(), "Error while loading palette.");
    // First loads, second fails, third is never tried: one new entry, 10 in all.
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names.back(), "First");
    ASSERT_EQ(window->palettes.palettes.size(), 10u);
    EXPECT_EQ(window->palettes.palettes[9].name, "First");
    EXPECT_TRUE(window->palettes.palettes[9].is_editable);
    EXPECT_EQ(window->palettes.curr_palette, 9u);
    // The three titles are the dialog, the file chooser and the single error box.
    EXPECT_EQ(script.seenTitles().size(), 3u);  // one box only
}

// A file the reader takes but the view could not colour with is refused.
TEST_F(PaletteDialogTest, LoadingRefusesPalettesTheViewCannotUse)
{
    const QString folder = folderFor(home, "palettes_bad");
    // Copies built-in palette 1, applies one change and writes it; true only if the writer reports
    // Done, so the refusal below comes from loading.
    const auto write = [&folder](const char* file, auto change) {
        ColorPalette palette = builtInPalettes()[1];
        change(palette);
        return writePaletteFile(folder + "/" + file, palette) == PaletteFileStatus::Done;
    };
    // The four changes are: no stops, min above max, an infinite max and a NaN colour component.
    ASSERT_TRUE(write("no_stops.xml", [](ColorPalette& p) { p.color_gradient.clear(); }));
    ASSERT_TRUE(write("reversed.xml", [](ColorPalette& p) { std::swap(p.min_db, p.max_db); }));
    ASSERT_TRUE(write("infinite.xml", [](ColorPalette& p) { p.max_db = std::numeric_limits<double>::infinity(); }));
    ASSERT_TRUE(write("nan_colour.xml", [](ColorPalette& p) { p.color_gradient[0].mg = std::nan(""); }));
    const QStringList files = {"no_stops.xml", "reversed.xml", "infinite.xml", "nan_colour.xml"};
    // Four load clicks; each opens one chooser and then one error box, which is why the steps
    // below interleave them per file.
    std::vector<ModalScript::Step> steps = {inPaletteDialog([&files](PaletteDialog* dialog) {
        for (int i = 0; i < files.size(); ++i)
            dialog->loadButton->click();
        EXPECT_EQ(dialog->ui->comboBox->count(), 9);
    })};
    // The vector is sized before steps take pointers to its elements and never grows afterwards,
    // so those pointers stay valid.
    std::vector<QString> boxes(std::size_t(files.size()));
    for (int i = 0; i < files.size(); ++i) {
        steps.push_back(chooseFiles(folder, {files[i]}));
        steps.push_back(readMessageBox(&boxes[std::size_t(i)]));
    }
    ModalScript script(steps);
    window->ui->actionPalette->trigger();
    ASSERT_TRUE(script.finished());
    for (int i = 0; i < files.size(); ++i)
        EXPECT_EQ(boxes[std::size_t(i)].trimmed(), "Error while loading palette.") << files[i].toStdString();
    EXPECT_EQ(window->palettes.palettes.size(), 9u);
}

TEST_F(PaletteDialogTest, SavingAppendsXmlUnlessTheNameEndsInXmlOfAnyCase)
{
    const QString folder = folderFor(home, "palettes_out");
    ModalScript script({inPaletteDialog([](PaletteDialog* dialog) {
                            // Palette 2 is saved three times; "X.XML" is kept because the
                            // extension check ignores case, while "Z" gains ".xml".
                            dialog->ui->comboBox->setCurrentIndex(2);
                            dialog->saveButton->click();
                            dialog->saveButton->click();
                            dialog->saveButton->click();
                        }),
                        chooseFile(folder + "/X.XML"), chooseFile(folder + "/Y.xml"), chooseFile(folder + "/Z")});
    window->ui->actionPalette->trigger();
    ASSERT_TRUE(script.finished());
    EXPECT_TRUE(QFile::exists(folder + "/X.XML"));
    EXPECT_FALSE(QFile::exists(folder + "/X.XML.xml"));
    EXPECT_TRUE(QFile::exists(folder + "/Y.xml"));
    EXPECT_FALSE(QFile::exists(folder + "/Y.xml.xml"));
    EXPECT_TRUE(QFile::exists(folder + "/Z.xml"));
    ColorPalette read;
    ASSERT_EQ(readPaletteFile(folder + "/X.XML", read), PaletteFileStatus::Done);
    // Reading the file back gives palette 2's name and its five stops.
    EXPECT_EQ(read.name, "Vulcanic magma");
    EXPECT_EQ(read.color_gradient.size(), 5u);
}

TEST_F(MainWindowTest, PaletteRangeFromTheModelReachesListEditorAndView)
{
    // The plateau model gives 500..2500 to every palette, to the editor's fields and to the view.
    buildSyntheticProfile(*window, true, plateauVelocity);
    expectEveryRange(*window, 500.0, 2500.0, 1e-9);
    EXPECT_DOUBLE_EQ(window->paletteWidget->minField->value(), 500.0);
    EXPECT_DOUBLE_EQ(window->paletteWidget->maxField->value(), 2500.0);
    EXPECT_NEAR(window->ui->vtk_widget->palette.min_db, 500.0, 1e-9);
    EXPECT_NEAR(window->ui->vtk_widget->palette.max_db, 2500.0, 1e-9);
}

// The middle of the plateau shows exactly 1000 m/s: in RGB over 500..2500 a
// third of the way from blue to cyan; over 500..1500 the green stop.
TEST_F(MainWindowTest, MovingTheEditorsMaximumRecoloursTheViewAndEveryPalette)
{
    buildSyntheticProfile(*window, true, plateauVelocity);
    vtkViewer* view = window->ui->vtk_widget;
    const auto centre = [view] {
        // Renders off screen at 800 by 500 and samples the centre pixel; each channel may differ
        // by 3 levels.
        const QImage image = view->renderToImage(800, 500);
        return image.pixelColor(400, 250);
    };
    const QColor before = centre();
    // 1000 lies a quarter of the way through 500..2500, and green 85 is a third of 255.
    EXPECT_NEAR(before.red(), 0, 3);
    EXPECT_NEAR(before.green(), 85, 3);
    EXPECT_NEAR(before.blue(), 255, 3);

    // Only the editor's field changes, yet the list, the view's palette and the rendered colour
    // all follow.
    window->paletteWidget->maxField->setValue(1500.0);
    expectEveryRange(*window, 500.0, 1500.0, 1e-9);
    EXPECT_EQ(view->palette.max_db, 1500.0);
    const QColor after = centre();
    // Over 500..1500, 1000 is halfway, the pure green stop.
    EXPECT_NEAR(after.red(), 0, 3);
    EXPECT_NEAR(after.green(), 255, 3);
    EXPECT_NEAR(after.blue(), 0, 3);
}

// A layer range finer than the editor's two decimals reaches the view whole.
TEST_F(MainWindowTest, ANarrowLayerRangeReachesTheViewExactly)
{
    buildSyntheticProfile(*window, true, plateauVelocity);
    // 0.001..0.004 is finer than the fields' two decimals; the editor's palette, the list and the
    // view must still hold it exactly.
    window->set_vtk_palette_min_max(0.001, 0.004);
    expectEveryRange(*window, 0.001, 0.004, 0.0);
    EXPECT_EQ(window->paletteWidget->palette.min_db, 0.001);
    EXPECT_EQ(window->paletteWidget->palette.max_db, 0.004);
    EXPECT_EQ(window->ui->vtk_widget->palette.min_db, 0.001);
    EXPECT_EQ(window->ui->vtk_widget->palette.max_db, 0.004);
}

// A layer never computed hands over (largest float, minus it); a model
// without drawn cells has no range: the palettes keep theirs.
TEST_F(MainWindowTest, AReversedOrNonFiniteRangeKeepsTheCurrentOne)
{
    buildSyntheticProfile(*window, true, plateauVelocity);
    // The three rejected pairs are: reversed largest floats, a NaN minimum and an infinite
    // maximum.
    for (const auto& [min, max] : {std::pair{double(FLT_MAX), -double(FLT_MAX)},
                                   std::pair{std::nan(""), 10.0},
                                   std::pair{0.0, std::numeric_limits<double>::infinity()}}) {
        window->set_vtk_palette_min_max(min, max);
        expectEveryRange(*window, 500.0, 2500.0, 1e-9);
        EXPECT_EQ(window->ui->vtk_widget->palette.min_db, 500.0);
        // 250000 is the 2500 maximum in hundredths, so the handles were not rescaled.
        EXPECT_EQ(window->paletteWidget->handles.back()->maximum(), 250000);
    }
    // With no drawn cells the model gives no range, and the update leaves 500..2500 in place.
    for (auto& cell : window->tomoDoc.grid->cells)
        cell.to_be_draw = false;
    window->update_palette_min_max_from_model();
    expectEveryRange(*window, 500.0, 2500.0, 1e-9);
    EXPECT_DOUBLE_EQ(window->paletteWidget->maxField->value(), 2500.0);
}

}  // namespace

namespace {

// Counts the resizes of one widget.
struct ResizeCount : QObject {
    int resizes = 0;
    // Returning false lets every event still reach the view; only resizes are counted.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            ++resizes;
        return false;
    }
};

}  // namespace

// Every resize of the profile view draws a frame at once: a new range in the
// editor leaves the view's size alone (the editor used to be built anew,
// laid out without its handles first, and the view resized twice).
TEST_F(MainWindowTest, ANewRangeLeavesTheProfileViewItsSize)
{
    ASSERT_TRUE(showOnScreen(*window, {1100, 800}));
    buildSyntheticProfile(*window, true, plateauVelocity);
    vtkViewer* view = window->ui->vtk_widget;
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible() && window->paletteWidget->isVisible(); }));
    // Flushes pending layout, so the sizes measured next are settled.
    QApplication::processEvents();
    const QSize size = view->size();
    const int editorHeight = window->paletteWidget->height();

    ResizeCount count;
    // The filter is installed only around the two range changes, so resizes from showing the
    // window are not counted.
    view->installEventFilter(&count);
    window->set_vtk_palette_min_max(600.0, 2000.0);
    QApplication::processEvents();
    window->set_vtk_palette_min_max(700.0, 1800.0);
    QApplication::processEvents();
    view->removeEventFilter(&count);

    EXPECT_EQ(count.resizes, 0);
    EXPECT_EQ(view->size(), size);
    EXPECT_EQ(window->paletteWidget->height(), editorHeight);
    EXPECT_DOUBLE_EQ(window->paletteWidget->minField->value(), 700.0);
    EXPECT_DOUBLE_EQ(window->paletteWidget->maxField->value(), 1800.0);
    // The editor has one handle per stop of its palette after the changes.
    EXPECT_EQ(window->paletteWidget->handles.size(), window->paletteWidget->palette.color_gradient.size());
}
