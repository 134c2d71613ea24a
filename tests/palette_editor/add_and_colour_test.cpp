// Adding handles through the add dialog, and colouring them, as the user
// answers the dialogs.
#include "editor_fixture.h"

#include "common/modal_script.h"
#include "ui_addhandledialog.h"
#include "views/addhandledialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Snapshot of the add dialog: the value box's value and range, whether OK is enabled, and the
// error label's text.
struct AddOffer {
    int value = 0, minimum = 0, maximum = 0;
    bool okEnabled = false;
    QString error;
};

AddOffer readOffer(QWidget* modal)
{
    // A modal that is not an AddHandleDialog fails the expectation and gives a zeroed offer, so
    // the caller's entry counts still line up.
    auto* dialog = qobject_cast<AddHandleDialog*>(modal);
    EXPECT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
    if (!dialog)
        return {};
    QSpinBox* box = dialog->ui->valueBox;
    return {box->value(), box->minimum(), box->maximum(),
            dialog->ui->buttonBox->button(QDialogButtonBox::Ok)->isEnabled(), dialog->ui->errorLabel->text()};
}

// Records the offer, types the values in turn (recording after each), then OK or Cancel.
ModalScript::Step answerAdd(std::vector<AddOffer>* seen, std::vector<int> typed, bool accept)
{
    // seen gets one entry when the dialog opens plus one per typed value, so {1500, 2100} gives
    // three entries.
    return [seen, typed, accept](QWidget* modal) {
        seen->push_back(readOffer(modal));
        auto* dialog = qobject_cast<AddHandleDialog*>(modal);
        if (!dialog)
            return;
        for (int value : typed) {
            dialog->ui->valueBox->setValue(value);
            seen->push_back(readOffer(modal));
        }
        if (accept)
            dialog->ui->buttonBox->button(QDialogButtonBox::Ok)->click();
        // A disabled OK leaves the dialog open: the user gives up.
        if (dialog->isVisible())
            dialog->reject();
    };
}

TEST_F(EditorTest, AddingProposesAFreeValueAndRefusesATakenOne)
{
    // The range is 0 to 3000, with handles at both ends.
    show(editablePalette(0.0, 3000.0, {0.0, 1.0}));
    const QColor before = editor->palette.color_gradient.getColorAt(0.5);
    std::vector<AddOffer> seen;
    {
        ModalScript script({answerAdd(&seen, {1500}, true)});
        editor->addButton->click();
        ASSERT_TRUE(script.finished());
    }
    ASSERT_EQ(seen.size(), 2u);
    // With no handle chosen, the proposal is 50 and the box spans 50 to 2950, 50 units inside each
    // end of the range.
    EXPECT_EQ(seen[0].value, 50);
    EXPECT_EQ(seen[0].minimum, 50);
    EXPECT_EQ(seen[0].maximum, 2950);
    EXPECT_TRUE(seen[0].okEnabled);
    ASSERT_EQ(editor->handles.size(), 3u);
    // The new handle lies between the two end handles, so it gets index 1 and becomes selected.
    EXPECT_EQ(editor->selected, 1);
    // The handle holds 100 times the typed value, so 1500 becomes 150000. The stop's position is
    // 1500 / 3000 = 0.5.
    EXPECT_EQ(handle(1)->value(), 150000);
    EXPECT_DOUBLE_EQ(editor->palette.color_gradient[1].mval, 0.5);
    // The new stop takes the colour the gradient had there.
    EXPECT_EQ(editor->palette.color_gradient.getColorAt(0.5), before);
    // One accepted add emits exactly one modified signal.
    EXPECT_EQ(modified->count(), 1);

    // With the 1500 handle selected: 1550; a taken value disables OK until changed.
    seen.clear();
    {
        ModalScript script({answerAdd(&seen, {1500, 2100}, true)});
        editor->addButton->click();
        ASSERT_TRUE(script.finished());
    }
    ASSERT_EQ(seen.size(), 3u);
    // The proposal is the selected value plus 50: 1500 gives 1550.
    EXPECT_EQ(seen[0].value, 1550);
    EXPECT_FALSE(seen[1].okEnabled);
    EXPECT_EQ(seen[1].error, "ERROR. Color already set for this value.");
    EXPECT_TRUE(seen[2].okEnabled);
    EXPECT_TRUE(seen[2].error.isEmpty());
    ASSERT_EQ(editor->handles.size(), 4u);
    EXPECT_EQ(editor->selected, 2);
    // 2100 of 3000 is 0.7, which is placed at index 2, between 1500 and 3000, and selected.
    EXPECT_DOUBLE_EQ(editor->palette.color_gradient[2].mval, 0.7);
    // After the insert, every handle's index matches its position.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(handle(i)->index, int(i));

    // Cancel adds nothing.
    {
        ModalScript script({answerAdd(&seen, {}, false)});
        editor->addButton->click();
    }
    EXPECT_EQ(editor->handles.size(), 4u);
    // The count stays at 2, from the two accepted adds.
    EXPECT_EQ(modified->count(), 2);
}

TEST_F(EditorTest, AddingWhereTheRangeHasNoRoomIsRefused)
{
    // 10 dB: the 50-unit margins at both ends leave nothing.
    for (const auto& [min, max] : {std::pair{0.0, 10.0}, std::pair{0.0, 99.0}, std::pair{-0.4, 0.6}}) {
        // For each range the dialog opens with OK disabled and an error shown. Closing it adds no
        // stop and emits no modified signal.
        show(editablePalette(min, max, {0.0, 1.0}));
        std::vector<AddOffer> seen;
        {
            ModalScript script({answerAdd(&seen, {}, true)});
            editor->addButton->click();
            ASSERT_TRUE(script.finished());
        }
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_FALSE(seen[0].okEnabled) << max;
        EXPECT_FALSE(seen[0].error.isEmpty()) << max;
        EXPECT_EQ(editor->palette.color_gradient.size(), 2u) << max;
        EXPECT_EQ(modified->count(), 0) << max;
    }
}

// A proposal beyond the box lands on the box's end; where that end already
// has a handle, OK is disabled as for any taken value.
TEST_F(EditorTest, AProposalClampedOntoATakenValueIsRefused)
{
    // Stop 0.75 of 200 sits at 150. Pressing knob 1 selects it, so the proposal 150 + 50 = 200
    // lies past the box maximum of 150 (200 − 50). The clamp lands on 150, which is already taken.
    show(editablePalette(0.0, 200.0, {0.0, 0.75, 1.0}));  // a handle at 150, the box's maximum
    press(knob(1));
    std::vector<AddOffer> seen;
    {
        ModalScript script({answerAdd(&seen, {}, true)});
        editor->addButton->click();
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].value, 150);
    EXPECT_FALSE(seen[0].okEnabled);
    EXPECT_EQ(editor->handles.size(), 3u);
}

TEST_F(EditorTest, ACancelledColourDialogLeavesTheStop)
{
    show(editableRgb());
    press(knob(2));
    // A copy of stop 2 is kept to compare its channels after the cancel.
    const GradientColorPoint before = editor->palette.color_gradient[2];
    {
        ModalScript script({cancelDialog()});
        editor->colorButton->click();
        ASSERT_TRUE(script.finished());
    }
    EXPECT_EQ(editor->palette.color_gradient[2].mr, before.mr);
    EXPECT_EQ(editor->palette.color_gradient[2].mg, before.mg);
    EXPECT_EQ(editor->palette.color_gradient[2].mb, before.mb);
    // The handle keeps its cyan and no modified signal is emitted.
    EXPECT_EQ(handle(2)->color, QColor(0, 255, 255));
    EXPECT_EQ(modified->count(), 0);

    QString title;
    {
        ModalScript script({[&title](QWidget* modal) {
            auto* dialog = qobject_cast<QColorDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            // Accepting (10, 20, 30) stores each channel divided by 255, recolours handle 2 and
            // emits modified once.
            dialog->setCurrentColor(QColor(10, 20, 30));
            dialog->accept();
        }});
        editor->colorButton->click();
        ASSERT_TRUE(script.finished());
    }
    EXPECT_EQ(title, "Pick a color");
    EXPECT_DOUBLE_EQ(editor->palette.color_gradient[2].mr, 10 / 255.0);
    EXPECT_DOUBLE_EQ(editor->palette.color_gradient[2].mg, 20 / 255.0);
    EXPECT_DOUBLE_EQ(editor->palette.color_gradient[2].mb, 30 / 255.0);
    EXPECT_EQ(handle(2)->color, QColor(10, 20, 30));
    EXPECT_EQ(modified->count(), 1);
}

}  // namespace
