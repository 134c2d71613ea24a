/*
 * Tests the language discovery and the Italian translations, then the dark and light themes. The
 * language tests load the compiled translation files from the ":/languages/" resource folder. Some
 * of them install a translator application-wide through InstalledTranslator, so that widgets built
 * or painted inside its scope come out in Italian. The theme tests change the application palette
 * and style, which are global, so each test ends in the light theme.
 */
#include <gtest/gtest.h>

#include "document/tomodocument.h"
#include "shell/languages.h"
#include "shell/settingdialog.h"
#include "shell/theme.h"
#include "traces/drawtraces.h"
#include "ui_settingdialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTranslator>
#include <set>
#include <string>

namespace {

// The cases show that the code drops the folder, the ".qm" suffix and a leading "lang_". A name
// without that prefix ("plain.qm") keeps its whole stem, and a region part such as "_BR" is kept.
TEST(Languages, CodeFromTranslationPath)
{
    struct Case {
        const char* path;
        const char* code;
    } cases[] = {
        {":/languages/lang_it.qm", "it"},
        {":/languages/lang_en.qm", "en"},
        {"lang_pt_BR.qm", "pt_BR"},
        {"plain.qm", "plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(languageCodeOfPath(c.path).toStdString(), c.code) << c.path;
}

TEST(Languages, FindsTheCompiledTranslations)
{
    LanguageList found = findLanguages(":/languages/");
    // Exactly two translations are compiled into the resources; a third file there would fail this
    // test.
    ASSERT_EQ(found.size(), 2u);
    std::set<std::string> codes;
    for (const auto& entry : found) {
        codes.insert(entry.first.toStdString());
        // Each entry pairs a language code with its file name, which is always "lang_<code>.qm".
        EXPECT_EQ(entry.second, "lang_" + entry.first + ".qm");
        QTranslator translator;
        // Loading by file name plus folder proves that the listed file really exists in the
        // resource folder.
        EXPECT_TRUE(translator.load(entry.second, ":/languages/"));
    }
    EXPECT_EQ(codes, (std::set<std::string>{"en", "it"}));
}

TEST(Languages, ItalianTranslatesTheMainWindowAndSettingsTexts)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load("lang_it.qm", ":/languages/"));
    // The context is the class name the texts are registered under. A text looked up under another
    // context is not translated.
    EXPECT_EQ(translator.translate("morvelian_MainWindows", "Project"), "Progetto");
    EXPECT_EQ(translator.translate("morvelian_MainWindows", "The document has been modified"),
              QString::fromUtf8("Il documento è stato modificato"));
    EXPECT_EQ(translator.translate("SettingDialog", "Dark theme"), "Tema scuro");
}

// The translator stays installed for the scope of one test.
struct InstalledTranslator {
    // The constructor installs the translator and the destructor removes it. Only a reference is
    // held, so the translator must outlive this object.
    explicit InstalledTranslator(QTranslator& t) : translator(t) { QApplication::installTranslator(&translator); }
    ~InstalledTranslator() { QApplication::removeTranslator(&translator); }
    QTranslator& translator;
};

TEST(Languages, ItalianTranslatesTheSettingsDialogsCancel)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load("lang_it.qm", ":/languages/"));
    InstalledTranslator installed(translator);
    // The dialog is built while Italian is installed, so its form is translated as it is set up.
    // The second argument, 1, is the index of "it" in the list given.
    SettingDialog dialog({{"en", "lang_en.qm"}, {"it", "lang_it.qm"}}, 1);
    QPushButton* cancel = dialog.ui->buttonBox->button(QDialogButtonBox::Cancel);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Annulla");
    // The OK button's text is the same in both languages.
    EXPECT_EQ(dialog.ui->buttonBox->button(QDialogButtonBox::Ok)->text(), "OK");
    // Standard dialog buttons take their texts from Qt's own QPlatformTheme context, so the
    // Italian file has to carry that context too.
    EXPECT_EQ(translator.translate("QPlatformTheme", "Discard"), "Scarta");
    EXPECT_EQ(translator.translate("QPlatformTheme", "Save"), "Salva");
}

// The title strip of the trace view of one field shot.
QImage traceViewTitle(TomoDocument& doc)
{
    // The whole view is drawn into a 700 × 500 white image, with the margins subtracted from the
    // size handed to drawOnPainter. Only the rows from the top down to half of yMargin are kept;
    // with a yMargin of 60, for example, the strip would be 30 rows high.
    drawTraces view;
    view.setDocument(&doc);
    view.setShot(0);
    QImage image(700, 500, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    view.drawOnPainter(&painter, 700 - view.xMargin, 500 - view.yMargin);
    // Painting is ended before the image is copied, so the copy holds every stroke.
    painter.end();
    return image.copy(0, 0, 700, int(view.yMargin / 2));
}

TEST(Languages, ItalianTranslatesTheShotPositionOfTheTraceView)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load("lang_it.qm", ":/languages/"));
    EXPECT_EQ(translator.translate("drawTraces", "Shot position: %1"), "Posizione dello scoppio: %1");

    TomoDocument doc;
    // The loader writes to standard output. That output is captured here and thrown away at the
    // GetCapturedStdout call.
    testing::internal::CaptureStdout();
    ASSERT_EQ(doc.loadSeismicFile(MORVELIAN_TEST_DATA "/field-seg2/101.dat"), 0);
    doc.buildShotsFromHeaders();
    testing::internal::GetCapturedStdout();
    const QImage english = traceViewTitle(doc);
    QImage italian;
    {
        InstalledTranslator installed(translator);
        // The inner scope removes the translator before the third drawing, which must therefore
        // come out in English again.
        italian = traceViewTitle(doc);
    }
    EXPECT_NE(italian, english) << "the title over the traces stays in English";
    // Drawing once more without the translator gives the English image back. This shows the text
    // is translated each time it is painted, not once and kept.
    EXPECT_EQ(traceViewTitle(doc), english);
}

TEST(Theme, DarkPaletteColours)
{
    // Every listed role must have the same colour in the active, inactive and disabled groups.
    const QPalette palette = darkPalette();
    struct Role {
        QPalette::ColorRole role;
        QColor colour;
    } roles[] = {
        {QPalette::Window, QColor(53, 53, 53)},   {QPalette::WindowText, Qt::white},
        {QPalette::Base, QColor(25, 25, 25)},     {QPalette::AlternateBase, QColor(53, 53, 53)},
        {QPalette::ToolTipBase, Qt::white},       {QPalette::ToolTipText, Qt::white},
        {QPalette::Text, Qt::white},              {QPalette::Button, QColor(53, 53, 53)},
        {QPalette::ButtonText, Qt::white},        {QPalette::BrightText, Qt::red},
        {QPalette::Link, QColor(42, 130, 218)},
    };
    for (const Role& r : roles)
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            EXPECT_EQ(palette.color(group, r.role), r.colour) << int(r.role);
}

TEST(Theme, LightThemeUndoesTheDarkOne)
{
    applyDarkTheme();
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(53, 53, 53));
    // Besides the palette, applying the dark theme also switches the style to "fusion".
    EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");
    applyLightTheme();
    // The light theme restores the current style's standard palette rather than a fixed set of
    // colours.
    EXPECT_EQ(QApplication::palette().color(QPalette::Window),
              QApplication::style()->standardPalette().color(QPalette::Window));
    EXPECT_NE(QApplication::palette().color(QPalette::Window), QColor(53, 53, 53));
}

TEST(Theme, DarkThemeSurvivesTheStyleSetAfterTheWindow)
{
    // main sets the "fusion" style once more after the window has applied its theme.
    applyDarkTheme();
    // The dark palette must still be in force after a later setStyle call. The same call after the
    // light theme must not bring the dark colours back.
    QApplication::setStyle("fusion");
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(53, 53, 53));
    EXPECT_EQ(QApplication::palette().color(QPalette::Text), QColor(Qt::white));
    applyLightTheme();
    QApplication::setStyle("fusion");
    EXPECT_NE(QApplication::palette().color(QPalette::Window), QColor(53, 53, 53));
}

TEST(Theme, DesktopDarkModeIsLightOutsideWindows)
{
#ifndef Q_OS_WIN
    // Outside Windows the desktop check must always answer false; on Windows this test checks
    // nothing.
    EXPECT_FALSE(isWindowsDarkMode());
#endif
}

} // namespace
