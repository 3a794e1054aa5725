#pragma once

#include <QString>

namespace toolkit {

// Qt's own dialogs (file, print, print preview) speak the language given, where the system has
// Qt's translations for it. Loaded once, on first need, so that the start-up does not pay for it.
void UseQtTexts(const QString& language);

}  // namespace toolkit
