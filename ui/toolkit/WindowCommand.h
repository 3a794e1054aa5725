#pragma once

#include <QKeySequence>
#include <QString>

class QAction;
class QObject;

namespace toolkit {

// A command of a window: its key works anywhere in the owner's window and stands beside its
// words in every context menu that offers it.
QAction* WindowCommand(QObject* owner, const QString& text, const QKeySequence& key);

}  // namespace toolkit
