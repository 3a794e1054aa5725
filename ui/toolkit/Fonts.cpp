#include "ui/toolkit/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace toolkit {

namespace {

// The designed face first where it is installed, then its twins; otherwise the first twin that is
// installed, alone. A missing first family costs the font database a fallback query for every
// font made from it, and a list of families makes it gather the fallback faces of each at once,
// together a good share of the start-up; one family looks its fallbacks up only for a character
// it lacks.
QStringList Installed(const QString& designed, const QStringList& twins)
{
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(designed, Qt::CaseInsensitive))
        return QStringList{designed} + twins;
    for (const QString& twin : twins)
        if (installed.contains(twin, Qt::CaseInsensitive))
            return {twin};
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
