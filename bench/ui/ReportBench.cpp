#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QString>
#include <memory>
#include <random>

#include "core/Random.h"
#include "ui/Startup.h"
#include "ui/windows/Main.h"
#include "ui/report/ReportCommands.h"
#include "ui/report/ReportContent.h"
#include "ui/report/ReportDocument.h"
#include "ui/windows/Unit2.h"
#include "ui/windows/Unit3.h"

namespace {

// The largest report: 20 equations of 15-digit decimals, solved and refined in 50 passes, so that
// it holds every exact figure and both charts.
std::unique_ptr<TForm1> RefinedWindows()
{
    std::unique_ptr<TForm1> main = CreateSolvingWindows();
    main->TrackBar1->setValue(MaxUnknowns);
    std::mt19937_64 random(11);
    std::uniform_int_distribution<long long> mantissa(100000000000000, 999999999999999);
    std::uniform_int_distribution<int> exponent(-3, 2);
    for (int r = 1; r <= MaxUnknowns; ++r)
        for (int c = 1; c <= MaxUnknowns + 1; ++c)
            main->StringGrid2->SetCell(c, r, QStringLiteral("%1E%2").arg(mantissa(random)).arg(exponent(random) - 14));
    Form3->TrackBar1->setValue(50);
    Form3->Button1->click();
    return main;
}

// Whether the watched widget has been painted since the flag was last cleared.
class PaintSeen : public QObject {
public:
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            seen = true;
        return QObject::eventFilter(watched, event);
    }
};

// Reading the windows, laying the report out and writing the PDF, as "Сохранить отчёт в PDF…"
// does after its dialog.
void ReportToPdf(benchmark::State& state)
{
    const std::unique_ptr<TForm1> main = RefinedWindows();
    if (!main->Session().Last().refined)
        state.SkipWithError("the system was not refined");
    qint64 bytes = 0;
    for (auto _ : state)
        bytes = ReportPdf(main->Reports->Read()).size();
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ReportToPdf)->Unit(benchmark::kMillisecond);

// From "Отчёт…" to the preview's first page painted.
void ReportPreviewShown(benchmark::State& state)
{
    const std::unique_ptr<TForm1> main = RefinedWindows();
    main->show();
    QApplication::processEvents();
    for (auto _ : state) {
        std::unique_ptr<QDialog> preview = main->Reports->MakePreview();
        auto* pages = preview->findChild<QPrintPreviewWidget*>();
        PaintSeen painted;
        pages->findChild<QGraphicsView*>()->viewport()->installEventFilter(&painted);
        preview->show();
        QElapsedTimer waited;
        waited.start();
        while (!painted.seen && waited.elapsed() < 5000)
            QApplication::processEvents();
        if (!painted.seen || pages->pageCount() < 2)
            state.SkipWithError("the preview showed no pages");
        state.PauseTiming();
        preview.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ReportPreviewShown)->Unit(benchmark::kMillisecond);

}  // namespace
