#pragma once
// Readable text on a coloured background: black or white, whichever stands out more (the contrast ratio
// of relative luminances, as accessibility guidelines measure it).
#include <QColor>

namespace lumio {

// (L1 + 0.05) / (L2 + 0.05) of the lighter and the darker colour's relative luminance: 1 to 21.
double contrastRatio(const QColor& first, const QColor& second);
// Black or white, whichever contrasts more with `background`.
QColor readableTextOn(const QColor& background);

}  // namespace lumio
