#include "ui/toolkit/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace toolkit {

namespace {

// The designed face first where it is installed. A missing first family costs the font
// database a fallback query for every font made from it, a good share of the start-up,
// while the faces after it would be chosen all the same.
QStringList Installed(const QString& designed, const QStringList& twins)
{
    if (QFontDatabase::families().contains(designed, Qt::CaseInsensitive))
        return QStringList{designed} + twins;
    return twins;
}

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
    static const QStringList families = Installed("MS Sans Serif", {"Liberation Sans", "DejaVu Sans"});
    return FontOf(families, pixelHeight, bold);
}

QFont TimesFont(int pixelHeight, bool bold)
{
    static const QStringList families = Installed("Times New Roman", {"Liberation Serif", "DejaVu Serif"});
    return FontOf(families, pixelHeight, bold);
}

}  // namespace toolkit
