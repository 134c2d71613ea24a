#pragma once
// Application themes: the dark palette on the "Fusion" style, the plain
// "Fusion" style with its standard palette, and the desktop's own choice.

#include <QPalette>

QPalette darkPalette();

// Sets the "Fusion" style and the dark palette.
void applyDarkTheme();

// Sets the "Fusion" style and its standard palette, undoing an earlier dark theme.
void applyLightTheme();

// On Windows, whether the registry says applications use the dark theme;
// elsewhere the answer is light (false) without reading any settings.
bool isWindowsDarkMode();
