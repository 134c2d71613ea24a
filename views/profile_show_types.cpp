/*
 * Maps the integer show types 0 to 24 to the layer that colours the surface, the layer of its
 * isolines, whether isolines or rays are overlaid, and the translated titles. From 7 on, types
 * come in triples: the plain surface, then the surface with isolines, then the surface with rays.
 * Velocity uses 2 to 5. Titles are stored untranslated and looked up with the "vtkViewer" context
 * only when asked for, so they follow the current translator.
 */
#include "views/profile_show_types.h"

#include <QCoreApplication>

// Types 7 to 15 colour the surface with a gradient or the Laplacian, while isolineLayer returns
// Velocity for them. For example, type 8 has a vertical-gradient surface, but isolineLayer(8) is
// Velocity.
ProfileLayer surfaceLayer(int showType)
{
    if (showType >= 7 && showType <= 9)
        return ProfileLayer::VerticalGradient;
    if (showType >= 10 && showType <= 12)
        return ProfileLayer::NormalizedGradient;
    if (showType >= 13 && showType <= 15)
        return ProfileLayer::Laplacian;
    return isolineLayer(showType);
}

// Every type outside 16 to 24, including negative and unknown values, gives Velocity.
ProfileLayer isolineLayer(int showType)
{
    if (showType >= 16 && showType <= 18)
        return ProfileLayer::InformationDensity;
    if (showType >= 19 && showType <= 21)
        return ProfileLayer::Attenuation;
    if (showType >= 22 && showType <= 24)
        return ProfileLayer::QFactor;
    return ProfileLayer::Velocity;
}

bool isIsolineType(int showType)
{
    switch (showType) {
    // These are 2 and 3 (velocity with lines or filled lines) and the middle member of each triple
    // from 7 on.
    case 2: case 3: case 8: case 11: case 14: case 17: case 20: case 23:
        return true;
    default:
        return false;
    }
}

bool isRayType(int showType)
{
    switch (showType) {
    // These are 4 and the last member of each triple from 7 on.
    case 4: case 9: case 12: case 15: case 18: case 21: case 24:
        return true;
    default:
        return false;
    }
}

bool isKnownShowType(int showType)
{
    // kKeepShowType is excluded even though it lies inside 0 to 24.
    return showType >= 0 && showType <= 24 && showType != kKeepShowType;
}

namespace {

// The untranslated type title (marked for the translation tools), or null.
const char* showTypeTitleSource(int showType)
{
    // QT_TRANSLATE_NOOP only marks the literal and returns it unchanged; the translation happens
    // in showTypeTitle. Types 0, 1 and 6 and values out of range return null.
    switch (showType) {
    case 2: return QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Velocity with Isolines");
    case 3: return QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Velocity with Filled Isolines");
    case 4: return QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Velocity with Rays");
    case 5: return QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Velocity");
    case 7: return QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Vertical Gradient");
    case 8: return QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Vertical Gradient with Isolines");
    case 9: return QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Vertical Gradient with Rays");
    case 10: return QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Normalized Vertical Gradient");
    case 11: return QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Normalized Vertical Gradient with Isolines");
    case 12: return QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Normalized Vertical Gradient with Rays");
    case 13: return QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Laplacian Gradient");
    case 14: return QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Laplacian Gradient with Isolines");
    case 15: return QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Laplacian Gradient with Rays");
    case 16: case 17: case 18: return QT_TRANSLATE_NOOP("vtkViewer", "Ray density");
    case 19: case 20: case 21: return QT_TRANSLATE_NOOP("vtkViewer", "Attenuation tomography");
    case 22: case 23: case 24: return QT_TRANSLATE_NOOP("vtkViewer", "Quality Factor tomography");
    default: return nullptr;
    }
}

} // namespace

QString showTypeTitle(int showType)
{
    const char* source = showTypeTitleSource(showType);
    // The lookup uses the same context as the mark, or the translation entry would not be found. A
    // null source gives an empty title.
    return source ? QCoreApplication::translate("vtkViewer", source) : QString();
}

QString colourBarTitle(int showType)
{
    // The checks are ranges over the triples. Every other type, including 0 to 9 and 13 to 15,
    // falls to "(m/s)", while 10 to 12 get no unit.
    if (showType >= 16 && showType <= 18)
        return "ray/cell";
    if (showType >= 19 && showType <= 21)
        return "dB";
    if (showType >= 10 && showType <= 12)
        return QString();
    if (showType >= 22 && showType <= 24)
        return "Q-Factor";
    return "(m/s)";
}

QString profileTitleText(const QString& documentTitle, int showType, double rmseTomography, double rmseAttenuation)
{
    // Types 19 to 24 (attenuation and Q factor) use the attenuation misfit. A negative misfit is
    // shown as "-", and 1.5 prints as "1.500000".
    const double misfit = showType >= 19 && showType <= 24 ? rmseAttenuation : rmseTomography;
    // Fixed notation with six decimals, in the C locale whatever the desktop's.
    const QString misfitText = misfit >= 0.0 ? QString::number(misfit, 'f', 6) : QString("-");
    // The per cent of the mean pick (or attenuation), not a time: said so, as
    // the log and the progress give the misfit in ms.
    return documentTitle + " - " + showTypeTitle(showType) + " - " +
           QCoreApplication::translate("vtkViewer", "relative RMSE") + " " + misfitText + " %";
}
