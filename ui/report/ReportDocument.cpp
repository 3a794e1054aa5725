/*
 * Lays a ReportContent out as a text document and paints it on a paged device or into PDF bytes.
 * ReportDocument runs the Write functions through one ReportWriter in reading order and skips the
 * sections that the content has no data for. PrintReport builds that document and paints it with
 * page numbers, and ReportPdf calls it with a writer on a memory buffer. The print preview uses
 * PrintReport and ReportPageLayout too, so a change to either reaches both outputs.
 */
#include "ui/report/ReportDocument.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QTextDocument>
#include <algorithm>

#include "ladder/Ladder.h"
#include "ui/ladder/LadderLook.h"
#include "ui/report/ReportWriter.h"
#include "ui/toolkit/PagedText.h"

namespace {

const QString ProgramName = QStringLiteral("Метод Гаусса");
// GAUSS_VERSION must be a string literal given by the build: QStringLiteral does not take a
// variable.
const QString ProgramVersion = QStringLiteral(GAUSS_VERSION);
// Columns of the system beside the equations' names in one table; a wider system goes on in
// tables below, so that a column stays wide enough for a number.
constexpr int ColumnsPerTable = 7;
// A cell's text longer than this would stand many lines high in its narrow column; the table
// shows its beginning and a note under the tables the whole of it, at the page's width.
constexpr qsizetype LongestInColumn = 120;
constexpr qsizetype ShownOfLong = 12;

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
    // Heading returns the place where a group begins; KeepTogether gets it once the rest of the
    // group has been written. The other sections use the pair in the same way.
    const int start = out.Heading(QStringLiteral("1. Система уравнений"));
    out.Paragraph(QStringLiteral("Коэффициенты K и правые части B так, как они введены."));
    out.KeepTogether(start);
    // Columns count from 1, and the one after the last coefficient is the right-hand side: for n =
    // 3, column 3 is K3 and column 4 is B.
    const auto columnName = [&report](int c) {
        return c <= report.n ? QStringLiteral("K%1").arg(c) : QStringLiteral("B");
    };
    struct Note {
        QString cell;
        QString text;
    };
    QList<Note> notes;
    struct Part {
        QStringList header;
        QList<QStringList> rows;
    };
    // The tables are collected before any is written, since their common column widths are known
    // only when all have been measured.
    QList<Part> parts;
    const int columns = report.n + 1;
    // For n = 9 there are 10 columns: the first table takes 1 to 7, the second 8 to 10.
    for (int first = 1; first <= columns; first += ColumnsPerTable) {
        const int last = std::min(columns, first + ColumnsPerTable - 1);
        // The reference holds for this turn of the loop, as nothing else is added to parts before
        // the next one.
        Part& part = parts.emplaceBack();
        part.header << QString();
        for (int c = first; c <= last; ++c)
            part.header << columnName(c);
        for (int r = 1; r <= report.n; ++r) {
            QStringList row{QStringLiteral("Ур-е:%1").arg(r)};
            for (int c = first; c <= last; ++c) {
                const QString& text = report.system[r - 1][c - 1];
                // A text of exactly LongestInColumn characters still goes into the table whole.
                if (text.size() <= LongestInColumn) {
                    row << text;
                    continue;
                }
                // The note is added before its number is read, so size() is already that number:
                // the first long text refers to note 1, and the list below prints index 0 as 1.
                notes << Note{QStringLiteral("Ур-е:%1, %2").arg(r).arg(columnName(c)), text};
                row << text.left(ShownOfLong) + QStringLiteral("… (примечание %1)").arg(notes.size());
            }
            part.rows << row;
        }
    }
    // A column of one table as wide as the columns above and below it, so that they line up.
    QList<qreal> lineUp;
    for (const Part& part : parts) {
        const QList<qreal> needed = ReportWriter::NeededWidths(part.header, part.rows);
        // Entries added by resize start at 0, so the maximum below works for them too. For n = 9
        // the tables have 8 and 4 columns: the list keeps 8 widths, and the second table can widen
        // only the first 4.
        lineUp.resize(std::max(lineUp.size(), needed.size()));
        for (qsizetype col = 0; col < needed.size(); ++col)
            lineUp[col] = std::max(lineUp[col], needed[col]);
    }
    for (const Part& part : parts)
        out.Table(part.header, part.rows, lineUp);
    if (notes.isEmpty())
        return;
    out.Paragraph(QStringLiteral("Примечания: тексты ячеек целиком."));
    // Notes are written in the order they were collected, which is what makes their numbers match
    // the references in the cells.
    for (qsizetype note = 0; note < notes.size(); ++note) {
        out.Paragraph(QStringLiteral("%1. %2:").arg(note + 1).arg(notes[note].cell));
        out.LongText(notes[note].text);
    }
}

// One exact value is enough to decide, because ReadReport fills in the exact figures for all
// unknowns or for none. An empty solution gives false.
bool ExactSolutionKnown(const ReportContent& report)
{
    return std::any_of(report.solution.cbegin(), report.solution.cend(),
                       [](const ReportContent::Unknown& x) { return !x.exact.value.empty(); });
}

// The early returns go from the least known to the most: no message, no published solution, no
// exact solution. Each leaves a section that is complete in itself, and only the last case reaches
// the wide table.
void WriteSolution(ReportWriter& out, const ReportContent& report)
{
    const int start = out.Heading(QStringLiteral("2. Решение"));
    if (report.message.isEmpty()) {
        out.Paragraph(QStringLiteral("Система не решалась после последнего изменения: отчёт содержит только её запись."));
        out.KeepTogether(start);
        return;
    }
    out.Field(QStringLiteral("Сообщение"), report.message);
    if (report.messageReset)
        out.Paragraph(QStringLiteral("Строку сообщения на экране с тех пор сбросил вход в таблицу системы; сама система "
                                     "не менялась."));
    if (!report.exactVerdict.isEmpty())
        out.Paragraph(report.exactVerdict);
    // The group is closed before the table is written, so only the message lines are held with the
    // heading, not the rows.
    out.KeepTogether(start);
    if (!report.solved) {
        out.Paragraph(QStringLiteral("Система не решена: отчёт содержит только её запись."));
        return;
    }
    QList<QStringList> rows;
    // Without exact values the four columns that depend on them would be blank, so a table of two
    // columns is written instead.
    if (!ExactSolutionKnown(report)) {
        for (int q = 1; q <= report.n; ++q)
            rows << QStringList{QStringLiteral("X%1").arg(q), report.solution[q - 1].shown};
        out.Table({QString(), QStringLiteral("Решение")}, rows);
        return;
    }
    for (int q = 1; q <= report.n; ++q) {
        const ReportContent::Unknown& x = report.solution[q - 1];
        QString exactText = QString::fromStdString(x.exact.shown);
        // A line separator breaks the line within the cell without starting a new paragraph.
        if (!x.exact.fraction.empty())
            exactText += QChar(QChar::LineSeparator) + QStringLiteral("= ") + QString::fromStdString(x.exact.fraction);
        // rightDigits is a number and has no empty state, so the units' text decides whether it is
        // shown; otherwise a value that was never found would print as a figure.
        rows << QStringList{QStringLiteral("X%1").arg(q), x.shown, exactText,
                            QString::fromStdString(x.exact.error), QString::fromStdString(x.exact.units),
                            x.exact.units.empty() ? QString() : QString::number(x.exact.rightDigits)};
    }
    out.Table({QString(), QStringLiteral("Решение"), QStringLiteral("Точное значение"), QStringLiteral("Ошибка"),
               QStringLiteral("Ед. последнего разряда"), QStringLiteral("Верных цифр")},
              rows);
    out.Paragraph(QStringLiteral("Ошибка — модуль разности точного значения и решения; она же в единицах "
                                 "последнего разряда шестибайтового формата; верных цифр — сколько значащих "
                                 "цифр решения совпадают с точным значением."));
}

// Needs a solved report: the loop reads n residuals, and ReadReport fills them only then.
void WriteResiduals(ReportWriter& out, const ReportContent& report)
{
    out.Heading(QStringLiteral("3. Погрешности уравнений"));
    const bool exactKnown = ExactSolutionKnown(report);
    QList<QStringList> rows;
    for (int q = 1; q <= report.n; ++q) {
        const ReportContent::Residual& r = report.residuals[q - 1];
        // The same flag picks the row's cells here and the header below, so both have three
        // columns or both have two.
        rows << (exactKnown ? QStringList{QStringLiteral("P%1").arg(q), r.shown, r.exact}
                            : QStringList{QStringLiteral("P%1").arg(q), r.shown});
    }
    if (exactKnown)
        out.Table({QString(), QStringLiteral("Погрешность"), QStringLiteral("Точная невязка B − A·X")}, rows);
    else
        out.Table({QString(), QStringLiteral("Погрешность")}, rows);
    // The group begins after the table: the three summary figures stay with the chart, while the
    // table of residuals may be parted from them.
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
    // The text from before the passes decides for both lines, so they appear as a pair or not at
    // all.
    if (!report.largestBefore.isEmpty()) {
        out.Field(QStringLiteral("Наибольшая ошибка решения до пересчёта"), report.largestBefore);
        out.Field(QStringLiteral("После пересчёта"), report.largestAfter);
    }
    out.Paragraph(QStringLiteral("Диаграмма изменения разницы:"));
    out.Chart(report.refinementChart);
    out.KeepTogether(start);
}

// κ∞, the right digits of every format and strategy, and their chart.
void WriteLadder(ReportWriter& out, const ReportContent& report)
{
    // The ladder must not be null; ReportDocument tests it before the call.
    const ladder::Ladder& ladder = *report.ladder;
    // The refinement section takes number 4 when it is present, which moves this one to 5.
    const int start = out.Heading(QStringLiteral("%1. Точность в разных форматах").arg(report.refined ? 5 : 4));
    out.Paragraph(QStringLiteral("Та же система, решённая в семи форматах чисел с четырьмя способами выбора "
                                 "ведущего элемента; в клетке — верные цифры решения против точного."));
    out.Field(QStringLiteral("Число обусловленности κ∞"), QString::fromStdString(ladder.kappa));
    out.Paragraph(QString::fromStdString(ladder.rule));
    const LadderLook::TableTexts texts = LadderLook::Table(ladder);
    QList<QStringList> rows;
    // The cells lie in one list row by row: with four strategies, row 2 and column 1 are at 2 * 4
    // + 1 = 9. Only the text is taken, so shades and faintness do not reach the report.
    for (int r = 0; r < texts.rows.size(); ++r) {
        QStringList row{texts.rows[r]};
        for (int c = 0; c < texts.cols.size(); ++c)
            row << texts.cells[static_cast<std::size_t>(r * texts.cols.size() + c)].text;
        rows << row;
    }
    // The widths add up to 100: 32 for the format's name and 17 for each of four strategies.
    // Another strategy would need its own entry and a new split.
    out.Table(QStringList{QStringLiteral("Формат")} + texts.cols, rows, {32, 17, 17, 17, 17});
    out.KeepTogether(start);
    // The caption starts a second group with the chart, so that the chart may move to another page
    // without taking the table along.
    const int chart = out.Paragraph(QStringLiteral("Верные цифры против знаков формата: по способу выбора "
                                                   "ведущего, прогноз (штрихами) и все знаки формата (точками):"));
    out.Chart(report.ladderChart.get());
    out.KeepTogether(chart);
}

}  // namespace

QString ReportTitle()
{
    return QStringLiteral("Отчёт");
}

// Margins are given as left, top, right, bottom. On A4 they leave 210 - 18 - 15 = 177 mm of width
// and 297 - 15 - 12 = 270 mm of height for the text.
QPageLayout ReportPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 15, 15, 12),
                       QPageLayout::Millimeter);
}

std::unique_ptr<QTextDocument> ReportDocument(const ReportContent& report)
{
    auto document = std::make_unique<QTextDocument>();
    // The margins come from the page layout alone; the document's own default margin would be
    // added to them.
    document->setDocumentMargin(0);
    document->setDefaultFont(ReportFont(ReportWriter::BodyPoints));
    // A cell's text is never cut: a number too long for its column goes on in the next line.
    QTextOption wrapping = document->defaultTextOption();
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // defaultTextOption returns a copy, so the new wrap mode takes effect only once it is set
    // back.
    document->setDefaultTextOption(wrapping);

    ReportWriter out(*document, ReportPageLayout());
    WriteHead(out, report);
    WriteSystem(out, report);
    WriteSolution(out, report);
    // Residuals exist only for a solved system, while the sections above are written for every
    // report and say themselves what is lacking.
    if (report.solved)
        WriteResiduals(out, report);
    if (report.refined)
        WriteRefinement(out, report);
    if (report.ladder)
        WriteLadder(out, report);
    return document;
}

// The document is built anew at each call and lives only while its pages are painted. The callback
// words the page number, as in "Страница 2 из 5". The result is that of PrintPages, and ReportPdf
// acts on it.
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
        // The inner block destroys the writer before the buffer is read, so nothing can still be
        // on its way into it when data() is taken.
        QPdfWriter writer(&buffer);
        writer.setPageLayout(ReportPageLayout());
        writer.setTitle(ReportTitle() + QStringLiteral(": ") + ProgramName);
        writer.setCreator(ProgramName + QStringLiteral(" ") + ProgramVersion);
        // A partly written PDF is dropped here; the caller sees the failure as an empty array.
        if (!PrintReport(report, writer))
            return {};
    }
    return buffer.data();
}
