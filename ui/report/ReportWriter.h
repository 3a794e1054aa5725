#pragma once

#include <QFont>
#include <QList>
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

    explicit ReportWriter(QTextDocument& document);

    // Each part returns where its first paragraph starts, for KeepTogether.
    int Title(const QString& text);
    int Heading(const QString& text);
    int Paragraph(const QString& text);
    // "name: value", the name in bold.
    int Field(const QString& name, const QString& value);

    // A text of any length, in paragraphs short enough to lay out quickly.
    void LongText(const QString& text);

    // A header row and the rows under it; the first column names the rows. Widths in per cent.
    void Table(const QStringList& header, const QList<QStringList>& rows, const QList<int>& widths);

    // The chart drawn by itself, the width of the page.
    void Chart(toolkit::LineChart* chart);
    void Chart(toolkit::LinesChart* chart);

    // What was written from `start` on goes on one page where it fits on one.
    void KeepTogether(int start);

private:
    int Block(const QString& text, const QTextCharFormat& format, qreal spaceAbove);
    static void Cell(QTextTable* table, int row, int col, const QString& text, bool header);

    QTextCursor cursor_;
    bool first_ = true;
};
