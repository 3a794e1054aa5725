#include "ui/ReportDocument.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <numeric>

#include "ui/toolkit/ChartInText.h"
#include "ui/toolkit/PagedText.h"

namespace {

const QString ProgramName = QStringLiteral("Метод Гаусса");
const QString ProgramVersion = QStringLiteral(GAUSS_VERSION);
constexpr qreal BodyPoints = 9;
// Columns of the system beside the equations' names in one table; a wider system goes on in
// tables below, so that a column stays wide enough for a number.
constexpr int ColumnsPerTable = 7;
// The charts are laid out at this size and scaled to the page's width; their labels come out
// at about 7 points.
const QSizeF ChartLayout(480, 160);
const QColor HeaderShade(232, 232, 232);

QFont ReportFont(qreal points, bool bold = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QTextCharFormat TextFormat(qreal points, bool bold = false)
{
    QTextCharFormat format;
    format.setFont(ReportFont(points, bold));
    return format;
}

// A cell's text longer than this would stand many lines high in its narrow column; the table
// shows its beginning and a note under the tables the whole of it, at the page's width.
constexpr qsizetype LongestInColumn = 120;
constexpr qsizetype ShownOfLong = 12;
// A text without spaces is broken where it reaches the edge, and finding that point looks along
// the rest of its paragraph; a long note goes in paragraphs of at most this many characters, so
// that a cell of a megabyte is laid out in seconds, not minutes.
constexpr qsizetype NoteParagraph = 1024;

// Appends the report's parts to a document. Lengths are in pixels at 96 dots per inch, which
// the layout scales to the device.
class ReportWriter {
public:
    explicit ReportWriter(QTextDocument& document) : cursor_(&document) {}

    // Each part returns where its first paragraph starts, for KeepTogether.
    int Title(const QString& text) { return Block(text, TextFormat(15, true), 0); }
    int Heading(const QString& text) { return Block(text, TextFormat(11, true), 14); }
    int Paragraph(const QString& text) { return Block(text, TextFormat(BodyPoints), 4); }

    // A text of any length, in paragraphs short enough to lay out quickly.
    void LongText(const QString& text)
    {
        for (qsizetype at = 0; at < text.size(); at += NoteParagraph)
            Block(text.mid(at, NoteParagraph), TextFormat(BodyPoints), 0);
    }

    // "name: value", the name in bold.
    int Field(const QString& name, const QString& value)
    {
        const int start = Block(name + QStringLiteral(": "), TextFormat(BodyPoints, true), 2);
        cursor_.insertText(value, TextFormat(BodyPoints));
        return start;
    }

    // A header row and the rows under it; the first column names the rows. Widths in per cent.
    void Table(const QStringList& header, const QList<QStringList>& rows, const QList<int>& widths)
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

    void Chart(toolkit::LineChart* chart)
    {
        Block(QString(), TextFormat(BodyPoints), 4);
        toolkit::InsertChart(cursor_, chart, ChartLayout);
    }

    // What was written from `start` on goes on one page where it fits on one.
    void KeepTogether(int start)
    {
        QTextCursor first(cursor_.document()->findBlock(start));
        QTextBlockFormat format = first.blockFormat();
        format.setProperty(toolkit::KeepTogetherUntil, cursor_.position());
        first.setBlockFormat(format);
    }

private:
    int Block(const QString& text, const QTextCharFormat& format, qreal spaceAbove)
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

    static void Cell(QTextTable* table, int row, int col, const QString& text, bool header)
    {
        QTextTableCell cell = table->cellAt(row, col);
        if (header) {
            QTextCharFormat shade = cell.format();
            shade.setBackground(HeaderShade);
            cell.setFormat(shade);
        }
        cell.firstCursorPosition().insertText(text, TextFormat(BodyPoints, header && row == 0));
    }

    QTextCursor cursor_;
    bool first_ = true;
};

void WriteHead(ReportWriter& out, const ReportContent& report)
{
    out.Title(QStringLiteral("Отчёт о лабораторной работе"));
    out.Paragraph(QStringLiteral("Решение системы линейных уравнений методом Гаусса с выбором главного "
                                 "элемента по всей матрице"));
    out.Field(QStringLiteral("Дата и время"), report.made.toString(QStringLiteral("dd.MM.yyyy hh:mm")));
    out.Field(QStringLiteral("Программа"), ProgramName + QStringLiteral(", версия ") + ProgramVersion);
    out.Field(QStringLiteral("Число неизвестных"), QString::number(report.n));
    out.Field(QStringLiteral("Десятичный разделитель"), QStringLiteral("«%1»").arg(report.decimalMark));
}

// Every cell's whole text, in tables of at most ColumnsPerTable columns of the system each; a long
// text in a note under them.
void WriteSystem(ReportWriter& out, const ReportContent& report)
{
    const int start = out.Heading(QStringLiteral("1. Система уравнений"));
    out.Paragraph(QStringLiteral("Коэффициенты K и правые части B так, как они введены."));
    out.KeepTogether(start);
    const auto columnName = [&report](int c) {
        return c <= report.n ? QStringLiteral("K%1").arg(c) : QStringLiteral("B");
    };
    struct Note {
        QString cell;
        QString text;
    };
    QList<Note> notes;
    const int columns = report.n + 1;
    for (int first = 1; first <= columns; first += ColumnsPerTable) {
        const int last = std::min(columns, first + ColumnsPerTable - 1);
        QStringList header{QString()};
        for (int c = first; c <= last; ++c)
            header << columnName(c);
        QList<QStringList> rows;
        for (int r = 1; r <= report.n; ++r) {
            QStringList row{QStringLiteral("Ур-е:%1").arg(r)};
            for (int c = first; c <= last; ++c) {
                const QString& text = report.system[r - 1][c - 1];
                if (text.size() <= LongestInColumn) {
                    row << text;
                    continue;
                }
                notes << Note{QStringLiteral("Ур-е:%1, %2").arg(r).arg(columnName(c)), text};
                row << text.left(ShownOfLong) + QStringLiteral("… (примечание %1)").arg(notes.size());
            }
            rows << row;
        }
        // The widths of a full table, so that the columns of every table line up.
        QList<int> widths{11};
        for (int c = first; c <= last; ++c)
            widths << 12;
        out.Table(header, rows, widths);
    }
    if (notes.isEmpty())
        return;
    out.Paragraph(QStringLiteral("Примечания: тексты ячеек целиком."));
    for (qsizetype note = 0; note < notes.size(); ++note) {
        out.Paragraph(QStringLiteral("%1. %2:").arg(note + 1).arg(notes[note].cell));
        out.LongText(notes[note].text);
    }
}

bool ExactSolutionKnown(const ReportContent& report)
{
    return std::any_of(report.solution.cbegin(), report.solution.cend(),
                       [](const ReportContent::Unknown& x) { return !x.exact.value.empty(); });
}

void WriteSolution(ReportWriter& out, const ReportContent& report)
{
    const int start = out.Heading(QStringLiteral("2. Решение"));
    out.Field(QStringLiteral("Сообщение"), report.message);
    if (!report.exactVerdict.isEmpty())
        out.Paragraph(report.exactVerdict);
    out.KeepTogether(start);
    if (!report.solved) {
        out.Paragraph(QStringLiteral("Система не решена: отчёт содержит только её запись."));
        return;
    }
    QList<QStringList> rows;
    if (!ExactSolutionKnown(report)) {
        for (int q = 1; q <= report.n; ++q)
            rows << QStringList{QStringLiteral("X%1").arg(q), report.solution[q - 1].shown};
        out.Table({QString(), QStringLiteral("Решение")}, rows, {6, 94});
        return;
    }
    for (int q = 1; q <= report.n; ++q) {
        const ReportContent::Unknown& x = report.solution[q - 1];
        QString exactText = QString::fromStdString(exact::ShownValue(x.exact));
        if (!x.exact.fraction.empty())
            exactText += QChar(QChar::LineSeparator) + QStringLiteral("= ") + QString::fromStdString(x.exact.fraction);
        rows << QStringList{QStringLiteral("X%1").arg(q), x.shown, exactText,
                            QString::fromStdString(x.exact.error), QString::fromStdString(x.exact.units),
                            x.exact.units.empty() ? QString() : QString::number(x.exact.rightDigits)};
    }
    out.Table({QString(), QStringLiteral("Решение"), QStringLiteral("Точное значение"), QStringLiteral("Ошибка"),
               QStringLiteral("Ед. последнего разряда"), QStringLiteral("Верных цифр")},
              rows, {6, 21, 39, 11, 12, 11});
    out.Paragraph(QStringLiteral("Ошибка — модуль разности точного значения и решения; она же в единицах "
                                 "последнего разряда шестибайтового формата; верных цифр — сколько значащих "
                                 "цифр решения совпадают с точным значением."));
}

void WriteResiduals(ReportWriter& out, const ReportContent& report)
{
    out.Heading(QStringLiteral("3. Погрешности уравнений"));
    const bool exactKnown = ExactSolutionKnown(report);
    QList<QStringList> rows;
    for (int q = 1; q <= report.n; ++q) {
        const ReportContent::Residual& r = report.residuals[q - 1];
        rows << (exactKnown ? QStringList{QStringLiteral("P%1").arg(q), r.shown, r.exact}
                            : QStringList{QStringLiteral("P%1").arg(q), r.shown});
    }
    if (exactKnown)
        out.Table({QString(), QStringLiteral("Погрешность"), QStringLiteral("Точная невязка B − A·X")}, rows,
                  {6, 40, 54});
    else
        out.Table({QString(), QStringLiteral("Погрешность")}, rows, {6, 94});
    const int start = out.Field(QStringLiteral("Максимал."), report.largest);
    out.Field(QStringLiteral("Минимал."), report.smallest);
    out.Field(QStringLiteral("Средняя погрешность"), report.mean);
    out.Paragraph(QStringLiteral("Погрешность каждого уравнения:"));
    out.Chart(report.residualChart);
    out.KeepTogether(start);
}

void WriteRefinement(ReportWriter& out, const ReportContent& report)
{
    const int start = out.Heading(QStringLiteral("4. Уточнение решения"));
    out.Field(QStringLiteral("Число повторных пересчётов"), QString::number(report.passes));
    out.Field(QStringLiteral("Средняя погрешность до пересчёта"), report.before);
    out.Field(QStringLiteral("После"), report.after);
    out.Field(QStringLiteral("Разница"), report.difference);
    if (!report.unitsBefore.isEmpty()) {
        const QString units = QStringLiteral(" ед. последнего разряда");
        out.Field(QStringLiteral("Наибольшая ошибка решения до пересчёта"), report.unitsBefore + units);
        out.Field(QStringLiteral("После пересчёта"), report.unitsAfter + units);
    }
    out.Paragraph(QStringLiteral("Диаграмма изменения разницы:"));
    out.Chart(report.refinementChart);
    out.KeepTogether(start);
}

}  // namespace

QString ReportTitle()
{
    return QStringLiteral("Отчёт");
}

QPageLayout ReportPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 15, 15, 12),
                       QPageLayout::Millimeter);
}

std::unique_ptr<QTextDocument> ReportDocument(const ReportContent& report)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentMargin(0);
    document->setDefaultFont(ReportFont(BodyPoints));
    // A cell's text is never cut: a number too long for its column goes on in the next line.
    QTextOption wrapping = document->defaultTextOption();
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(wrapping);

    ReportWriter out(*document);
    WriteHead(out, report);
    WriteSystem(out, report);
    WriteSolution(out, report);
    if (report.solved)
        WriteResiduals(out, report);
    if (report.refined)
        WriteRefinement(out, report);
    return document;
}

bool PrintReport(const ReportContent& report, QPagedPaintDevice& device)
{
    const std::unique_ptr<QTextDocument> document = ReportDocument(report);
    return toolkit::PrintPages(*document, device, ReportFont(8), [](int page, int pages) {
        return QStringLiteral("Страница %1 из %2").arg(page).arg(pages);
    });
}

QByteArray ReportPdf(const ReportContent& report)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(ReportPageLayout());
        writer.setTitle(ReportTitle() + QStringLiteral(": ") + ProgramName);
        writer.setCreator(ProgramName + QStringLiteral(" ") + ProgramVersion);
        if (!PrintReport(report, writer))
            return {};
    }
    return buffer.data();
}
