#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "ui/report/ReportContent.h"

class LabSession;
class QAction;
class QDialog;
class QWidget;

namespace toolkit {
class LineChart;
}

// The lab report and the charts' pictures: "Отчёт…" opens a print preview of the report, from
// which it is printed or saved as PDF; "Сохранить отчёт в PDF…" saves it at once. Both are in
// the context menu of every grid and chart, and on Ctrl+P and Ctrl+S in the main window. Nothing
// of the report is made before it is asked for.
class ReportCommands : public QObject {
    Q_OBJECT

public:
    ReportCommands(QWidget* mainWindow, LabSession& session);

    // The message and the charts that the report takes, as start-up hands them over.
    ReportSources Sources;

    QAction* Preview() const { return preview_; }
    QAction* SavePdf() const { return savePdf_; }

    // The report's entries at the end of a grid's or chart's context menu.
    void OfferIn(QWidget* widget);
    // A chart's own entries, "Копировать изображение" and "Сохранить изображение…", then the
    // report's. Its pictures are saved under names that begin with `fileStem`.
    void OfferInChart(toolkit::LineChart* chart, const QString& fileStem);

    // The report's content as the session stands.
    ReportContent Read();
    // The print preview of the report as the session stands, not yet shown.
    std::unique_ptr<QDialog> MakePreview();

private:
    void ShowPreview();
    void SaveReport();
    void SavePicture(toolkit::LineChart* chart, const QString& fileStem);

    QWidget* mainWindow_;
    LabSession& session_;
    QAction* preview_;
    QAction* savePdf_;
    QAction* separator_;
};
