// The CSV separator dialog and the separator its labels stand for.
#include "widgets/csv_separator.h"
#include "widgets/selectcsvdelimiterdialog.h"

#include "ui_selectcsvdelimiterdialog.h"

#include <QApplication>
#include <QTranslator>
#include <gtest/gtest.h>

TEST(CsvSeparator, LabelsStandForTheirSeparators)
{
    // Only the lower-case "(tab)" stands for a tab; any other label, such as "(Tab)", comes back
    // as it is.
    const struct { const char* label; const char* separator; } cases[] = {
        {"(blank space)", " "}, {";", ";"}, {",", ","}, {"(tab)", "\t"}, {"|", "|"}, {"(Tab)", "(Tab)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(separatorFromLabel(c.label), c.separator) << c.label;
}

TEST(CsvSeparatorDialog, OffersTheFourChoicesBlankFirst)
{
    SelectCSVDelimiterDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "Select CSV Separator");
    EXPECT_EQ(dialog.ui->label->text(), "CSV Separator");
    ASSERT_EQ(dialog.ui->comboBox->count(), 4);
    // The first entry is selected when the dialog opens.
    EXPECT_EQ(dialog.getDelimiter(), "(blank space)");
    const char* labels[] = {"(blank space)", ";", ",", "(tab)"};
    for (int i = 0; i < 4; ++i) {
        dialog.ui->comboBox->setCurrentIndex(i);
        EXPECT_EQ(dialog.getDelimiter(), labels[i]);
    }
}

TEST(CsvSeparatorDialog, ItalianLabelsStillMapToBlankAndTab)
{
    QTranslator italian;
    // The Italian catalogue is loaded from the Qt resources.
    ASSERT_TRUE(italian.load(":/languages/lang_it.qm"));
    // The translator is in place only while the dialog is built, so the dialog's texts are
    // translated when it is constructed and keep that language after the translator is removed.
    QCoreApplication::installTranslator(&italian);
    SelectCSVDelimiterDialog dialog;
    QCoreApplication::removeTranslator(&italian);
    EXPECT_EQ(dialog.windowTitle(), "Seleziona il separatore CSV");
    dialog.ui->comboBox->setCurrentIndex(0);
    // The translated labels for blank and tab still map to a space and a tab, as the English ones
    // do.
    EXPECT_EQ(separatorFromLabel(dialog.getDelimiter()), " ");
    dialog.ui->comboBox->setCurrentIndex(3);
    EXPECT_EQ(separatorFromLabel(dialog.getDelimiter()), "\t");
}
