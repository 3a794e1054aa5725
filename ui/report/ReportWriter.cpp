#include "ui/report/ReportWriter.h"

#include <QColor>
#include <QTextDocument>
#include <QTextTable>
#include <numeric>

#include "ui/toolkit/ChartInText.h"
#include "ui/toolkit/PagedText.h"

namespace {

// The charts are laid out at this size and scaled to the page's width; their labels come out
// at about 7 points.
const QSizeF ChartLayout(480, 160);
// Digits against digits: about as high as wide, less the room of the key beside it on screen.
const QSizeF LadderChartLayout(480, 300);
const QColor HeaderShade(232, 232, 232);
// A text without spaces is broken where it reaches the edge, and finding that point looks along
// the rest of its paragraph; a long text goes in paragraphs of at most this many characters, so
// that one of a megabyte is laid out in seconds, not minutes.
constexpr qsizetype LongParagraph = 1024;

QTextCharFormat TextFormat(qreal points, bool bold = false)
{
    QTextCharFormat format;
    format.setFont(ReportFont(points, bold));
    return format;
}

}  // namespace

QFont ReportFont(qreal points, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

ReportWriter::ReportWriter(QTextDocument& document) : cursor_(&document) {}

int ReportWriter::Title(const QString& text)
{
    return Block(text, TextFormat(15, true), 0);
}

int ReportWriter::Heading(const QString& text)
{
    return Block(text, TextFormat(11, true), 14);
}

int ReportWriter::Paragraph(const QString& text)
{
    return Block(text, TextFormat(BodyPoints), 4);
}

int ReportWriter::Field(const QString& name, const QString& value)
{
    const int start = Block(name + QStringLiteral(": "), TextFormat(BodyPoints, true), 2);
    cursor_.insertText(value, TextFormat(BodyPoints));
    return start;
}

void ReportWriter::LongText(const QString& text)
{
    for (qsizetype at = 0; at < text.size(); at += LongParagraph)
        Block(text.mid(at, LongParagraph), TextFormat(BodyPoints), 0);
}

void ReportWriter::Table(const QStringList& header, const QList<QStringList>& rows, const QList<int>& widths)
{
    QTextTableFormat format;
    format.setHeaderRowCount(1);
    format.setBorder(0.75);
    format.setBorderBrush(Qt::darkGray);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(2);
    format.setTopMargin(4);
    QList<QTextLength> lengths;
    for (const int width : widths)
        lengths << QTextLength(QTextLength::PercentageLength, width);
    format.setColumnWidthConstraints(lengths);
    format.setWidth(QTextLength(QTextLength::PercentageLength, std::accumulate(widths.cbegin(), widths.cend(), 0)));

    Block(QString(), TextFormat(BodyPoints), 0);
    QTextTable* table = cursor_.insertTable(static_cast<int>(rows.size()) + 1, static_cast<int>(header.size()), format);
    for (int c = 0; c < header.size(); ++c)
        Cell(table, 0, c, header[c], true);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            Cell(table, r + 1, c, rows[r][c], c == 0);
    cursor_.movePosition(QTextCursor::End);
}

void ReportWriter::Chart(toolkit::LineChart* chart)
{
    Block(QString(), TextFormat(BodyPoints), 4);
    toolkit::InsertChart(cursor_, chart, ChartLayout);
}

void ReportWriter::Chart(toolkit::LinesChart* chart)
{
    Block(QString(), TextFormat(BodyPoints), 4);
    toolkit::InsertChart(cursor_, chart, LadderChartLayout);
}

void ReportWriter::KeepTogether(int start)
{
    QTextCursor first(cursor_.document()->findBlock(start));
    QTextBlockFormat format = first.blockFormat();
    format.setProperty(toolkit::KeepTogetherUntil, cursor_.position());
    first.setBlockFormat(format);
}

int ReportWriter::Block(const QString& text, const QTextCharFormat& format, qreal spaceAbove)
{
    QTextBlockFormat block;
    block.setTopMargin(spaceAbove);
    if (first_)
        cursor_.setBlockFormat(block);
    else
        cursor_.insertBlock(block);
    first_ = false;
    const int start = cursor_.position();
    cursor_.insertText(text, format);
    return start;
}

// The header row and the rows' names are shaded like the grids' fixed cells.
void ReportWriter::Cell(QTextTable* table, int row, int col, const QString& text, bool header)
{
    QTextTableCell cell = table->cellAt(row, col);
    if (header) {
        QTextCharFormat shade = cell.format();
        shade.setBackground(HeaderShade);
        cell.setFormat(shade);
    }
    cell.firstCursorPosition().insertText(text, TextFormat(BodyPoints, header && row == 0));
}
