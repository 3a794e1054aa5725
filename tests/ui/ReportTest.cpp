#include "MainFixture.h"

#include <unistd.h>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include <functional>
#include <memory>

#include "FileDialogAnswers.h"
#include "ShownState.h"
#include "core/DecimalMarkScope.h"
#include "ui/report/ReportCommands.h"
#include "ui/report/ReportContent.h"
#include "ui/report/ReportDocument.h"

namespace {

// A tool of the PDF reader's package, run on a file; its output.
QString Run(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A PDF read back as a person's reader would see it.
class PdfRead {
public:
    explicit PdfRead(const QByteArray& pdf) : path_(folder_.filePath("report.pdf"))
    {
        QFile file(path_);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size());
    }

    // In the order it is drawn, so a cell's lines follow one another.
    QString Text() const { return Run("pdftotext", {"-raw", "-enc", "UTF-8", path_, "-"}); }
    // Without white space, where a text wrapped at any point is found whole.
    QString Flat() const { return Text().remove(QRegularExpression("\\s")); }
    int Pages() const
    {
        return QRegularExpression("Pages:\\s+(\\d+)").match(Run("pdfinfo", {path_})).captured(1).toInt();
    }
    // Each font's name and whether the file holds it.
    QStringList Fonts() const
    {
        QStringList fonts;
        const QStringList lines = Run("pdffonts", {path_}).split('\n', Qt::SkipEmptyParts);
        for (const QString& line : lines.mid(2)) {
            const QStringList columns = line.split(' ', Qt::SkipEmptyParts);
            fonts << columns.first() + (columns.value(columns.size() - 5) == "yes" ? " embedded" : " missing");
        }
        return fonts;
    }
    int Pictures() const { return static_cast<int>(Run("pdfimages", {"-list", path_}).split('\n', Qt::SkipEmptyParts).size()) - 2; }

private:
    QTemporaryDir folder_;
    QString path_;
};

// Root may write anywhere, so a read-only folder is read-only only for another account. While
// this lives, a process run by root runs as "nobody", keeping root as its saved user to return to.
class AsOtherAccount {
public:
    AsOtherAccount() : switched_(geteuid() == 0)
    {
        if (switched_) {
            EXPECT_TRUE(setresgid(65534, 65534, 0) == 0 && setresuid(65534, 65534, 0) == 0);
        }
    }
    ~AsOtherAccount()
    {
        if (switched_) {
            EXPECT_TRUE(setresuid(0, 0, 0) == 0 && setresgid(0, 0, 0) == 0);
        }
    }
    AsOtherAccount(const AsOtherAccount&) = delete;
    AsOtherAccount& operator=(const AsOtherAccount&) = delete;

private:
    bool switched_;
};

class ReportTest : public WindowsTest {
public:
    static QByteArray Pdf() { return ReportPdf(Form1->Reports->Read()); }

    static void ShowMainWindow()
    {
        Form1->show();
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    }

    // The key in the main window, active again after the dialog of an earlier one.
    static void PressInMainWindow(Qt::Key key, QWidget* focus = Form1)
    {
        ShowMainWindow();
        QTest::keyClick(focus, key, Qt::ControlModifier);
    }

    static QAction* ChartCommand(toolkit::LineChart* chart, const QString& text)
    {
        for (QAction* action : chart->actions())
            if (action->text() == text)
                return action;
        ADD_FAILURE() << "no " << text.toStdString();
        return nullptr;
    }

    static QString Named(const QString& stem, int n, const QString& suffix)
    {
        return QStringLiteral("%1 %2 N=%3.%4").arg(stem, QDate::currentDate().toString(Qt::ISODate)).arg(n).arg(suffix);
    }
};

const SystemText Typed1e20 = {{"1e-20", "2", "3", "1"}, {"4", "5.5", "6", "2"}, {"7", "8", "10", "3.3"}};

// X1 of this system is right to 10 digits of 15; the report says so beside the shown digits.
TEST_F(ReportTest, TellsTheExactErrorBesideTheShownDigits)
{
    const DecimalMarkScope mark('.');
    EnterSystem(Typed1e20);
    Click(Form1->BitBtn1);
    ASSERT_EQ(Form1->Label3->text(), "Система успешно решена:");

    const PdfRead pdf(Pdf());
    const QString text = pdf.Text();
    for (const char* line : {"Отчёт о лабораторной работе", "Программа: Метод Гаусса, версия 1.0.0", "Число неизвестных: 3",
                             "Десятичный разделитель: «.»", "1. Система уравнений", "2. Решение",
                             "Сообщение: Система успешно решена:",
                             "Точная арифметика: ранг матрицы 3 из 3. Система имеет единственное решение.",
                             "3. Погрешности уравнений", "4. Точность в разных форматах",
                             "Число обусловленности κ∞: 56.4516", "Страница 1 из 2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
    EXPECT_TRUE(text.contains("Дата и время: " + QDate::currentDate().toString("dd.MM.yyyy")));
    // Row by row: the name, the shown value, the exact one, the error, its units, right digits.
    const QString flat = pdf.Flat();
    EXPECT_TRUE(flat.contains("X1" + Form1->StringGrid1->Cell(0, 1) + "-0.00967741935483870967746305931321…2.47E-1317.410"))
        << text.toStdString();
    EXPECT_TRUE(flat.contains("P1" + Form2->StringGrid1->Cell(0, 1) + "-4.5474735078969E-13"));
    EXPECT_TRUE(flat.contains("Ур-е:11e-20231"));
    // The charts are drawn, not pasted in as pictures; every font travels with the file.
    EXPECT_EQ(pdf.Pictures(), 0);
    const QStringList fonts = pdf.Fonts();
    EXPECT_FALSE(fonts.isEmpty());
    EXPECT_TRUE(fonts.filter(" missing").isEmpty()) << fonts.join(", ").toStdString();
}

// The results stand in the report only while they are those of the system it shows, and the
// refinement only while the solution shown came from its passes. The message is the last solve's
// own, also after a click into the grid has reset the line on screen; after a change of the
// system there is no solve to tell of.
TEST_F(ReportTest, HoldsTheResultsOfTheSystemShownOnly)
{
    const DecimalMarkScope mark('.');
    const QString notSolved = "Система не решена: отчёт содержит только её запись.";
    const QString notSince = "Система не решалась после последнего изменения: отчёт содержит только её запись.";
    const QString reset = "Строку сообщения на экране с тех пор сбросил вход в таблицу системы; сама система не менялась.";
    const QString unique = "Точная арифметика: ранг матрицы 3 из 3. Система имеет единственное решение.";
    const QString residuals = "3. Погрешности уравнений";
    const QString refinement = "4. Уточнение решения";
    const auto enterGrid = [] {
        ShowMainWindow();
        Form1->TrackBar1->setFocus();
        Form1->StringGrid2->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(Form1->Label3->text(), "Система не решена !");
    };
    struct Step {
        const char* name;
        std::function<void()> act;
        const char* message;  // the line "Сообщение: …", or none
        bool reset;
        bool solved;
        bool refined;
    };
    const Step steps[] = {
        {"typed, not solved", [] { EnterSystem(Typed1e20); }, nullptr, false, false, false},
        {"solved", [] { Click(Form1->BitBtn1); }, "Система успешно решена:", false, true, false},
        {"the grid entered", enterGrid, "Система успешно решена:", true, true, false},
        {"refined", [] { Click(Form3->Button1); }, "Система успешно решена:", false, true, true},
        {"solved plainly again", [] { Click(Form1->BitBtn1); }, "Система успешно решена:", false, true, false},
        {"refined again", [] { Click(Form3->Button1); }, "Система успешно решена:", false, true, true},
        {"N moved one step", [] { QTest::keyClick(Form1->TrackBar1, Qt::Key_Right); }, nullptr, false, false, false},
        {"N moved back, solved", [] {
             QTest::keyClick(Form1->TrackBar1, Qt::Key_Left);
             Click(Form1->BitBtn1);
         }, "Система успешно решена:", false, true, false},
        {"a cell changed", [] { Form1->StringGrid2->model()->setData(Form1->StringGrid2->model()->index(1, 1), "2"); },
         nullptr, false, false, false},
        {"a cell that is no number", [] {
             Form1->StringGrid2->model()->setData(Form1->StringGrid2->model()->index(1, 1), "x");
             Click(Form1->BitBtn1);
         }, "Система введена неправильно: Ур-е1, K1!", false, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        const QString text = PdfRead(Pdf()).Text();
        if (step.message) {
            EXPECT_TRUE(text.contains("Сообщение: " + QString::fromUtf8(step.message))) << text.toStdString();
            EXPECT_FALSE(text.contains(notSince));
            EXPECT_EQ(text.contains(notSolved), !step.solved);
        } else {
            EXPECT_FALSE(text.contains("Сообщение:")) << text.toStdString();
            EXPECT_TRUE(text.contains(notSince));
            EXPECT_FALSE(text.contains(notSolved));
        }
        EXPECT_EQ(text.contains(reset), step.reset);
        EXPECT_EQ(text.contains(unique), step.solved);
        EXPECT_EQ(text.contains(residuals), step.solved);
        EXPECT_EQ(text.contains(refinement), step.refined);
        if (step.refined) {
            EXPECT_TRUE(text.contains("Число повторных пересчётов: 25"));
            EXPECT_TRUE(text.contains("Наибольшая ошибка решения до пересчёта: 23.2 ед. последнего разряда"));
            EXPECT_TRUE(text.contains("После: " + Form3->Edit3->text()));
        }
    }
}

// A column takes the width its texts need as far as the page allows: a row's name or a number
// that fits the page stays on one line.
TEST_F(ReportTest, TablesGiveTheirTextsTheWidthTheyNeed)
{
    const DecimalMarkScope mark(',');
    struct Case {
        SystemText system;
        QStringList whole;
    };
    const Case cases[] = {
        {{{"1", "2", "3"}, {"4", "5", "6"}}, {"Ур-е:1", "Ур-е:2"}},
        {{{"1,23456789012345E-30", "2", "3", "1"}, {"4", "5,5", "6", "2"}, {"7", "8", "10", "-0,000123456789012345"}},
         {"Ур-е:3", "1,23456789012345E-30", "-0,000123456789012345"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system.size());
        EnterSystem(c.system);
        Click(Form1->BitBtn1);
        ASSERT_EQ(Form1->Label3->text(), "Система успешно решена:");
        const QString text = PdfRead(Pdf()).Text();
        for (const QString& whole : c.whole)
            EXPECT_TRUE(text.contains(whole)) << whole.toStdString() << " cut in\n" << text.toStdString();
        for (int q = 0; q < static_cast<int>(c.system.size()); ++q)
            EXPECT_TRUE(text.contains(Form1->StringGrid1->Cell(q, 1))) << q;
    }
}

// Every cell's whole text is in the report however long, at N = 20 over several pages, each
// numbered; the print preview shows the same pages, on A4.
TEST_F(ReportTest, TwentyEquationsWithLongCellsLoseNoText)
{
    const DecimalMarkScope mark('.');
    SetUnknowns(20);
    RandomSeed = 7;
    Click(Form1->Button1);
    for (int r = 1; r <= 20; ++r)
        Form1->StringGrid2->SetCell(r, r, QStringLiteral("-%1.0000000000000000000000000000000000%1").arg(1000 + r));
    Form1->StringGrid2->SetCell(21, 20, QStringLiteral("1234567890123456789012345678901234567890E-30"));
    // Too long for its column: the table shows its beginning, a note the whole of it.
    Form1->StringGrid2->SetCell(2, 1, "0." + QString(300, u'0') + "1");
    Click(Form1->BitBtn1);
    Click(Form3->Button1);
    ASSERT_EQ(Form1->Label3->text(), "Система успешно решена:");

    const PdfRead pdf(Pdf());
    const QString flat = pdf.Flat();
    for (int r = 1; r <= 20; ++r)
        for (int c = 1; c <= 21; ++c)
            EXPECT_TRUE(flat.contains(Form1->StringGrid2->Cell(c, r))) << "K" << c << " of equation " << r;
    const int pages = pdf.Pages();
    EXPECT_GE(pages, 4);
    const QString text = pdf.Text();
    for (int page = 1; page <= pages; ++page)
        EXPECT_TRUE(text.contains(QStringLiteral("Страница %1 из %2").arg(page).arg(pages))) << page;
    EXPECT_TRUE(text.contains(QStringLiteral("4. Уточнение решения")));
    EXPECT_TRUE(flat.contains("Ур-е:1" + Form1->StringGrid2->Cell(1, 1) + "0.0000000000…(примечание1)"));
    EXPECT_TRUE(text.contains("1. Ур-е:1, K2:"));

    const DialogAnswers answers({});
    PressInMainWindow(Qt::Key_P, Form1->StringGrid2);
    EXPECT_EQ(answers.previewPages, pages);
    EXPECT_EQ(answers.previewPaper, QPageSize::A4);
    EXPECT_EQ(answers.previewTitle, "Отчёт: предварительный просмотр");
}

// Ctrl+S asks where, in the documents folder first and then where the last file went, proposing
// a name of the date and N that no file there has yet.
TEST_F(ReportTest, SavesWhereTheUserChooses)
{
    const HomeScope home;
    const QString documents = home.Path("Documents");
    const QString elsewhere = home.Path("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    EnterSystem(Typed1e20);
    Click(Form1->BitBtn1);

    const QString first = documents + "/" + Named("Отчёт", 3, "pdf");
    const QString second = elsewhere + "/lab.pdf";
    const DialogAnswers answers({first, second, QString()});
    for (int save = 0; save < 3; ++save)
        PressInMainWindow(Qt::Key_S);

    ASSERT_EQ(answers.saves.size(), 3);
    EXPECT_EQ(answers.saves[0].folder, documents);
    EXPECT_EQ(answers.saves[0].proposed, Named("Отчёт", 3, "pdf"));
    EXPECT_EQ(answers.saves[1].folder, documents);
    EXPECT_EQ(answers.saves[1].proposed, Named("Отчёт", 3, "pdf").replace(".pdf", " (2).pdf"));
    EXPECT_EQ(answers.saves[2].folder, elsewhere);
    EXPECT_TRUE(answers.errors.isEmpty()) << answers.errors.join('\n').toStdString();
    for (const QString& path : {first, second}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_TRUE(file.readAll().startsWith("%PDF-"));
    }
}

// A folder the user may not write to: the error box says so, the file already there and every
// window stay as they were, and the next save elsewhere works.
TEST_F(ReportTest, FailedWriteSaysWhyAndLosesNothing)
{
    QTemporaryDir top;
    const QString locked = top.filePath("locked");
    const QString kept = locked + "/lab.pdf";
    ASSERT_TRUE(QDir().mkpath(locked));
    {
        QFile old(kept);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    }
    // The other account may look into the folder but not write there.
    QFile::setPermissions(top.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadOther | QFileDevice::ExeOther);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                      QFileDevice::ExeOther);
    EnterSystem(Typed1e20);
    Click(Form1->BitBtn1);
    ShowMainWindow();
    const ShownState shown = ShownState::Take();

    const QString saved = top.filePath("lab.pdf");
    const DialogAnswers answers({kept, saved});
    {
        const AsOtherAccount other;
        QTest::keyClick(Form1, Qt::Key_S, Qt::ControlModifier);
    }
    PressInMainWindow(Qt::Key_S);

    EXPECT_EQ(answers.errors, QStringList{"Не удалось сохранить файл «" + kept + "»: нет права на запись в папку «" + locked + "»."});
    QFile old(kept);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
    EXPECT_EQ(ShownState::Take(), shown);
    EXPECT_EQ(QDir(locked).entryList(QDir::Files | QDir::Hidden), QStringList{"lab.pdf"});
    EXPECT_TRUE(QFileInfo(saved).size() > 0);
}

// A chart's menu copies and saves its picture, PNG at twice its size or SVG in vectors, and
// offers the report; drawing it for a picture or the report leaves it looking as it did.
TEST_F(ReportTest, ChartPicturesAtTwiceTheSizeAndInVectors)
{
    const HomeScope home;
    EnterSystem(Typed1e20);
    Click(Form1->BitBtn1);
    Click(Form3->Button1);
    Form2->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form2));
    QApplication::processEvents();
    toolkit::LineChart* chart = Form2->Chart1;
    const QImage before = chart->grab().toImage();

    QStringList entries;
    QTimer::singleShot(0, [&entries] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* action : menu->actions())
                entries << action->text() + (action->shortcut().isEmpty() ? "" : " " + action->shortcut().toString());
            menu->close();
        }
    });
    QWidget* plot = chart->Chart()->scene()->views().first()->viewport();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(50, 30), plot->mapToGlobal(QPoint(50, 30)));
    QApplication::sendEvent(plot, &click);
    EXPECT_EQ(entries, (QStringList{"Копировать изображение", "Сохранить изображение…", "", "Отчёт… Ctrl+P",
                                    "Сохранить отчёт в PDF… Ctrl+S"}));
    for (QWidget* widget : std::initializer_list<QWidget*>{Form1->StringGrid1, Form1->StringGrid2, Form2->StringGrid1, Form3->Chart1})
        EXPECT_TRUE(widget->actions().contains(Form1->Reports->Preview()) &&
                    widget->actions().contains(Form1->Reports->SavePdf()))
            << widget->objectName().toStdString();

    const QSize twice = chart->size() * 2;
    ChartCommand(chart, "Копировать изображение")->trigger();
    EXPECT_EQ(QApplication::clipboard()->image().size(), twice);

    const QString png = home.Path("chart.png");
    const QString svg = home.Path("chart.svg");
    const DialogAnswers answers({png, svg});
    ChartCommand(chart, "Сохранить изображение…")->trigger();
    ChartCommand(chart, "Сохранить изображение…")->trigger();
    ASSERT_EQ(answers.saves.size(), 2);
    EXPECT_EQ(answers.saves[0].proposed, Named("Погрешности", 3, "png"));

    const QImage picture(png);
    EXPECT_EQ(picture.size(), twice);
    EXPECT_EQ(picture.dotsPerMeterX(), 7559);
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    // Lines drawn as lines: the grid's, and the series' in red.
    int lines = 0;
    int redLines = 0;
    QString viewBox;
    QString stroke;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"svg")
            viewBox = xml.attributes().value("viewBox").toString();
        if (xml.name() == u"g")
            stroke = xml.attributes().value("stroke").toString();
        if (xml.name() == u"path" || xml.name() == u"polyline") {
            ++lines;
            redLines += stroke == "#ff0000";
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GE(lines, 3);
    EXPECT_GE(redLines, 1);
    EXPECT_EQ(viewBox, QStringLiteral("0 0 %1 %2").arg(chart->width()).arg(chart->height()));

    Pdf();
    EXPECT_EQ(chart->grab().toImage(), before);
}

}  // namespace
