#pragma once

#include <QString>

#include "core/Float48.h"

// A stored number and a count as every window and the report show them.
QString NumberText(const Float48& value);
QString IntegerText(int value);
