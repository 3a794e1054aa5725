#include "ui/report/ReportWriter.h"

#include <QColor>
#include <QFontMetricsF>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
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
constexpr qreal CellPadding = 2;
constexpr qreal CellBorder = 0.75;
// The page is laid out at the printer's resolution, where a line may come out a little wider
// than measured on the screen.
constexpr qreal MeasureSlack = 1.03;
constexpr qreal MillimetresPerInch = 25.4;

// Widths that fit `room`: a column that needs no more than an equal share of what is left keeps
// its width, the others share the rest equally, so that every short text stays on one line.
QList<qreal> FitWidths(QList<qreal> widths, qreal room)
{
    if (std::accumulate(widths.cbegin(), widths.cend(), qreal(0)) <= room)
        return widths;
    QList<qreal> ascending = widths;
    std::sort(ascending.begin(), ascending.end());
    qreal left = room;
    auto sharing = static_cast<int>(ascending.size());
    for (const qreal width : ascending) {
        if (width > left / sharing)
            break;
        left -= width;
        --sharing;
    }
    const qreal share = sharing > 0 ? left / sharing : room;
    for (qreal& width : widths)
        width = std::min(width, share);
    return widths;
}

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

ReportWriter::ReportWriter(QTextDocument& document, const QPageLayout& page)
    : cursor_(&document), textMillimetres_(page.paintRect(QPageLayout::Millimeter).width())
{
}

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

QList<qreal> ReportWriter::NeededWidths(const QStringList& header, const QList<QStringList>& rows, bool headerByWord)
{
    const QFontMetricsF bold(ReportFont(BodyPoints, true));
    const QFontMetricsF plain(ReportFont(BodyPoints));
    QList<qreal> widths(header.size(), 0);
    const auto widen = [&widths](qsizetype col, const QString& text, const QFontMetricsF& metrics) {
        if (col >= widths.size())
            return;
        for (const QString& line : text.split(QChar::LineSeparator))
            widths[col] = std::max(widths[col], metrics.horizontalAdvance(line) * MeasureSlack +
                                                    2 * (CellPadding + CellBorder));
    };
    for (qsizetype col = 0; col < header.size(); ++col)
        for (const QString& word : headerByWord ? header[col].split(u' ') : QStringList{header[col]})
            widen(col, word, bold);
    for (const QStringList& row : rows)
        for (qsizetype col = 0; col < row.size(); ++col)
            widen(col, row[col], plain);
    return widths;
}

void ReportWriter::Table(const QStringList& header, const QList<QStringList>& rows, const QList<qreal>& least)
{
    const qreal room = textMillimetres_ / MillimetresPerInch * QFontMetricsF(ReportFont(BodyPoints)).fontDpi();
    const auto needed = [&](bool headerByWord) {
        QList<qreal> widths = NeededWidths(header, rows, headerByWord);
        for (qsizetype col = 0; col < std::min(widths.size(), least.size()); ++col)
            widths[col] = std::max(widths[col], least[col]);
        return widths;
    };
    // A header of several words goes on in the next line before a number is broken.
    QList<qreal> widths = needed(false);
    if (std::accumulate(widths.cbegin(), widths.cend(), qreal(0)) > room)
        widths = needed(true);
    widths = FitWidths(widths, room);
    const qreal total = std::accumulate(widths.cbegin(), widths.cend(), qreal(0));

    QTextTableFormat format;
    format.setHeaderRowCount(1);
    format.setBorder(CellBorder);
    format.setBorderBrush(Qt::darkGray);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(CellPadding);
    format.setTopMargin(4);
    // A column's share of the table, the table's of the page: the device's resolution does not
    // change them.
    QList<QTextLength> lengths;
    for (const qreal width : widths)
        lengths << QTextLength(QTextLength::PercentageLength, 100 * width / total);
    format.setColumnWidthConstraints(lengths);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100 * total / room));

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
