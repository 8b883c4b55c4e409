/*
 * Picks black or white text for a background: each colour's sRGB channels are made linear,
 * weighted into relative luminance, and the two contrast ratios are compared.
 */
#include "ui/app/text_contrast.h"

#include <algorithm>
#include <cmath>

namespace lumio {
namespace {

double linear(double channel) { return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4); }

double luminance(const QColor& colour) {
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

}  // namespace

double contrastRatio(const QColor& first, const QColor& second) {
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor readableTextOn(const QColor& background) {
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // A tie goes to black; a white background gives 1.05/0.05 = 21 against black and 1 against
    // white, so black.
    return contrastRatio(background, black) >= contrastRatio(background, white) ? black : white;
}

}  // namespace lumio
