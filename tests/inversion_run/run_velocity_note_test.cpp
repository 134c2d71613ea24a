// A minimum velocity typed above the maximum in the run dialog is lowered to
// the maximum, and the dialog says so below the fields before the run goes.
#include "run_fixture.h"

#include <QLabel>
#include <QSpinBox>

namespace inversion_run {
namespace {

// Typed as a user types: the field selected, the digits, then Tab to the next field.
void typeAndTab(QDialog* dialog, QSpinBox* field, const QString& digits)
{
    ASSERT_TRUE(QTest::qWaitFor(
        [dialog] {
            if (!dialog->isActiveWindow())
                dialog->activateWindow();
            return dialog->isActiveWindow();
        },
        kWaitLimitMs))
        << "the run dialog never became active";
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, digits);
    QTest::keyClick(field, Qt::Key_Tab);
}

TEST_F(RunTest, AMinimumVelocityAboveTheMaximumIsLoweredAndSaidSo)
{
    handPickedSurveyWithGrid();
    window->tomoDoc.minVelocity = 250;
    window->tomoDoc.maxVelocity = 3500;
    int minimumAfterTab = 0;
    bool noteShown = false;
    QString note;
    auto typeTooHighMinimum = answerRun(1, 2, [&](runTomography_Dialog* d) {
        typeAndTab(d, d->ui->minVelEdit, "5000");
        minimumAfterTab = d->ui->minVelEdit->value();
        auto* label = d->findChild<QLabel*>("velocityNote");
        noteShown = label && label->isVisible();
        note = label ? label->text() : QString();
    });
    QString summary;
    trigger(window->ui->actionRun_tomography_inversion, {typeTooHighMinimum, readSummary(&summary)});
    EXPECT_EQ(minimumAfterTab, 3500);
    EXPECT_TRUE(noteShown);
    EXPECT_EQ(note, "The minimum velocity 5000 m/s was above the maximum:\nit is set to 3500 m/s.");
    // The run used the values shown.
    EXPECT_EQ(window->tomoDoc.minVelocity, 3500.0);
    EXPECT_EQ(window->tomoDoc.maxVelocity, 3500.0);
}

}  // namespace
}  // namespace inversion_run
