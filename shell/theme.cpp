/*
 * Switches the whole application between a dark palette and the standard palette, both on the
 * "Fusion" style. It also reads the Windows choice of theme for applications.
 */
#include "shell/theme.h"

#include <QApplication>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>

// Only the listed roles are set; every other role keeps QPalette's default.
QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(53, 53, 53));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, QColor(25, 25, 25));
    palette.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    palette.setColor(QPalette::ToolTipBase, Qt::white);
    palette.setColor(QPalette::ToolTipText, Qt::white);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Button, QColor(53, 53, 53));
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::BrightText, Qt::red);
    palette.setColor(QPalette::Link, QColor(42, 130, 218));
    return palette;
}

void applyDarkTheme()
{
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(darkPalette());
}

void applyLightTheme()
{
    // QApplication takes ownership of the style the factory creates.
    QStyle* style = QStyleFactory::create("Fusion");
    QApplication::setStyle(style);
    // setStyle keeps an application palette set earlier; go back to the style's own.
    QApplication::setPalette(QApplication::style()->standardPalette());
}

bool isWindowsDarkMode()
{
#ifdef Q_OS_WIN
    QSettings settings("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                       QSettings::NativeFormat);
    // A value of 0 means dark. A missing value reads as 1, which means light.
    return settings.value("AppsUseLightTheme", 1).toInt() == 0;
#else
    return false;
#endif
}
