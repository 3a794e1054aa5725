#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QWidget;

// The program's file dialogs. Each starts in the folder chosen last in this run, else in the
// user's documents folder (in the browser session, where uploads land).

// Where a file the program writes goes. The dialog proposes a name of `stem`, today's date and N
// that no file there has yet; the first filter's ending is added to a name typed without one.
// Empty when the user cancels.
QString AskSavePath(QWidget* parent, const QString& caption, const QString& stem, int n,
                    const QStringList& filters);

// Which file to read; empty when the user cancels.
QString AskOpenPath(QWidget* parent, const QString& caption, const QStringList& filters);

// Writes the file whole or not at all: on failure a file already there stays as it was, and the
// error box says why.
bool SaveBytes(const QString& path, const QByteArray& bytes);
