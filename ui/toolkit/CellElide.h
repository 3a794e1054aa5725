#pragma once

#include <QFontMetrics>
#include <QString>

namespace toolkit {

// The text a cell of the given text width shows. A text that does not fit keeps
// its sign, as many leading characters as fit, "…" and then its whole exponent
// part ("1…E-38"); a text without an exponent is cut at the right.
QString ElideCellText(const QString& text, const QFontMetrics& metrics, int width);

}  // namespace toolkit
