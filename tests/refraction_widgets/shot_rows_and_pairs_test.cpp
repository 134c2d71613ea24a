// The shot rows of the refraction dialog and the reciprocal pair choice: each
// names its own shot (also a shot without picks), and one shot cannot be both
// ends of a pair.
#include "common/refraction_synthetic_survey.h"

#include "refraction/selectreciprocalshotdialog_6.h"
#include "refraction/viewoptionswidget.h"
#include "ui_selectreciprocalshotdialog_6.h"
#include "ui_viewoptionswidget.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The synthetic survey with its fourth shot (at 67.5 m) without picks.
struct SurveyWithEmptyShot {
    TomoDocument doc;
    RefractionData data{&doc};
    // Shot 3's picks are cleared before initFromDocument, so RefractionData is built from the
    // survey that already has the empty shot.
    SurveyWithEmptyShot()
    {
        refraction_synthetic::buildSurvey(doc, refraction_synthetic::twoLayers());
        doc.ttArray[3].ttMisurati.clear();
        data.initFromDocument();
    }
};

TEST(ShotRows, ShotWithoutPicksNamesAndTogglesItself)
{
    SurveyWithEmptyShot s;
    viewOptionsWidget row;
    // The row reads its shot from doc and keeps the address of ttLayer[3], where it stores the
    // enabled state.
    row.setShotRecord(&s.doc, &s.data.ttLayer[3]);
    EXPECT_EQ(row.ui->shotIDAndPos->text(), "ID 3 X: 67.5 m");
    std::vector<std::pair<int, bool>> visible, enabled;
    // Signals are collected in order with the shot ID they carry, which must be 3 for every
    // emission.
    QObject::connect(&row, &viewOptionsWidget::visibleChanged, [&](int pid, bool on) { visible.push_back({pid, on}); });
    QObject::connect(&row, &viewOptionsWidget::enableChanged, [&](int pid, bool on) { enabled.push_back({pid, on}); });
    row.ui->visibleCkBox->setChecked(true);
    // Enable is switched on and then off, so two enableChanged emissions are expected against one
    // for visible. Shot 0 stays enabled, so only the row's own entry changes.
    row.ui->enableCkBox->setChecked(true);
    row.ui->enableCkBox->setChecked(false);
    const std::vector<std::pair<int, bool>> visibleExpected = {{3, true}}, enabledExpected = {{3, true}, {3, false}};
    EXPECT_EQ(visible, visibleExpected);
    EXPECT_EQ(enabled, enabledExpected);
    EXPECT_FALSE(s.data.ttLayer[3].enabled) << "the enabled state is stored in the assignment";
    EXPECT_TRUE(s.data.ttLayer[0].enabled);
}

TEST(ReciprocalPairDialog, ListsEveryShotAndReturnsThePreselectedPair)
{
    SurveyWithEmptyShot s;
    // Shot 1 is disabled yet must still appear in both boxes. The last two arguments preselect
    // shot 0 as direct and shot 4 as reverse.
    s.data.ttLayer[1].enabled = false;
    SelectReciprocalShotDialog_6 dialog(&s.doc, &s.data, "Please select reciprocal shots for the second layer", 0, 4);
    EXPECT_EQ(dialog.ui->msg_label->text(), "Please select reciprocal shots for the second layer");
    ASSERT_EQ(dialog.ui->directComboBox->count(), 5) << "disabled shots are listed too";
    EXPECT_EQ(dialog.ui->directComboBox->itemText(0), "ID 0 X: -20 m");
    EXPECT_EQ(dialog.ui->reverseComboBox->itemText(3), "ID 3 X: 67.5 m");
    EXPECT_EQ(dialog.ui->reverseComboBox->currentIndex(), 4);
    // Clicking OK accepts the dialog and leaves the chosen indices in directIndex and
    // reverseIndex.
    dialog.ui->buttonBox->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.directIndex, 0);
    EXPECT_EQ(dialog.reverseIndex, 4);

    SelectReciprocalShotDialog_6 unselected(&s.doc, &s.data, "Please select reciprocal shots for the third layer");
    // Without the two index arguments, both boxes start with nothing selected, at index -1.
    EXPECT_EQ(unselected.ui->directComboBox->currentIndex(), -1);
    EXPECT_EQ(unselected.ui->reverseComboBox->currentIndex(), -1);
}

TEST(ReciprocalPairDialog, OneShotAsBothEndsIsRefused)
{
    SurveyWithEmptyShot s;
    SelectReciprocalShotDialog_6 dialog(&s.doc, &s.data, "pair", 2, 2);
    // show() is needed so that isVisible can reflect the dialog staying open after a refused OK.
    // The note appears only after that refusal.
    dialog.show();
    EXPECT_FALSE(dialog.ui->noteLabel->isVisible());
    dialog.ui->buttonBox->button(QDialogButtonBox::Ok)->click();
    EXPECT_TRUE(dialog.isVisible()) << "OK refused";
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.ui->noteLabel->isVisible());
    // Choosing shot 4 as the reverse end makes the pair distinct, and OK is then accepted.
    dialog.ui->reverseComboBox->setCurrentIndex(4);
    dialog.ui->buttonBox->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.directIndex, 2);
    EXPECT_EQ(dialog.reverseIndex, 4);
}

} // namespace
