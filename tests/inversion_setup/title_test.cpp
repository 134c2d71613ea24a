// The title command through the real window.
#include "common/mainwindow_fixture.h"

#include "ui_morvelian_mainwindows.h"
#include "ui_setprojecttitle.h"

#include "common/dialog_buttons.h"
#include "views/setprojecttitle.h"
#include "views_profile/profile_fixture.h"

#include <QKeyEvent>
#include <vtkActor2DCollection.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkRendererCollection.h>
#include <vtkTextActor.h>

namespace {

// Sets focus first, then sends a key press and a key release for each character. Each event has
// key code 0 and carries the character as its text, so the edit receives it as typed input.
void typeText(QWidget* edit, const QString& text)
{
    edit->setFocus();
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &release);
    }
}

// Texts of the profile view's 2-D text actors.
std::vector<std::string> profileTexts(vtkViewer* view)
{
    std::vector<std::string> texts;
    // Walks every renderer of the view's render window and collects the input string of each 2-D
    // actor that is a vtkTextActor. Actors of other types, and text actors with no input, are
    // skipped.
    vtkRendererCollection* renderers = view->renderWindow()->GetRenderers();
    renderers->InitTraversal();
    while (vtkRenderer* renderer = renderers->GetNextItem()) {
        vtkActor2DCollection* actors = renderer->GetActors2D();
        actors->InitTraversal();
        while (vtkActor2D* actor = actors->GetNextActor2D())
            if (auto* text = vtkTextActor::SafeDownCast(actor); text && text->GetInput())
                texts.emplace_back(text->GetInput());
    }
    return texts;
}

class TitleCommand : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped())
            return;
        window->tomoDoc.title = "Line A";
        window->tomoDoc.ttArray.resize(1);
        window->setDocumentUiEnabled(true);
        window->hasProjectFile = true;
        window->projectPath = "/surveys/line.morvl";
        // The window title starts without the trailing " * ", which CancelAndEmptyTitle relies on.
        window->updateWindowTitle(false);
    }

    // Records the text the dialog opened with before the answer edits it, then triggers the Set
    // title action. That opening text is returned.
    QString run(ModalScript::Answer answer)
    {
        QString shown;
        ModalScript script({withDialog<setProjectTitle>([&](setProjectTitle* d) {
            shown = d->ui->titleEdit->text();
            answer(d);
        })});
        window->ui->actionSet_title->trigger();
        EXPECT_EQ(script.unexpected(), 0);
        return shown;
    }
};

TEST_F(TitleCommand, TypedTitleReachesTheDocumentAndTheProfile)
{
    window->tomoDoc.has_tomographic_info = true;
    // A 2 × 3 grid and its velocity layer give the profile view a title line to update.
    window->tomoDoc.grid.reset(flatGrid(2, 3, {500, 600, 700, 800, 900, 1000}));
    window->ui->vtk_widget->buildVelocityLayer();
    window->setDocumentUiEnabled(true);
    window->ui->tabWidget->setCurrentIndex(2);
    const QString shown = run([](QWidget* d) {
        auto* edit = static_cast<setProjectTitle*>(d)->ui->titleEdit;
        // Selecting everything first makes the typed text replace "Line A".
        edit->selectAll();
        typeText(edit, "Monte Verde 2024");
        pressButton(d, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(shown, "Line A");
    EXPECT_EQ(window->tomoDoc.title, "Monte Verde 2024");
    EXPECT_TRUE(window->tomoDoc.modified);
    EXPECT_TRUE(window->windowTitle().endsWith(" * "));
    // The profile's title line starts with the new project title.
    int titleLines = 0;
    // Only a text containing " - relative RMSE " counts as the title line. Exactly one must exist,
    // and it must begin with the new title.
    for (const std::string& text : profileTexts(window->ui->vtk_widget))
        if (text.find(" - relative RMSE ") != std::string::npos) {
            ++titleLines;
            // rfind with start position 0 returns 0 only when the text begins with the prefix.
            EXPECT_EQ(text.rfind("Monte Verde 2024 - ", 0), 0u) << text;
        }
    EXPECT_EQ(titleLines, 1);
}

TEST_F(TitleCommand, CancelAndEmptyTitle)
{
    run([](QWidget* d) {
        auto* edit = static_cast<setProjectTitle*>(d)->ui->titleEdit;
        edit->selectAll();
        typeText(edit, "Discarded");
        pressButton(d, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(window->tomoDoc.title, "Line A");
    // Cancel keeps "Line A", leaves modified false and adds no marker to the window title.
    EXPECT_FALSE(window->tomoDoc.modified);
    EXPECT_FALSE(window->windowTitle().endsWith(" * "));

    // The trace tab is shown: only the document changes.
    EXPECT_EQ(window->ui->tabWidget->currentIndex(), 0);
    // Clearing the edit and pressing OK stores an empty title, which still marks the document
    // modified.
    run([](QWidget* d) {
        static_cast<setProjectTitle*>(d)->ui->titleEdit->clear();
        pressButton(d, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(window->tomoDoc.title, "");
    EXPECT_TRUE(window->tomoDoc.modified);
}

}  // namespace
