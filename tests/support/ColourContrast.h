#pragma once

#include <QColor>

#include <algorithm>
#include <cmath>

namespace TestSupport {

// The contrast ratio of two colours as the web's accessibility guidelines measure it, from 1
// (the same) to 21 (black on white): text wants 4.5, shapes 3.
inline double ContrastRatio(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](double channel) {
            return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
               0.0722 * linear(colour.blueF());
    };
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

} // namespace TestSupport
