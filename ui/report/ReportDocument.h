#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <memory>

#include "ui/report/ReportContent.h"

class QPagedPaintDevice;
class QTextDocument;

// A4 upright, with the margins the report is laid out for.
QPageLayout ReportPageLayout();

// The report as a text document: headings, the tables of the system and of the results, and the
// charts, which the windows' own charts draw.
std::unique_ptr<QTextDocument> ReportDocument(const ReportContent& report);

// Paints the report on the pages of a printer, a print preview or a PDF writer, each page
// numbered. False when the device cannot be painted on.
bool PrintReport(const ReportContent& report, QPagedPaintDevice& device);

// The report as a PDF file's bytes; empty when it could not be made.
QByteArray ReportPdf(const ReportContent& report);

// What the report is called in the PDF's properties and in file names.
QString ReportTitle();
