/*
 * Times pasting clipboard text into the main window's grid, and undoing and redoing such a paste.
 * Each benchmark makes its own windows, fills the clipboard and makes cell (1, 1) current, since
 * the system has to land from its first coefficient. After the loop each checks the state left
 * behind, so a paste that did nothing is reported as an error and not as a fast time.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QString>
#include <memory>

#include "ui/Startup.h"
#include "ui/windows/Main.h"
#include "ui/windows/Unit2.h"
#include "ui/windows/Unit3.h"

namespace {

// A system of 20 equations as a spreadsheet copies it.
QString LargestSystem()
{
    QString text;
    for (int r = 1; r <= MaxUnknowns; ++r) {
        for (int c = 1; c <= MaxUnknowns + 1; ++c)
            text += QString::number(-1234.5678 * r / c, 'g', 15) + (c <= MaxUnknowns ? "\t" : "\r\n");
    }
    return text;
}

// Five megabytes of lines that split into two cells each.
QString HostileText()
{
    QString text;
    // The shift binds tighter than the comparison: the limit is 5 · 2^20 = 5242880 characters,
    // passed after 873814 pieces of six.
    while (text.size() < 5 << 20)
        text += QString::fromUtf8("\x01\x7f;\x1b\x08\r");
    return text;
}

std::unique_ptr<TForm1> MakeWindows()
{
    std::unique_ptr<TForm1> main = CreateSolvingWindows();
    return main;
}

// Each paste starts at N = 5, so that it changes N to 20 and resizes both windows.
void PasteLargestSystem(benchmark::State& state)
{
    const std::unique_ptr<TForm1> main = MakeWindows();
    QApplication::clipboard()->setText(LargestSystem());
    for (auto _ : state) {
        // Shrinking the system and moving the current cell back are left out of the time.
        state.PauseTiming();
        main->TrackBar1->setValue(5);
        main->StringGrid2->setCurrentIndex(main->StringGrid2->model()->index(1, 1));
        state.ResumeTiming();
        main->StringGrid2->Paste();
    }
    // Cell takes the column before the row, so (21, 20) is the last equation's right-hand side,
    // the final cell of the pasted text.
    if (main->Session().N() != MaxUnknowns || main->StringGrid2->Cell(21, 20).isEmpty())
        state.SkipWithError("the paste did not make a system of 20");
}
BENCHMARK(PasteLargestSystem)->Unit(benchmark::kMicrosecond);

// Undo takes the system of 20 back to N = 5 and its cells, redo makes it again.
void UndoAndRedoLargestPaste(benchmark::State& state)
{
    const std::unique_ptr<TForm1> main = MakeWindows();
    QApplication::clipboard()->setText(LargestSystem());
    main->StringGrid2->setCurrentIndex(main->StringGrid2->model()->index(1, 1));
    // One paste gives undo something to take back. Each pass ends with a redo, so the next starts
    // from the pasted system again.
    main->StringGrid2->Paste();
    for (auto _ : state) {
        main->StringGrid2->Undo();
        main->StringGrid2->Redo();
    }
    if (main->Session().N() != MaxUnknowns || main->StringGrid2->Cell(21, 20).isEmpty())
        state.SkipWithError("undo and redo did not end at the system of 20");
}
BENCHMARK(UndoAndRedoLargestPaste)->Unit(benchmark::kMicrosecond);

void PasteFiveMegabytes(benchmark::State& state)
{
    const std::unique_ptr<TForm1> main = MakeWindows();
    QApplication::clipboard()->setText(HostileText());
    main->StringGrid2->setCurrentIndex(main->StringGrid2->model()->index(1, 1));
    for (auto _ : state)
        main->StringGrid2->Paste();
    // This label text says that the part of the paste outside the system was dropped.
    if (main->Label3->text() != QStringLiteral("Часть вставки вне системы отброшена !"))
        state.SkipWithError("the paste was not cut");
}
BENCHMARK(PasteFiveMegabytes)->Unit(benchmark::kMillisecond);

}  // namespace
