#include "ui/toolkit/Fonts.h"

#include <QStringList>

namespace toolkit {

namespace {

QFont FontOf(const QStringList& families, int pixelHeight, bool bold)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

}  // namespace

QFont WindowFont(int pixelHeight, bool bold)
{
    return FontOf({"MS Sans Serif", "Liberation Sans", "DejaVu Sans"}, pixelHeight, bold);
}

QFont TimesFont(int pixelHeight, bool bold)
{
    return FontOf({"Times New Roman", "Liberation Serif", "DejaVu Serif"}, pixelHeight, bold);
}

}  // namespace toolkit
