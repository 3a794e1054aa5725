#pragma once

#include <QString>

namespace toolkit {

// Qt's own dialogs (file, print, print preview) speak the language given, where the system has
// Qt's translations for it. Loaded once, on first need, so that the start-up does not pay for it.
void UseQtTexts(const QString& language);

// The same, for the menus Qt makes itself (a line edit's copy and select-all): the translations
// are loaded as the first context menu of the program is asked for, before it is built.
void UseQtTextsFromFirstMenu(const QString& language);

}  // namespace toolkit
