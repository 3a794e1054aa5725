#pragma once

namespace toolkit {

// Enter after a run of Tabs goes one row down, back in the column where the run
// began, so that a system is typed row by row with Tab … Tab, Enter.
class TabRun {
public:
    // The cell editor is being left with Tab from this column; the move that
    // follows belongs to the run.
    void TabFrom(int col)
    {
        if (start_ < 0)
            start_ = col;
        tabbing_ = true;
    }
    void TabDone() { tabbing_ = false; }

    // Any other move of the current cell ends the run.
    void Moved()
    {
        if (!tabbing_)
            start_ = -1;
    }

    // Where Enter from this column goes; it ends the run.
    int EnterColumn(int col)
    {
        const int target = start_ >= 0 ? start_ : col;
        start_ = -1;
        return target;
    }

private:
    int start_ = -1;
    bool tabbing_ = false;
};

}  // namespace toolkit
