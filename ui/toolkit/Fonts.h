#pragma once

#include <QFont>

namespace toolkit {

// The windows are laid out in pixels for a sans-serif face of this character height;
// the fallbacks keep the metrics close where that face is missing.
QFont WindowFont(int pixelHeight, bool bold = false);

QFont TimesFont(int pixelHeight, bool bold);

}  // namespace toolkit
