#include "MainFixture.h"

#include <QDate>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include "FileDialogAnswers.h"
#include "ModalWatcher.h"
#include "ui/files/SystemFileCommands.h"
#include "ui/toolkit/GridActions.h"

namespace {

const QString NotSolved = "Система не решена !";

class SystemFileTest : public WindowsTest {
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        commands_ = Form1->findChild<SystemFileCommands*>();
        ASSERT_NE(commands_, nullptr);
        EnterSystem(DecimalSystem());
    }

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    }

    // The main window active again after a dialog, as a person's next click makes it.
    static void Activate()
    {
        Form1->show();
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    }

    // Typed into the cell, whose editor stays open.
    static void Type(int col, int row, const QString& text)
    {
        Activate();
        Form1->StringGrid2->setFocus(Qt::OtherFocusReason);
        Form1->StringGrid2->setCurrentIndex(Form1->StringGrid2->model()->index(row, col));
        for (const QChar key : text)
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
        ASSERT_NE(Form1->StringGrid2->indexWidget(Form1->StringGrid2->currentIndex()), nullptr);
    }

    // A key as the person presses it, in the main window.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        Activate();
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    static SystemText Shown()
    {
        SystemText rows;
        for (int r = 1; r <= Lab().N(); ++r)
            rows.push_back(Row(Form1->StringGrid2, r, 1, Lab().N() + 1));
        return rows;
    }

    SystemFileCommands* commands_ = nullptr;
    QTemporaryDir folder_;
};

struct FileCase {
    const char* name;
    QByteArray bytes;
    SystemText opened;  // empty when the file is refused
    QString refusal;
};

// Each file opens as the system it holds, N with it, as one step that undo takes back whole; a
// file that is no system is refused with the reason, and the grid, N and the history stay.
TEST_F(SystemFileTest, OpensWhatTheFileHoldsOrSaysWhyNot)
{
    QByteArray twentyOne;
    for (int r = 1; r <= 21; ++r)
        twentyOne += QByteArray("1\t").repeated(21) + "1\n";
    const FileCase cases[] = {
        {"commas.csv", "1,5;-2,25;3\r\n4;5,5;-6e-3\r\n", {{"1,5", "-2,25", "3"}, {"4", "5,5", "-6e-3"}}, {}},
        {"tabs.tsv", "1\t2\t3\t4\n5\t6\t7\t8\n9\t10\t11\t12\n", {{"1", "2", "3", "4"}, {"5", "6", "7", "8"}, {"9", "10", "11", "12"}}, {}},
        {"spaces.txt", "  1   2  3\n4 5    6  \n\n", {{"1", "2", "3"}, {"4", "5", "6"}}, {}},
        {"trailing.csv", "1;2;\n3;4;5;\n", {{"1", "2", ""}, {"3", "4", "5"}}, {}},
        {"one.csv", "7;8\n", {{"7", "8"}}, {}},
        {"picture.png", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), {}, "строка 2: в файле двоичные данные, а не текст"},
        {"twenty-one.txt", twentyOne, {}, "строка 21: уравнений больше 20"},
        {"missing.csv", {}, {}, "файла нет"},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.refusal == "файла нет" ? folder_.filePath(c.name) : Write(c.name, c.bytes);
        ModalWatcher watcher;
        commands_->Open(path);
        if (c.opened.empty()) {
            EXPECT_EQ(watcher.Texts(), QStringList{"Не удалось открыть систему из файла «" + path + "»: " + c.refusal + "."});
            EXPECT_EQ(Lab().N(), 4);
            EXPECT_EQ(Shown(), DecimalSystem());
            EXPECT_FALSE(Form1->StringGrid2->Actions()->Undo()->isEnabled());
            continue;
        }
        EXPECT_TRUE(watcher.Texts().isEmpty()) << watcher.Texts().join('\n').toStdString();
        EXPECT_EQ(Lab().N(), static_cast<int>(c.opened.size()));
        EXPECT_EQ(Form1->Edit1->text(), QString::number(c.opened.size()));
        EXPECT_EQ(Shown(), c.opened);
        EXPECT_EQ(Form1->Label3->text(), NotSolved);
        Form1->StringGrid2->Undo();
        EXPECT_EQ(Lab().N(), 4);
        EXPECT_EQ(Shown(), DecimalSystem());
        EXPECT_FALSE(Form1->StringGrid2->Actions()->Undo()->isEnabled());
        Form1->StringGrid2->Redo();
        EXPECT_EQ(Shown(), c.opened);
        Form1->StringGrid2->Undo();
    }
}

// Ctrl+Shift+S writes the typed texts, an open cell's included; Ctrl+O in a fresh grid reads
// them back, first committing the cell being typed, in the documents folder first.
TEST_F(SystemFileTest, SavedThenOpenedGivesTheSameTexts)
{
    const HomeScope home;
    const QString documents = home.Path("Documents");
    Type(3, 2, "1,25");
    SystemText typed = DecimalSystem();
    typed[1][2] = "1,25";

    for (const QString suffix : {"csv", "txt"}) {
        SCOPED_TRACE(suffix.toStdString());
        const QString path = documents + "/lab." + suffix;
        {
            const DialogAnswers answers({path});
            Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
            ASSERT_EQ(answers.saves.size(), 1);
            EXPECT_EQ(answers.saves[0].folder, documents);
            EXPECT_EQ(answers.saves[0].proposed, QStringLiteral("Система %1 N=4.csv").arg(QDate::currentDate().toString(Qt::ISODate)));
            EXPECT_TRUE(answers.errors.isEmpty()) << answers.errors.join('\n').toStdString();
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(bytes.count('\n'), 4);
        EXPECT_FALSE(bytes.contains('\r'));
        EXPECT_EQ(bytes.startsWith("0.3;-1.7;"), suffix == "csv") << bytes.toStdString();

        SetUnknowns(2);
        Type(1, 1, "9");
        {
            const DialogAnswers answers({path});
            Press(Qt::Key_O, Qt::ControlModifier);
            EXPECT_TRUE(answers.errors.isEmpty()) << answers.errors.join('\n').toStdString();
        }
        EXPECT_EQ(Lab().N(), 4);
        EXPECT_EQ(Shown(), typed);
        // The typed 9 was a step of its own before the file's.
        Form1->StringGrid2->Undo();
        EXPECT_EQ(Lab().N(), 2);
        EXPECT_EQ(Form1->StringGrid2->Cell(1, 1), "9");
        Form1->StringGrid2->Redo();
    }
}

// A file dropped on the system grid opens as by the command; a drop of two files is not taken.
TEST_F(SystemFileTest, DroppedFileOpens)
{
    const QString path = Write("dropped.csv", "1;2;3\n4;5;6\n");
    QWidget* viewport = Form1->StringGrid2->viewport();
    QMimeData two;
    two.setUrls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)});
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &two, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &refused);
    EXPECT_FALSE(refused.isAccepted());

    QMimeData one;
    one.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &one, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &one, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    EXPECT_TRUE(drop.isAccepted());
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown(), (SystemText{{"1", "2", "3"}, {"4", "5", "6"}}));
}

// The commands stand in the system grid's context menu, after the window's others.
TEST_F(SystemFileTest, CommandsStandInTheSystemGridsMenu)
{
    const QStringList entries = MenuEntries(Form1->StringGrid2);
    ASSERT_GE(entries.size(), 2);
    EXPECT_EQ(entries.mid(entries.size() - 2), (QStringList{"Открыть систему…", "Сохранить систему…"}));
    EXPECT_EQ(commands_->OpenEntry()->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(commands_->SaveEntry()->shortcut(), QKeySequence("Ctrl+Shift+S"));
}

}  // namespace
