#include <gtest/gtest.h>

#include "shell/languages.h"
#include "shell/theme.h"

#include <QApplication>
#include <QStyle>
#include <QTranslator>
#include <set>
#include <string>

namespace {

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
    ASSERT_EQ(found.size(), 2u);
    std::set<std::string> codes;
    for (const auto& entry : found) {
        codes.insert(entry.first.toStdString());
        EXPECT_EQ(entry.second, "lang_" + entry.first + ".qm");
        QTranslator translator;
        EXPECT_TRUE(translator.load(entry.second, ":/languages/"));
    }
    EXPECT_EQ(codes, (std::set<std::string>{"en", "it"}));
}

TEST(Languages, ItalianTranslatesTheMainWindowAndSettingsTexts)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load("lang_it.qm", ":/languages/"));
    EXPECT_EQ(translator.translate("morvelian_MainWindows", "Project"), "Progetto");
    EXPECT_EQ(translator.translate("morvelian_MainWindows", "The document has been modified"),
              QString::fromUtf8("Il documento è stato modificato"));
    EXPECT_EQ(translator.translate("SettingDialog", "Dark theme"), "Tema scuro");
}

TEST(Theme, DarkPaletteColours)
{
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
    EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");
    applyLightTheme();
    EXPECT_EQ(QApplication::palette().color(QPalette::Window),
              QApplication::style()->standardPalette().color(QPalette::Window));
    EXPECT_NE(QApplication::palette().color(QPalette::Window), QColor(53, 53, 53));
}

TEST(Theme, DarkThemeSurvivesTheStyleSetAfterTheWindow)
{
    // main sets the "fusion" style once more after the window has applied its theme.
    applyDarkTheme();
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
    EXPECT_FALSE(isWindowsDarkMode());
#endif
}

} // namespace
