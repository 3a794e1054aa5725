/*
 * Passes window sizing on to WindowFit and builds a form's plain controls, each created as a child
 * of the given parent, which therefore deletes it.
 */
#include "ui/FormParts.h"

#include "ui/toolkit/WindowFit.h"

void SetOuterSize(QWidget* window, int width, int height)
{
    toolkit::WindowFit::Of(window)->SetOuterSize({width, height});
}

void SetOuterWidth(QWidget* window, int width)
{
    toolkit::WindowFit::Of(window)->SetOuterWidth(width);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place,
                  const QFont& font)
{
    // The returned pointer is for the form's use and must not outlive parent. The name is read as
    // Latin-1, so it has to stay within that character set.
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setFont(font);
    return label;
}

toolkit::ReadOnlyField* MakeField(QWidget* parent, const char* name, const QRect& place)
{
    auto* field = new toolkit::ReadOnlyField(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(place);
    return field;
}

toolkit::Bevel* MakeBevel(QWidget* parent, const char* name, toolkit::Bevel::Style style,
                          const QRect& place)
{
    auto* bevel = new toolkit::Bevel(parent, style);
    bevel->setObjectName(QString::fromLatin1(name));
    bevel->setGeometry(place);
    return bevel;
}
