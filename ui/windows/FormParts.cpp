/*
 * Builds and names the controls of the program's forms and sizes their windows. The Make functions
 * create a control under its parent, which then owns it, and pass it through Place for its object
 * name and geometry. Outer sizes go to the window's own WindowFit. Pictures are kept in
 * QPixmapCache, and icons ask Picture for theirs through LazyIcon.
 */
#include "ui/windows/FormParts.h"

#include <QFileInfo>
#include <QIcon>
#include <QPixmapCache>

#include "ui/windows/BitmapFile.h"
#include "ui/toolkit/LazyIcon.h"
#include "ui/toolkit/WindowFit.h"

void SetOuterSize(QWidget* window, int width, int height)
{
    toolkit::WindowFit::Of(window)->SetOuterSize({width, height});
}

void SetOuterWidth(QWidget* window, int width)
{
    toolkit::WindowFit::Of(window)->SetOuterWidth(width);
}

void StartForm(QWidget* form, const char* name, const QString& title, const QFont& font)
{
    form->setObjectName(QString::fromLatin1(name));
    form->setWindowTitle(title);
    form->setFont(font);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place,
                  const QFont& font)
{
    auto* label = Place(new QLabel(text, parent), name, place);
    label->setFont(font);
    return label;
}

toolkit::ReadOnlyField* MakeField(QWidget* parent, const char* name, const QRect& place)
{
    return Place(new toolkit::ReadOnlyField(parent), name, place);
}

void NameByLabel(QWidget* control, const QLabel* label)
{
    QString name = label->text();
    // The arrow is tested first, so a text that ends in both, such as "N: ->", becomes "N:" and
    // then "N".
    for (const QString& end : {QStringLiteral(" ->"), QStringLiteral(":")})
        if (name.endsWith(end))
            name.chop(end.size());
    control->setAccessibleName(name);
}

toolkit::Bevel* MakeBevel(QWidget* parent, const char* name, toolkit::Bevel::Style style,
                          const QRect& place)
{
    return Place(new toolkit::Bevel(parent, style), name, place);
}

toolkit::PictureButton* MakePictureButton(QWidget* parent, const char* name, const QString& caption,
                                          const QString& picture, const QRect& place, const QFont& font)
{
    auto* button = Place(new toolkit::PictureButton(parent, caption, PictureIcon(picture)), name, place);
    button->setFont(font);
    return button;
}

// Read once, however many windows show it.
QPixmap Picture(const QString& resource)
{
    QPixmap picture;
    if (!QPixmapCache::find(resource, &picture)) {
        // The suffix names the format because ReadNamedFormat turns detection off:
        // ":/pictures/icon.png" is read as png, so a picture's suffix must match its content.
        QImageReader reader(resource, QFileInfo(resource).suffix().toLatin1());
        picture = QPixmap::fromImage(ReadNamedFormat(reader));
        QPixmapCache::insert(resource, picture);
    }
    return picture;
}

QIcon PictureIcon(const QString& resource)
{
    return toolkit::LazyIcon([resource] { return Picture(resource); });
}

void NumberColumns(toolkit::StringGrid* grid, const QString& prefix, int first, int last, int shift)
{
    // A shift of -1 puts k = 1 in column 0, for a grid without a header column. With first above
    // last nothing is written.
    for (int k = first; k <= last; ++k)
        grid->SetCell(k + shift, 0, prefix + IntegerText(k));
}

void NumberRows(toolkit::StringGrid* grid, const QString& prefix, int first, int last)
{
    for (int k = first; k <= last; ++k)
        grid->SetCell(0, k, prefix + IntegerText(k));
}
