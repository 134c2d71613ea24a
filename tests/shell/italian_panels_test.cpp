// Italian chosen in Settings reaches the panels the main window does not
// build from its form: the palette editor and the profile's title, at once
// and back again.
#include "common/settings_language.h"

#include "platform/splines.h"
#include "tomography/tomogrid.h"
#include "views/colorpalettewidget.h"
#include "views/profile_show_types.h"
#include "views/vtkviewer.h"

#include <QGroupBox>
#include <vtkTextActor.h>

namespace {

QString shownTitle(const vtkViewer& view)
{
    return view.titleActor ? QString::fromUtf8(view.titleActor->GetInput()) : QString();
}

TEST_F(MainWindowTest, ItalianReachesThePaletteEditorAndTheProfileTitle)
{
    // The ground line is a linear spline through two points, (0, 50) and (60, 45). The grid below
    // is built on it.
    Splines::LinearSpline ground;
    ground.build(std::vector<double>{0.0, 60.0}, std::vector<double>{50.0, 45.0});
    TomoDocument& doc = window->tomoDoc;
    // The grid gets 48 equal values, which is the product of its first two arguments, 4 × 12.
    doc.grid.reset(new TomoGrid(4, 12, 3, 5.0, std::vector<double>(48, 1.0 / 800.0), ground));
    doc.title = "Line 7";
    vtkViewer* view = window->ui->vtk_widget;
    // The velocity layer and the palette range must exist before showProfile(5) can draw a titled
    // profile.
    view->buildVelocityLayer();
    window->update_palette_min_max_from_model();
    view->showProfile(5);
    const QString english = "Line 7 - Tomographic Profile - Velocity - relative RMSE - %";
    // This checks the English title before any switch, so the later comparisons have a known
    // starting text.
    ASSERT_EQ(shownTitle(*view), english);
    ColorPaletteWidget* palette = window->paletteWidget;
    ASSERT_NE(palette, nullptr);
    // The trailing space is part of the button text, so the comparison must include it.
    EXPECT_EQ(palette->addButton->text(), "Add Slider ");

    chooseLanguageInSettings(*window, "it");
    // The expected Italian title is built for the same title and layer 5 while Italian is in
    // force. It is then compared with what the viewer shows without rebuilding the profile.
    const QString italian = profileTitleText("Line 7", 5, -1.0, -1.0);
    EXPECT_NE(italian, english) << "the Italian title is translated";
    EXPECT_EQ(shownTitle(*view), italian);
    EXPECT_EQ(palette->addButton->text(), "Aggiungi cursore ");
    EXPECT_EQ(palette->colorButton->text(), "Colore del cursore selezionato ");
    EXPECT_EQ(palette->deleteButton->text(), "Elimina il cursore selezionato ");
    EXPECT_EQ(palette->selectedGroup->title(), "Cursore selezionato");

    // Switching back to English must restore both the profile title and the palette editor texts.
    chooseLanguageInSettings(*window, "en");
    EXPECT_EQ(shownTitle(*view), english);
    EXPECT_EQ(palette->addButton->text(), "Add Slider ");
    EXPECT_EQ(palette->selectedGroup->title(), "Selected Handle");
}

}  // namespace
