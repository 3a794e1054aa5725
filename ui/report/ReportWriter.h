#pragma once

#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QTextCursor>

class QTextDocument;
class QTextTable;

namespace toolkit {
class LineChart;
class LinesChart;
}

// The report's face and size of type.
QFont ReportFont(qreal points, bool bold = false);

// Appends the report's parts to a document, in the report's look. Lengths are in pixels at 96
// dots per inch, which the layout scales to the device it lays the document out for.
class ReportWriter {
public:
    static constexpr qreal BodyPoints = 9;

    // The tables fit the text width of the page layout.
    ReportWriter(QTextDocument& document, const QPageLayout& page);

    // Each part returns where its first paragraph starts, for KeepTogether.
    int Title(const QString& text);
    int Heading(const QString& text);
    int Paragraph(const QString& text);
    // "name: value", the name in bold.
    int Field(const QString& name, const QString& value);

    // A text of any length, in paragraphs short enough to lay out quickly.
    void LongText(const QString& text);

    // The width each column's texts take on one line, the header's in bold (or its widest word's),
    // in pixels.
    static QList<qreal> NeededWidths(const QStringList& header, const QList<QStringList>& rows,
                                     bool headerByWord = false);
    // A header row and the rows under it; the first column names the rows. Each column is as
    // wide as its texts need, and at least as wide as `least` asks, as far as the page allows;
    // where it does not, the narrow columns keep their width and the wide ones share the rest.
    void Table(const QStringList& header, const QList<QStringList>& rows, const QList<qreal>& least = {});

    // The chart drawn by itself, the width of the page.
    void Chart(toolkit::LineChart* chart);
    void Chart(toolkit::LinesChart* chart);

    // What was written from `start` on goes on one page where it fits on one.
    void KeepTogether(int start);

private:
    int Block(const QString& text, const QTextCharFormat& format, qreal spaceAbove);
    static void Cell(QTextTable* table, int row, int col, const QString& text, bool header);

    QTextCursor cursor_;
    qreal textMillimetres_;
    bool first_ = true;
};
