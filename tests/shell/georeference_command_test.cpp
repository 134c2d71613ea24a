// The georeference command through the real window: OK stores the five
// values and marks the survey modified, reopening shows them with four
// decimals, refused input keeps the dialog open, Cancel changes nothing.
#include "common/mainwindow_fixture.h"
#include "common/modal_script.h"

#include "geometry/setgeographydialog.h"
#include "ui_morvelian_mainwindows.h"
#include "ui_setgeographydialog.h"

#include <QPushButton>

namespace {

ModalScript::Step fillGeoreference(const QString& eastFirst, const QString& epsg,
                                   QDialogButtonBox::StandardButton press)
{
    return [=](QWidget* modal) {
        auto* dialog = qobject_cast<setGeographyDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->ui->estFstGeoph->setText(eastFirst);
        dialog->ui->northFstGeoph->setText("4650000.5");
        dialog->ui->estLstGeoph->setText("412469.123456");
        dialog->ui->northLstGeoph->setText("4650010");
        dialog->ui->epsgEdit->setText(epsg);
        dialog->ui->buttonBox->button(press)->click();
    };
}

}  // namespace

TEST_F(MainWindowTest, GeoreferenceStoredShownAndCancelled)
{
    window->setDocumentUiEnabled(true);
    window->hasProjectFile = true;
    window->projectPath = "/surveys/line.morvl";
    window->updateWindowTitle(false);
    TomoDocument& doc = window->tomoDoc;

    QString refusal;
    {
        // EPSG 4326 is refused (degrees, not metres); the corrected code is taken.
        ModalScript script({fillGeoreference("412400.25", "4326", QDialogButtonBox::Ok), readMessageBox(&refusal),
                            fillGeoreference("412400.25", "32633", QDialogButtonBox::Ok)});
        window->ui->actionSet_geography_coordinates->trigger();
        EXPECT_TRUE(script.finished());
    }
    EXPECT_TRUE(refusal.contains("4326")) << refusal.toStdString();
    ASSERT_TRUE(doc.geoCoord_isSet);
    EXPECT_EQ(doc.geoCoord.mEastFstGeoph, 412400.25);
    EXPECT_EQ(doc.geoCoord.mNorthFstGeoph, 4650000.5);
    EXPECT_EQ(doc.geoCoord.mEastLstGeoph, 412469.123456);
    EXPECT_EQ(doc.geoCoord.mNorthLstGeoph, 4650010.0);
    EXPECT_EQ(doc.geoCoord.CRS, 32633);
    EXPECT_TRUE(doc.modified);
    EXPECT_TRUE(window->windowTitle().endsWith(" * "));

    // Reopened: the stored values with four decimals; Cancel after edits keeps them.
    window->updateWindowTitle(false);
    QString shown;
    {
        ModalScript script({[&](QWidget* modal) {
            auto* dialog = qobject_cast<setGeographyDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            shown = dialog->ui->estLstGeoph->text() + " " + dialog->ui->epsgEdit->text();
            dialog->ui->estFstGeoph->setText("1");
            dialog->ui->buttonBox->button(QDialogButtonBox::Cancel)->click();
        }});
        window->ui->actionSet_geography_coordinates->trigger();
        EXPECT_TRUE(script.finished());
    }
    EXPECT_EQ(shown, "412469.1235 32633");
    EXPECT_EQ(doc.geoCoord.mEastFstGeoph, 412400.25);
    EXPECT_FALSE(doc.modified);
    EXPECT_FALSE(window->windowTitle().endsWith(" * "));
}
