#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QAction;
class QKeyEvent;
class QPoint;
class QUndoStack;

namespace toolkit {

class StringGrid;

// A grid's commands as actions with the standard keys. They belong to the grid
// (QWidget::actions), so that its context menu is built from them: an action that
// the window adds to the grid appears in the menu after the grid's own. Their keys
// work while the grid has the focus. The read-only grids have Copy and Select All.
class GridActions : public QObject {
    Q_OBJECT

public:
    // A read-only grid passes no history.
    GridActions(StringGrid* grid, QUndoStack* history);

    QAction* Undo() const { return undo_; }
    QAction* Redo() const { return redo_; }
    QAction* Cut() const { return cut_; }
    QAction* Copy() const { return copy_; }
    QAction* Paste() const { return paste_; }
    QAction* Delete() const { return delete_; }
    QAction* SelectAll() const { return selectAll_; }

    // The command whose key this is, or null.
    QAction* CommandOf(const QKeyEvent* event) const;

    // The grid's actions as a context menu: its own, then the window's after a separator.
    void ShowMenu(const QPoint& globalPos);

private:
    QAction* Add(const QString& text, const QList<QKeySequence>& keys);
    void AddSeparator();
    void FollowClipboard();
    void FollowSelection();

    StringGrid* grid_;
    QList<QAction*> own_;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QAction* cut_ = nullptr;
    QAction* copy_ = nullptr;
    QAction* paste_ = nullptr;
    QAction* delete_ = nullptr;
    QAction* selectAll_ = nullptr;
};

}  // namespace toolkit
