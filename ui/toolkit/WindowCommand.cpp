/*
 * Builds a QAction that its owner deletes; the key works once the action is added to a widget.
 */
#include "ui/toolkit/WindowCommand.h"

#include <QAction>

namespace toolkit {

QAction* WindowCommand(QObject* owner, const QString& text, const QKeySequence& key)
{
    auto* action = new QAction(text, owner);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setShortcutVisibleInContextMenu(true);
    return action;
}

}  // namespace toolkit
