/*
 * Offers the report as a print preview or a PDF file, and a chart as a picture on the clipboard or
 * in a file. The actions' handlers run inside Guarded and read the session only when triggered.
 * Both ways to the report go through Read, so they give the same content for the same session. The
 * saving routes ask for a path before they build anything, so a cancelled dialog ends them at
 * once. Sources must be filled before a report is read, or its message and those two charts are
 * missing.
 */
#include "ui/report/ReportCommands.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

#include "ui/report/ReportDocument.h"
#include "ui/files/FileDialogs.h"
#include "ui/session/LabSession.h"
#include "ui/toolkit/ChartPicture.h"
#include "ui/toolkit/ErrorBox.h"
#include "ui/toolkit/LineChart.h"
#include "ui/toolkit/QtTexts.h"
#include "ui/toolkit/WindowCommand.h"

namespace {

// Pictures are saved and copied at twice the chart's size on screen.
constexpr int PictureScale = 2;

// The handler is copied into the connection, which ends with the receiver; whatever the handler
// captures by pointer must live as long.
template <class F>
void ConnectGuarded(QAction* action, QObject* receiver, F handler)
{
    QObject::connect(action, &QAction::triggered, receiver, [handler] { toolkit::Guarded(handler); });
}

// The printer comes first, as the dialog is made with it.
struct ReportPrinter {
    ReportPrinter()
    {
        pages.setPageLayout(ReportPageLayout());
        pages.setDocName(ReportTitle());
    }
    QPrinter pages{QPrinter::HighResolution};
};

// Bases are built in the order listed and destroyed in reverse, so the printer exists before the
// dialog takes its address and outlasts it. Swapping the two would break both.
class ReportPreview : private ReportPrinter, public QPrintPreviewDialog {
public:
    ReportPreview(ReportContent content, QWidget* parent)
        : QPrintPreviewDialog(&pages, parent), content_(std::move(content))
    {
        setWindowTitle(QStringLiteral("Отчёт: предварительный просмотр"));
        const QRect screen = parent ? parent->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
        // The height leaves a tenth of the screen free: 1080 available rows give 972, while 1200
        // would give 1080 and are held to 1000.
        resize(qMin(760, screen.width()), qMin(1000, screen.height() * 9 / 10));
        // The dialog can ask for its pages more than once; content_ is fixed at construction, so
        // each pass paints the same report.
        connect(this, &QPrintPreviewDialog::paintRequested, this,
                [this](QPrinter* target) { toolkit::Guarded([this, target] { PrintReport(content_, *target); }); });
    }

private:
    ReportContent content_;
};

}  // namespace

ReportCommands::ReportCommands(QWidget* mainWindow, LabSession& session)
    : QObject(mainWindow), mainWindow_(mainWindow), session_(session)
{
    preview_ = toolkit::WindowCommand(this, QStringLiteral("Отчёт…"), QKeySequence(Qt::CTRL | Qt::Key_P));
    savePdf_ = toolkit::WindowCommand(this, QStringLiteral("Сохранить отчёт в PDF…"), QKeySequence(Qt::CTRL | Qt::Key_S));
    separator_ = new QAction(this);
    separator_->setSeparator(true);
    ConnectGuarded(preview_, this, [this] { ShowPreview(); });
    ConnectGuarded(savePdf_, this, [this] { SaveReport(); });
    // The keys work anywhere in the main window.
    mainWindow->addAction(preview_);
    mainWindow->addAction(savePdf_);
}

void ReportCommands::OfferIn(QWidget* widget)
{
    // The same three actions are shared by every widget they are offered in. The separator goes
    // first, to part them from entries added earlier.
    widget->addActions({separator_, preview_, savePdf_});
}

void ReportCommands::OfferInChart(toolkit::LineChart* chart, const QString& fileStem)
{
    // Both actions are children of the chart and have it as receiver, so neither can be triggered
    // after the chart is deleted.
    auto* copy = new QAction(QStringLiteral("Копировать изображение"), chart);
    auto* save = new QAction(QStringLiteral("Сохранить изображение…"), chart);
    ConnectGuarded(copy, chart, [chart] { QApplication::clipboard()->setImage(toolkit::ChartImage(*chart, PictureScale)); });
    ConnectGuarded(save, chart, [this, chart, fileStem] { SavePicture(chart, fileStem); });
    chart->addActions({copy, save});
    OfferIn(chart);
}

ReportContent ReportCommands::Read()
{
    return ReadReport(session_, Sources);
}

std::unique_ptr<QDialog> ReportCommands::MakePreview()
{
    // Comes before the dialog is made, as its own buttons get their texts while it is being built.
    toolkit::UseQtTexts(QStringLiteral("ru"));
    return std::make_unique<ReportPreview>(Read(), mainWindow_);
}

void ReportCommands::ShowPreview()
{
    // The temporary pointer lives to the end of the statement, so the dialog exists throughout
    // exec and is deleted right after it.
    MakePreview()->exec();
}

void ReportCommands::SaveReport()
{
    const QString path = AskSavePath(mainWindow_, QStringLiteral("Сохранить отчёт в PDF"), ReportTitle(),
                                     session_.N(), {QStringLiteral("Документ PDF (*.pdf)")});
    if (path.isEmpty())
        return;
    const QByteArray pdf = ReportPdf(Read());
    // An empty array means that printing failed; the chosen file is then left untouched.
    if (pdf.isEmpty()) {
        toolkit::ShowErrorBox(QStringLiteral("Не удалось составить отчёт"));
        return;
    }
    SaveBytes(path, pdf);
}

// The file name's ending chooses the format: SVG in vectors, else PNG.
void ReportCommands::SavePicture(toolkit::LineChart* chart, const QString& fileStem)
{
    const QString path = AskSavePath(chart->window(), QStringLiteral("Сохранить изображение"), fileStem, session_.N(),
                                     {QStringLiteral("Рисунок PNG (*.png)"), QStringLiteral("Рисунок SVG (*.svg)")});
    if (path.isEmpty())
        return;
    QByteArray bytes;
    // Only the last ending counts, in either case: "a.SVG" is written as vectors, "a.svg.bak" as
    // PNG.
    if (QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
        bytes = toolkit::ChartSvg(*chart, fileStem);
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        toolkit::ChartImage(*chart, PictureScale).save(&buffer, "PNG");
    }
    SaveBytes(path, bytes);
}
