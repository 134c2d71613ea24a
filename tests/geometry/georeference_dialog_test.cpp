// The georeference dialog: what it shows, and what OK accepts and refuses
// (the dialog stays open on a refusal).
#include "geometry/epsg_check.h"
#include "geometry/setgeographydialog.h"

#include "common/modal_script.h"
#include "ui_setgeographydialog.h"

#include <QPushButton>

namespace {

// The five texts typed into the dialog, in the order type() sets them.
struct Fields {
    const char* eastFirst;
    const char* northFirst;
    const char* eastLast;
    const char* northLast;
    const char* epsg;
};

// Only fills the edits; the values are checked when OK is clicked.
void type(setGeographyDialog& dialog, const Fields& f)
{
    dialog.ui->estFstGeoph->setText(f.eastFirst);
    dialog.ui->northFstGeoph->setText(f.northFirst);
    dialog.ui->estLstGeoph->setText(f.eastLast);
    dialog.ui->northLstGeoph->setText(f.northLast);
    dialog.ui->epsgEdit->setText(f.epsg);
}

}  // namespace

// True only for projected systems: geographic 4326, zero, a negative code and 99999 are all
// refused.
TEST(EpsgCheck, OnlyProjectedSystemsKnownToProj)
{
    EXPECT_TRUE(isKnownProjectedCrs(32633));  // WGS 84 / UTM zone 33N
    EXPECT_TRUE(isKnownProjectedCrs(3003));   // Monte Mario / Italy zone 1
    EXPECT_FALSE(isKnownProjectedCrs(4326));  // geographic, degrees
    EXPECT_FALSE(isKnownProjectedCrs(0));
    EXPECT_FALSE(isKnownProjectedCrs(-5));
    EXPECT_FALSE(isKnownProjectedCrs(99999));
}

TEST(GeoreferenceDialog, ShowsFourDecimalsAndTheLink)
{
    setGeographyDialog dialog;
    // Arguments run east first, east last, north first, north last, then the code; 412345.123456
    // rounds to 412345.1235 at four decimals.
    dialog.setValues(412345.123456, 412400.5, 4650000.00004, 4650050, 32633);
    EXPECT_EQ(dialog.ui->estFstGeoph->text(), "412345.1235");
    EXPECT_EQ(dialog.ui->estLstGeoph->text(), "412400.5000");
    EXPECT_EQ(dialog.ui->northFstGeoph->text(), "4650000.0000");
    EXPECT_EQ(dialog.ui->epsgEdit->text(), "32633");
    // The label holds a link for the code that opens in an external browser.
    EXPECT_TRUE(dialog.ui->epsg_label->text().contains("https://"));
    EXPECT_TRUE(dialog.ui->epsg_label->text().contains("/ref/epsg/"));
    EXPECT_TRUE(dialog.ui->epsg_label->openExternalLinks());
}

TEST(GeoreferenceDialog, OkRefusesWhatIsNoCoordinateOrNoProjectedCode)
{
    // Each case pairs bad input with a text the error must contain: empty, comma-decimal and
    // non-numeric coordinates, nan, and the codes 0, 4326, 99999, -32633 and empty.
    const struct {
        Fields fields;
        const char* named;
    } refused[] = {
        {{"", "4650000", "412400", "4650050", "32633"}, "Easting of first geophone"},
        {{"412345,5", "4650000", "412400", "4650050", "32633"}, "Easting of first geophone"},
        {{"412345", "north", "412400", "4650050", "32633"}, "Northing of first geophone"},
        {{"412345", "4650000", "412400", "nan", "32633"}, "Northing of last geophone"},
        {{"412345", "4650000", "412400", "4650050", "0"}, "EPSG code \"0\""},
        {{"412345", "4650000", "412400", "4650050", "4326"}, "4326"},
        {{"412345", "4650000", "412400", "4650050", "99999"}, "99999"},
        {{"412345", "4650000", "412400", "4650050", "-32633"}, "-32633"},
        {{"412345", "4650000", "412400", "4650050", ""}, "EPSG code"},
    };
    // A fresh dialog per case keeps one refusal from affecting the next.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.named);
        setGeographyDialog dialog;
        // Shown so that its visibility can prove a refusal leaves it open.
        dialog.show();
        type(dialog, c.fields);
        QString message;
        ModalScript script({readMessageBox(&message)});
        dialog.ui->buttonBox->button(QDialogButtonBox::Ok)->click();
        EXPECT_TRUE(script.finished());
        EXPECT_TRUE(message.contains(c.named)) << message.toStdString();
        EXPECT_TRUE(dialog.isVisible());
        // result() stays 0, so the dialog was never accepted.
        EXPECT_EQ(dialog.result(), 0);
    }
}

TEST(GeoreferenceDialog, OkTakesTheValues)
{
    setGeographyDialog dialog;
    dialog.show();
    // A leading space on the first easting is accepted.
    type(dialog, {" 412345.25", "4650000", "412400.5", "4650050.125", "32633"});
    dialog.ui->buttonBox->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.eastFirst, 412345.25);
    EXPECT_EQ(dialog.northFirst, 4650000.0);
    EXPECT_EQ(dialog.eastLast, 412400.5);
    EXPECT_EQ(dialog.northLast, 4650050.125);
    EXPECT_EQ(dialog.epsg, 32633u);
}
