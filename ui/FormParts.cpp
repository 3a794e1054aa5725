#include "ui/FormParts.h"

void SetOuterSize(QWidget* window, int width, int height)
{
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    window->setFixedSize(width - frame.width(), height - frame.height());
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place,
                  const QFont& font)
{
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

void NameByLabel(QWidget* control, const QLabel* label)
{
    QString name = label->text();
    for (const QString& end : {QStringLiteral(" ->"), QStringLiteral(":")})
        if (name.endsWith(end))
            name.chop(end.size());
    control->setAccessibleName(name);
}

toolkit::Bevel* MakeBevel(QWidget* parent, const char* name, toolkit::Bevel::Style style,
                          const QRect& place)
{
    auto* bevel = new toolkit::Bevel(parent, style);
    bevel->setObjectName(QString::fromLatin1(name));
    bevel->setGeometry(place);
    return bevel;
}
