#include "ui/toolkit/GridHistory.h"

#include <QUndoCommand>

#include "ui/toolkit/GridModel.h"

namespace toolkit {

namespace {

// Steps that only resize the grid share this id, so that a run of them is one step.
constexpr int ResizeOnly = 1;

}  // namespace

// The step is made before it is pushed, so the push's first redo has nothing to do.
class GridHistory::Step : public QUndoCommand {
public:
    Step(GridHistory* history, CellChanges changes, GridSize before, GridSize after)
        : history_(history), changes_(std::move(changes)), before_(before), after_(after)
    {
    }

    int id() const override { return changes_.empty() ? ResizeOnly : -1; }

    // A drag of the track bar resizes many times; undo takes the whole run back at once, and a
    // run that ends where it began is no step at all.
    bool mergeWith(const QUndoCommand* other) override
    {
        after_ = static_cast<const Step*>(other)->after_;
        setObsolete(after_ == before_);
        return true;
    }

    void undo() override { history_->Replay(changes_, before_, true); }

    void redo() override
    {
        if (made_) {
            made_ = false;
            return;
        }
        history_->Replay(changes_, after_, false);
    }

private:
    GridHistory* history_;
    CellChanges changes_;
    GridSize before_;
    GridSize after_;
    bool made_ = true;
};

GridHistory::GridHistory(GridModel* model) : QObject(model), model_(model)
{
    stack_.setUndoLimit(Depth);
}

void GridHistory::Begin()
{
    // What undo and redo write is the step they replay, not a new one.
    if (replaying_)
        return;
    if (depth_++ == 0) {
        sizeBefore_ = Size();
        open_.clear();
    }
}

void GridHistory::End()
{
    if (replaying_ || --depth_ > 0)
        return;
    for (auto cell = open_.begin(); cell != open_.end();)
        cell = cell->second.first == cell->second.second ? open_.erase(cell) : std::next(cell);
    const GridSize after = Size();
    if (!open_.empty() || after != sizeBefore_)
        stack_.push(new Step(this, std::move(open_), sizeBefore_, after));
    open_.clear();
}

void GridHistory::Write(int col, int row, const QString& text)
{
    Note(col, row, model_->Text(col, row), text);
    model_->SetText(col, row, text);
}

void GridHistory::RecordTyped(int col, int row, const QString& before)
{
    Begin();
    Note(col, row, before, model_->Text(col, row));
    End();
}

void GridHistory::Clear()
{
    stack_.clear();
}

void GridHistory::Note(int col, int row, const QString& before, const QString& after)
{
    const auto [cell, added] = open_.try_emplace({col, row}, before, after);
    if (!added)
        cell->second.second = after;
}

void GridHistory::Replay(const CellChanges& changes, GridSize size, bool back)
{
    const bool wasReplaying = replaying_;
    replaying_ = true;
    emit SizeWanted(size);
    for (const auto& [cell, texts] : changes)
        model_->SetText(cell.first, cell.second, back ? texts.first : texts.second);
    replaying_ = wasReplaying;
    if (!changes.empty())
        emit Replayed();
}

GridSize GridHistory::Size() const
{
    return {model_->ColCount(), model_->RowCount()};
}

}  // namespace toolkit
