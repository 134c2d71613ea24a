#pragma once
// The profile view's show types: which layer colours the surface, which
// array the isolines follow, which overlay is drawn and the texts of title
// and colour bar. Types 2-5 velocity (isolines, filled isolines, rays,
// plain); then per quantity plain, isolines, rays: 7-9 vertical gradient,
// 10-12 normalized vertical gradient, 13-15 Laplacian, 16-18 information
// density, 19-21 attenuation, 22-24 Q factor. 6 is no state: "keep".

#include <QString>

// The per-cell layers, in the order of the view's layer ranges.
enum class ProfileLayer {
    VerticalGradient = 0,
    NormalizedGradient = 1,
    Laplacian = 2,
    Velocity = 3,
    InformationDensity = 4,
    Attenuation = 5,
    QFactor = 6,
};
constexpr int kProfileLayerCount = 7;

constexpr int kKeepShowType = 6;

// The layer that colours the surface (velocity for types outside 7..24).
ProfileLayer surfaceLayer(int showType);
// The layer whose isolines belong to the type (velocity up to 15 and outside 0..24).
ProfileLayer isolineLayer(int showType);
bool isIsolineType(int showType);
bool isRayType(int showType);
// Whether the type is one of the table (0..5 and 7..24).
bool isKnownShowType(int showType);

// The translated type title; empty for types without one.
QString showTypeTitle(int showType);
// The colour-bar title: the unit of the layer shown.
QString colourBarTitle(int showType);
// The title line: "<title> - <type title> - relative RMSE <misfit> %", the misfit of
// the attenuation types 19..24 from rmseAttenuation, else from rmseTomography,
// "-" while a misfit is not computed (negative).
QString profileTitleText(const QString& documentTitle, int showType, double rmseTomography, double rmseAttenuation);
