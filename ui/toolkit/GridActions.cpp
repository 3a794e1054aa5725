/*
 * Builds a grid's commands as actions on the grid itself, so that shortcuts, key lookup and the
 * context menu share the same objects. Without a history the editing commands are not made and
 * their pointers stay null. Whether a command is enabled follows signals of the undo stack, the
 * clipboard and the grid's selection.
 */
#include "ui/toolkit/GridActions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QUndoStack>

#include "ui/toolkit/StringGrid.h"

namespace toolkit {

namespace {

QList<QKeySequence> Standard(QKeySequence::StandardKey key)
{
    return QKeySequence::keyBindings(key);
}

// Ctrl+Y as many desktops have it and Ctrl+Shift+Z as others do, besides the platform's own.
QList<QKeySequence> RedoKeys()
{
    // Setting these two first makes Ctrl+Y the primary shortcut, the one a menu shows. The
    // platform's own bindings join only if they are not among them already.
    QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
    for (const QKeySequence& key : Standard(QKeySequence::Redo))
        if (!keys.contains(key))
            keys << key;
    return keys;
}

}  // namespace

GridActions::GridActions(StringGrid* grid, QUndoStack* history) : QObject(grid), grid_(grid)
{
    // The order of the Add calls is the order of the menu.
    if (history != nullptr) {
        undo_ = Add(QStringLiteral("Отменить"), Standard(QKeySequence::Undo));
        redo_ = Add(QStringLiteral("Повторить"), RedoKeys());
        AddSeparator();
        cut_ = Add(QStringLiteral("Вырезать"), Standard(QKeySequence::Cut));
    }
    copy_ = Add(QStringLiteral("Копировать"), Standard(QKeySequence::Copy));
    if (history != nullptr) {
        paste_ = Add(QStringLiteral("Вставить"), Standard(QKeySequence::Paste));
        delete_ = Add(QStringLiteral("Удалить"), {QKeySequence(QKeySequence::Delete), QKeySequence(Qt::Key_Backspace)});
    }
    AddSeparator();
    selectAll_ = Add(QStringLiteral("Выделить всё"), Standard(QKeySequence::SelectAll));

    connect(copy_, &QAction::triggered, grid, &StringGrid::Copy);
    connect(selectAll_, &QAction::triggered, grid, &StringGrid::SelectValues);
    // The selection model is the one the grid has at this moment, so the grid must be given its
    // model before its actions.
    connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, &GridActions::FollowSelection);
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &GridActions::FollowSelection);
    // Signals report changes only, so the starting state is set by hand here, as it is for undo,
    // redo and paste below.
    FollowSelection();
    if (history == nullptr)
        return;

    connect(undo_, &QAction::triggered, grid, &StringGrid::Undo);
    connect(redo_, &QAction::triggered, grid, &StringGrid::Redo);
    connect(cut_, &QAction::triggered, grid, &StringGrid::Cut);
    connect(paste_, &QAction::triggered, grid, &StringGrid::Paste);
    connect(delete_, &QAction::triggered, grid, &StringGrid::ClearSelected);
    undo_->setEnabled(history->canUndo());
    redo_->setEnabled(history->canRedo());
    connect(history, &QUndoStack::canUndoChanged, undo_, &QAction::setEnabled);
    connect(history, &QUndoStack::canRedoChanged, redo_, &QAction::setEnabled);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &GridActions::FollowClipboard);
    FollowClipboard();
}

QAction* GridActions::Add(const QString& text, const QList<QKeySequence>& keys)
{
    auto* action = new QAction(text, grid_);
    action->setShortcuts(keys);
    // With this context a key works while the grid itself has the focus; an open cell editor,
    // which takes the focus, keeps Ctrl+C and the like for its own text.
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setShortcutVisibleInContextMenu(true);
    grid_->addAction(action);
    // The list tells the grid's own actions from those a window adds later.
    own_ << action;
    return action;
}

void GridActions::AddSeparator()
{
    auto* separator = new QAction(grid_);
    separator->setSeparator(true);
    grid_->addAction(separator);
    own_ << separator;
}

QAction* GridActions::CommandOf(const QKeyEvent* event) const
{
    // Keys of the numeric pad carry an extra modifier that the shortcuts lack; without dropping
    // it, Delete on the pad would match nothing. Separators have no shortcuts and never match,
    // while a disabled action is still returned.
    const QKeySequence pressed(QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key())));
    for (QAction* action : own_)
        if (action->shortcuts().contains(pressed))
            return action;
    return nullptr;
}

void GridActions::ShowMenu(const QPoint& globalPos)
{
    FollowSelection();
    // FollowClipboard uses paste_ unchecked, so a read-only grid must not reach it.
    if (paste_ != nullptr)
        FollowClipboard();
    QMenu menu(grid_);
    bool windowsOwn = false;
    for (QAction* action : grid_->actions()) {
        // The separator goes in once, before the first action that is not the grid's own; a grid
        // with no added actions gets none at the end.
        if (!windowsOwn && !own_.contains(action)) {
            menu.addSeparator();
            windowsOwn = true;
        }
        menu.addAction(action);
    }
    menu.exec(globalPos);
}

void GridActions::FollowClipboard()
{
    paste_->setEnabled(!QApplication::clipboard()->text().isEmpty());
}

void GridActions::FollowSelection()
{
    const bool chosen = grid_->HasChosenCells();
    // In a read-only grid cut and delete are null and are passed over.
    for (QAction* action : {cut_, copy_, delete_})
        if (action != nullptr)
            action->setEnabled(chosen);
}

}  // namespace toolkit
