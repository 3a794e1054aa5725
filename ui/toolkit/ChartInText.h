#pragma once

#include <QSizeF>

class QTextCursor;
class QTextDocument;

namespace toolkit {

class LineChart;
class LinesChart;

// A chart standing in a text document as a paragraph of its own, the width of the page, drawn
// by the chart itself wherever the document is painted: as vectors on a PDF or a printer.
// `layoutSize` is the size the chart is laid out at before it is scaled to the page, which sets
// how large its labels come out; its proportions are the chart's on the page.
void InsertChart(QTextCursor& cursor, LineChart* chart, const QSizeF& layoutSize);
void InsertChart(QTextCursor& cursor, LinesChart* chart, const QSizeF& layoutSize);

}  // namespace toolkit
