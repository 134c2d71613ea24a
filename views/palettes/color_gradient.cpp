/*
 * Computes colours from a palette's stops and fills a gradient with preset stop sets. getColorAt
 * relies on the stops being ascending by position. createPreset maps a preset number either to
 * stops written inline or to one of the named create functions. Every preset appends to the stops
 * already present, so filling a non-empty gradient keeps its old stops.
 */
#include "views/palettes/color_gradient.h"

#include <iostream>

QColor ColorGradient::getColorAt(double position) const
{
    // Finds the first stop at or above the position. It then interpolates from that stop a toward
    // the stop before it, b, with t = (position - a.mval) / (b.mval - a.mval).
    for (std::size_t k = 0; k < size(); ++k) {
        const GradientColorPoint& a = (*this)[k];
        if (a.mval < position)
            continue;
        // At k = 0, b is a itself, so d = 0 and t = 0: positions at or below the first stop get
        // its colour.
        const GradientColorPoint& b = (*this)[k > 0 ? k - 1 : 0];
        const double d = b.mval - a.mval;
        const double t = d != 0.0 ? (position - a.mval) / d : 0.0;
        // E.g. black at 0 and white at 1, position 0.25: t = (0.25 - 1) / -1 = 0.75, so each level
        // is int((1 - 0.75) * 255) = 63.
        auto level = [t](double from, double to) { return int((from + (to - from) * t) * 255.0); };
        return QColor(level(a.mr, b.mr), level(a.mg, b.mg), level(a.mb, b.mb), 255);
    }
    // Reached above the last stop or when there are no stops.
    return QColor(0, 0, 0, 255);
}

namespace {

// A stop from 8-bit components, as the presets are written.
GradientColorPoint stop(double position, int red, int green, int blue)
{
    // E.g. 255 becomes 1.0 and 0 becomes 0.0.
    return {red / 255.0, green / 255.0, blue / 255.0, position};
}

// The presets give most inner positions in single precision; they are kept
// as those values widened to double (0.2 is 0.20000000298023224).
double single(float position)
{
    // The float rounding is kept, so a position like 0.2f is not the double 0.2.
    return double(position);
}

} // namespace

void ColorGradient::createDarkRainbow()
{
    push_back(stop(0.0, 139, 34, 0));
    push_back(stop(single(0.2f), 204, 40, 43));
    push_back(stop(single(0.4f), 241, 234, 52));
    push_back(stop(single(0.6f), 111, 182, 116));
    push_back(stop(single(0.8f), 98, 180, 237));
    push_back(stop(1.0, 43, 45, 111));
}

void ColorGradient::createEarlyWinter()
{
    push_back(stop(0.0, 240, 240, 255));
    push_back(stop(single(0.2f), 79, 33, 24));
    push_back(stop(single(0.4f), 200, 68, 62));
    push_back(stop(single(0.55f), 219, 135, 62));
    push_back(stop(single(0.7f), 232, 194, 84));
    push_back(stop(single(0.8f), 189, 127, 36));
    push_back(stop(1.0, 139, 165, 37));
}

void ColorGradient::createRGB()
{
    push_back(stop(0.0, 0, 0, 0));
    push_back(stop(single(0.2f), 0, 0, 255));
    push_back(stop(single(0.35f), 0, 255, 255));
    push_back(stop(0.5, 0, 255, 0));
    push_back(stop(single(0.65f), 255, 255, 0));
    push_back(stop(single(0.8f), 255, 0, 0));
    push_back(stop(1.0, 255, 255, 255));
}

void ColorGradient::createTropicalParula()
{
    push_back(stop(0.0, 59, 43, 163));
    push_back(stop(single(0.2f), 71, 71, 248));
    GradientColorPoint cyan = stop(single(0.4f), 0, 255, 245);
    cyan.mr = 0.33;  // this preset's one component not written in 8-bit steps
    push_back(cyan);
    push_back(stop(single(0.6f), 153, 224, 107));
    push_back(stop(single(0.8f), 255, 190, 20));
    push_back(stop(1.0, 255, 255, 0));
}

void ColorGradient::createPreset(int type)
{
    switch (type) {
    case 0:
        // Presets 0 and 6 are the same two-stop ramp in opposite directions.
        push_back(stop(0.0, 0, 0, 0));
        push_back(stop(1.0, 255, 255, 255));
        break;
    case 1:
        push_back(stop(0.0, 0, 0, 255));
        push_back(stop(1.0, 255, 0, 0));
        break;
    case 2:
        createDarkRainbow();
        break;
    case 3:
        createEarlyWinter();
        break;
    case 4:
        createRGB();
        break;
    case 5:
        createTropicalParula();
        break;
    case 6:
        push_back(stop(0.0, 255, 255, 255));
        push_back(stop(1.0, 0, 0, 0));
        break;
    case 7:
        push_back(stop(0.0, 0, 0, 39));
        push_back(stop(0.25, 0, 36, 141));
        push_back(stop(0.5, 149, 68, 114));
        push_back(stop(0.75, 244, 123, 46));
        push_back(stop(1.0, 227, 255, 60));
        break;
    case 8:
        push_back(stop(0.0, 52, 0, 67));
        push_back(stop(0.25, 44, 60, 122));
        push_back(stop(0.5, 25, 128, 123));
        push_back(stop(0.75, 96, 202, 61));
        push_back(stop(1.0, 253, 231, 0));
        break;
    default:
        std::cerr << "Unknown gradient type. " << std::endl;
        break;
    }
}
