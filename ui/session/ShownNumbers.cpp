/*
 * Hands on the core's own number texts as QString, adding no formatting.
 */
#include "ui/session/ShownNumbers.h"

#include "core/NumberText.h"
#include "core/StoredNumber.h"

QString NumberText(const Float48& value)
{
    return QString::fromStdString(StoredText(value));
}

QString IntegerText(int value)
{
    return QString::fromStdString(FormatInteger(value));
}
