// The palette editor as the user sees and drives it: handles, drags, the
// range fields, the labels and the colour bar.
#include "editor_fixture.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <climits>
#include <cmath>

namespace {

TEST_F(EditorTest, PresetFourOnItsDefaultRangeGivesTheSliderValues)
{
    show(builtInPalettes()[0]);
    ASSERT_EQ(editor->handles.size(), 7u);
    EXPECT_EQ(sliderValues(), (std::vector<int>{0, 1999, 3499, 4999, 6499, 7999, 9999}));
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(handle(i)->minimum(), 0);
        EXPECT_EQ(handle(i)->maximum(), 9999);
        EXPECT_EQ(handle(i)->index, int(i));
        EXPECT_EQ(handle(i)->position, editor->palette.color_gradient[i].mval);
    }
    EXPECT_DOUBLE_EQ(editor->minField->value(), 0.0);
    EXPECT_DOUBLE_EQ(editor->maxField->value(), 99.99);
    // Built-in palettes are not editable: no controls, presses select nothing.
    EXPECT_FALSE(editor->addButton->isVisible());
    EXPECT_FALSE(editor->selectedGroup->isVisible());
    press(knob(3));
    EXPECT_EQ(editor->selected, -1);
}

TEST_F(EditorTest, HandlesAreSelectedAtTheirKnobsAndDraggedBetweenTheirNeighbours)
{
    show(editableRgb());
    EXPECT_TRUE(editor->addButton->isVisible());
    press(knob(3));
    EXPECT_EQ(editor->selected, 3);
    EXPECT_TRUE(editor->deleteButton->isEnabled());
    EXPECT_TRUE(editor->colorButton->isEnabled());
    // More than 10 pixels from every knob: the selection stays.
    press(knob(3) + QPoint(0, 40));
    press(QPoint((knob(3).x() + knob(4).x()) / 2, knob(3).y()));
    EXPECT_EQ(editor->selected, 3);

    // Between the neighbours the handle follows the pointer; onto the right
    // neighbour it stops 50 units left of it, onto the left one 50 units right.
    // (A press selects the first handle within reach: the order matters.)
    drag(3, knobAt(3, 5600));
    EXPECT_NEAR(handle(3)->value(), 5600, 30);
    EXPECT_NEAR(editor->palette.color_gradient[3].mval, handle(3)->value() / 9999.0, 1e-12);
    EXPECT_EQ(modified->count(), 1);
    drag(3, knob(5) + QPoint(30, 0));
    EXPECT_EQ(handle(3)->value(), 6499 - 50);
    drag(3, knob(2));
    EXPECT_EQ(handle(3)->value(), 3499 + 50);
    EXPECT_DOUBLE_EQ(editor->palette.color_gradient[3].mval, 3549 / 9999.0);

    // The end handles neither move nor delete.
    for (std::size_t end : {std::size_t(0), std::size_t(6)}) {
        const int before = handle(end)->value();
        const int count = modified->count();
        drag(end, knob(3));
        EXPECT_EQ(editor->selected, int(end));
        EXPECT_EQ(handle(end)->value(), before);
        EXPECT_EQ(modified->count(), count);
        EXPECT_FALSE(editor->deleteButton->isEnabled());
        editor->deleteHandle();
        EXPECT_EQ(editor->handles.size(), 7u);
    }
}

TEST_F(EditorTest, DeletingAnInnerHandleRemovesItsStop)
{
    show(editableRgb());
    press(knob(2));
    editor->deleteButton->click();
    ASSERT_EQ(editor->handles.size(), 6u);
    ASSERT_EQ(editor->palette.color_gradient.size(), 6u);
    EXPECT_EQ(editor->palette.color_gradient[2].mval, 0.5);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(handle(i)->index, int(i));
    EXPECT_EQ(editor->selected, -1);
    EXPECT_FALSE(editor->deleteButton->isEnabled());
    EXPECT_EQ(modified->count(), 1);
}

// Neighbours closer than 100 slider units: a drag never passes one and
// never leaves the stops out of order.
TEST_F(EditorTest, DragsNeverPassCloseNeighbours)
{
    show(editablePalette(0.0, 1.0, {0.0, 0.3, 0.33, 0.36, 0.361, 1.0}));
    EXPECT_EQ(sliderValues(), (std::vector<int>{0, 30, 33, 36, 36, 100}));
    const struct {
        const char* name;
        std::size_t handle;
        int target;  // slider value under the pointer
        int lands;
    } cases[] = {
        {"onto the left neighbour 3 units away: halfway", 2, 0, 33},
        {"onto the right neighbour: halfway", 2, 100, 33},
        {"past a right neighbour at its own value", 3, 100, 34},
        {"far left, 50 units would pass the right one", 1, 0, 16},
        {"far right", 1, 100, 16},
        {"room enough: 50 units off the neighbour", 4, 0, 84},
    };
    for (const auto& c : cases) {
        drag(c.handle, knobAt(c.handle, c.target));
        EXPECT_EQ(handle(c.handle)->value(), c.lands) << c.name;
        const ColorGradient& stops = editor->palette.color_gradient;
        for (std::size_t i = 1; i < stops.size(); ++i) {
            EXPECT_FALSE(std::isnan(stops[i].mval)) << c.name;
            EXPECT_LT(stops[i - 1].mval, stops[i].mval) << c.name;
        }
    }
    // No slider unit between the neighbours: the handle stays.
    show(editablePalette(0.0, 1.0, {0.0, 0.5, 0.505, 0.51, 1.0}));
    EXPECT_EQ(sliderValues(), (std::vector<int>{0, 50, 50, 51, 100}));
    editor->selected = 2;  // its knob lies under its left neighbour's
    moveTo(knobAt(2, 0));
    EXPECT_EQ(handle(2)->value(), 50);
    EXPECT_EQ(editor->palette.color_gradient[2].mval, 0.505);
    EXPECT_EQ(modified->count(), 0);
}

TEST_F(EditorTest, EqualMinimumAndMaximumGiveNoUndefinedPosition)
{
    show(editablePalette(5.0, 5.0, {0.0, 0.5, 1.0}));
    EXPECT_EQ(sliderValues(), (std::vector<int>{500, 500, 500}));
    drag(1, knob(0) + QPoint(300, 0));
    for (const GradientColorPoint& stop : editor->palette.color_gradient)
        EXPECT_FALSE(std::isnan(stop.mval));
    EXPECT_EQ(editor->palette.color_gradient[1].mval, 0.5);
    // Narrowing a range to one value keeps the positions too.
    show(editablePalette(0.0, 10.0, {0.0, 0.5, 1.0}));
    editor->maxField->setValue(0.0);
    EXPECT_EQ(editor->palette.max_db, 0.0);
    EXPECT_EQ(sliderValues(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(editor->palette.color_gradient[1].mval, 0.5);
}

// Types a value into a range field as the user does: select all, type, Enter.
void typeInto(QDoubleSpinBox* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

TEST_F(EditorTest, RangeFieldsRefuseACrossedRange)
{
    show(editablePalette(100.0, 2000.0, {0.0, 0.5, 1.0}));
    typeInto(editor->maxField, "50");
    EXPECT_DOUBLE_EQ(editor->maxField->value(), 2000.0);
    EXPECT_EQ(editor->palette.max_db, 2000.0);
    typeInto(editor->minField, "2500");
    EXPECT_DOUBLE_EQ(editor->minField->value(), 100.0);
    EXPECT_EQ(editor->palette.min_db, 100.0);
    EXPECT_EQ(sliderValues(), (std::vector<int>{10000, 105000, 200000}));

    // A new maximum whose first digits lie below the minimum is typed out
    // before it counts; the handles follow it.
    typeInto(editor->maxField, "3000");
    EXPECT_EQ(editor->palette.max_db, 3000.0);
    EXPECT_EQ(sliderValues(), (std::vector<int>{10000, 155000, 300000}));
    EXPECT_GE(modified->count(), 1);
}

// The fields show two decimals; a range narrower than that (an attenuation
// layer of 0.001 to 0.004) keeps its exact ends, while a typed value counts.
TEST_F(EditorTest, ARangeFinerThanTheFieldsKeepsItsExactEnds)
{
    show(editablePalette(0.001, 0.004, {0.0, 0.5, 1.0}));
    EXPECT_EQ(editor->palette.min_db, 0.001);
    EXPECT_EQ(editor->palette.max_db, 0.004);
    EXPECT_DOUBLE_EQ(editor->minField->value(), 0.0);
    EXPECT_DOUBLE_EQ(editor->maxField->value(), 0.0);

    show(editablePalette(1.5232, 4.5696, {0.0, 1.0}));
    EXPECT_EQ(editor->palette.min_db, 1.5232);
    EXPECT_EQ(editor->palette.max_db, 4.5696);
    typeInto(editor->maxField, "6.25");
    EXPECT_EQ(editor->palette.max_db, 6.25);
    EXPECT_EQ(editor->palette.min_db, 1.5232);
    // A maximum typed below the minimum springs back to the exact one.
    typeInto(editor->maxField, "1");
    EXPECT_EQ(editor->palette.max_db, 6.25);
    EXPECT_DOUBLE_EQ(editor->maxField->value(), 6.25);
}

TEST_F(EditorTest, SliderUnitsStayInsideTheIntRange)
{
    show(editablePalette(-1e12, 1e12, {0.0, 0.25, 1.0}));
    EXPECT_EQ(handle(0)->minimum(), INT_MIN);
    EXPECT_EQ(handle(0)->maximum(), INT_MAX);
    const std::vector<int> values = sliderValues();
    EXPECT_EQ(values.front(), INT_MIN);
    EXPECT_EQ(values.back(), INT_MAX);
    EXPECT_LT(values[0], values[1]);
    EXPECT_LT(values[1], values[2]);
    editor->maxField->setValue(2147483647.0);
    EXPECT_EQ(handle(2)->maximum(), INT_MAX);
    EXPECT_EQ(editor->sliderUnits(std::nan("")), 0);
}

TEST_F(EditorTest, SelectedValueLabelTruncatesTowardZero)
{
    show(editablePalette(-10.0, 10.0, {0.0, 0.225, 1.0}));  // the middle stop at -5.5
    press(knob(1));
    ASSERT_EQ(editor->selected, 1);
    EXPECT_TRUE(editor->selectedValueLabel->isVisible());
    EXPECT_EQ(editor->selectedValueLabel->text(), "-5");
}

TEST_F(EditorTest, ColourBarShowsTheGradientsColours)
{
    show(builtInPalettes()[0]);
    QApplication::processEvents();
    const QImage image = editor->gradientBar->grab().toImage();
    const QRect inside = editor->gradientBar->rect().adjusted(1, 1, -1, -1);  // within the grey border
    for (double fraction : {0.1, 0.5, 0.9}) {
        const int x = inside.left() + int(fraction * inside.width());
        const double position = (x + 0.5 - inside.left()) / inside.width();
        const QColor expected = editor->palette.color_gradient.getColorAt(position);
        const QColor seen = image.pixelColor(x * image.width() / editor->gradientBar->width(), image.height() / 2);
        EXPECT_NEAR(seen.red(), expected.red(), 2) << fraction;
        EXPECT_NEAR(seen.green(), expected.green(), 2) << fraction;
        EXPECT_NEAR(seen.blue(), expected.blue(), 2) << fraction;
    }
}

}  // namespace
