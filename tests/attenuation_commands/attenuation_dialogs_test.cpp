// The three small attenuation dialogs on their own: what the frequency field
// accepts and shows, the window's range, and what the tolerance field keeps.
#include <gtest/gtest.h>

#include "ui_selectamplitudewindowdialog.h"
#include "ui_set_uncertainty_dialog.h"
#include "ui_setfreqdialog.h"

#include "views/selectamplitudewindowdialog.h"
#include "views/set_uncertainty_dialog.h"
#include "views/setfreqdialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <cmath>
#include <limits>

namespace {

// Types text key by key, as a user would: the field's validator sees each key.
void typeText(QWidget* field, const QString& text)
{
    // The key code is the upper-cased character, which for letters, digits, '.' and '-' equals
    // Qt's key value; the event text carries the character itself.
    for (const QChar c : text) {
        const int key = c.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

// Each stored value goes through the same dialog. Zero, negative and NaN show the default 50;
// other values show up to six significant digits, so 123.456789 becomes 123.457.
TEST(FrequencyDialog, ShowsFiftyUntilAFrequencyIsSet)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double stored;
        const char* shown;
    } cases[] = {{-2.0, "50"}, {0.0, "50"}, {nan, "50"}, {62.5, "62.5"}, {40.0, "40"}, {123.456789, "123.457"}};
    SetFreqDialog dialog;
    for (const auto& c : cases) {
        dialog.setFrequency(c.stored);
        EXPECT_EQ(dialog.ui->freq_lineEdit->text().toStdString(), c.shown) << c.stored;
    }
    // The form's own locale keeps the decimal point on any desktop.
    EXPECT_EQ(dialog.locale().decimalPoint(), QString("."));
}

// Uses a fresh dialog per case, cleared first, so only the typed keys decide. Letters, '-' and 'e'
// are dropped and a second '.' is refused, so "1.2.3" keeps "1.23" and "-7e2" keeps "72". A field
// with nothing kept reads as 0.
TEST(FrequencyDialog, TypedKeysKeepOnlyDigitsAndOnePoint)
{
    const struct {
        const char* typed;
        const char* kept;
        double frequency;
    } cases[] = {{"4a5b.c5", "45.5", 45.5}, {"abc", "", 0.0}, {"-7e2", "72", 72.0},
                 {"62.5", "62.5", 62.5}, {"1.2.3", "1.23", 1.23}, {"", "", 0.0},
                 {"inf", "", 0.0}, {"nan", "", 0.0}, {"INF", "", 0.0}, {"1e999", "1999", 1999.0}};
    for (const auto& c : cases) {
        SetFreqDialog dialog;
        dialog.ui->freq_lineEdit->clear();
        typeText(dialog.ui->freq_lineEdit, c.typed);
        EXPECT_EQ(dialog.ui->freq_lineEdit->text().toStdString(), c.kept) << c.typed;
        EXPECT_DOUBLE_EQ(dialog.getFrequency(), c.frequency) << c.typed;
    }
}

TEST(FrequencyDialog, DigitsBeyondTheRangeOfNumbersSetNoFrequency)
{
    SetFreqDialog dialog;
    // 400 nines overflow a double, and the dialog then gives 0. A 1 followed by 308 zeros is about
    // 1e308, still below the largest double, so it stays finite.
    dialog.ui->freq_lineEdit->setText(QString(400, '9'));
    EXPECT_EQ(dialog.getFrequency(), 0.0);
    dialog.ui->freq_lineEdit->setText("1" + QString(308, '0') + ".5");
    EXPECT_TRUE(std::isfinite(dialog.getFrequency()));
}

// The window starts at 25 ms. Set values are clamped to 0 to 2000 and rounded to one decimal, so
// 12.34 reads 12.3 and 7.26 reads 7.3.
TEST(AmplitudeWindowDialog, ProposesTwentyFiveMillisecondsWithinItsRange)
{
    selectAmplitudeWindowDialog dialog;
    EXPECT_DOUBLE_EQ(dialog.getWindowSize(), 25.0);
    const struct {
        double set, got;
    } cases[] = {{15.0, 15.0}, {0.0, 0.0}, {-5.0, 0.0}, {2500.0, 2000.0}, {12.34, 12.3}, {7.26, 7.3}};
    for (const auto& c : cases) {
        dialog.setWindowSize(c.set);
        EXPECT_NEAR(dialog.getWindowSize(), c.got, 1e-9) << c.set;
    }
}

TEST(ToleranceDialog, OkKeepsTheFieldOrThePreviousToleranceForUnusableEntries)
{
    const struct {
        const char* typed;
        double tolerance;
    } cases[] = {
        {"3.5", 3.5}, {" 4 ", 4.0}, {"0", 0.0}, {"1e-1", 0.1},
        // Negative and non-finite values keep the previous 2 ms.
        {"-3", 2.0}, {"-0.5", 2.0}, {"inf", 2.0}, {"-inf", 2.0}, {"nan", 2.0}, {"1e999", 2.0},
        // Text that is no number gives 0.
        {"abc", 0.0}, {"", 0.0}, {"3,5", 0.0}, {"2ms", 0.0},
    };
    // Each case starts from a new dialog set to 2, shown as "2", and OK always accepts. The stored
    // tolerance follows the field, keeps 2 for negative or non-finite entries, and is 0 for text
    // that does not parse, including "3,5".
    for (const auto& c : cases) {
        set_uncertainty_dialog dialog;
        dialog.setTolerance(2.0);
        EXPECT_EQ(dialog.ui->tolleranceEdit->text(), "2");
        dialog.ui->tolleranceEdit->setText(c.typed);
        dialog.ui->buttonBox->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_DOUBLE_EQ(dialog.tolerance, c.tolerance) << c.typed;
    }
}

// Cancel rejects and leaves the tolerance at the value given to setTolerance, whatever the field
// holds.
TEST(ToleranceDialog, CancelLeavesTheToleranceAsSet)
{
    set_uncertainty_dialog dialog;
    dialog.setTolerance(0.125);
    EXPECT_EQ(dialog.ui->tolleranceEdit->text(), "0.125");
    dialog.ui->tolleranceEdit->setText("9");
    dialog.ui->buttonBox->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_DOUBLE_EQ(dialog.tolerance, 0.125);
}

}  // namespace
