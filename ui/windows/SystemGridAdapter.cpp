/*
 * Passes the session's cell reads to the grid, which takes column before row.
 */
#include "ui/windows/SystemGridAdapter.h"

#include "ui/toolkit/StringGrid.h"

void SystemGridAdapter::CommitTyping()
{
    grid_.CommitEditor();
}

std::string SystemGridAdapter::Cell(int row, int col) const
{
    return grid_.Cell(col, row).toStdString();
}
