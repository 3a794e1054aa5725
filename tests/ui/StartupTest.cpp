#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "CurrentFolder.h"
#include "ModalWatcher.h"
#include "ui/Startup.h"
#include "ui/windows/Unit2.h"
#include "ui/windows/Unit3.h"
#include "ui/windows/Unit4.h"
#include "ui/windows/Unit5.h"

namespace {

using StartupTest = InEmptyFolder;

TEST_F(StartupTest, CreatesTheFiveWindowsInOrderHiddenAndOwnedByTheMainOne)
{
    ModalWatcher watcher;
    std::unique_ptr<TForm1> main = CreateForms();
    EXPECT_EQ(watcher.Texts(), QStringList{"Cannot open file Tutorial.bmp."});

    ASSERT_EQ(Form1, main.get());
    const QList<QWidget*> others{Form2, Form3, Form4, Form5};
    qsizetype previous = -1;
    for (QWidget* form : others) {
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->parentWidget(), Form1);
        EXPECT_TRUE(form->isWindow());
        EXPECT_FALSE(form->isVisible());
        const qsizetype created = Form1->children().indexOf(form);
        EXPECT_GT(created, previous) << form->objectName().toStdString();
        previous = created;
    }
    EXPECT_FALSE(Form1->isVisible());

    main.reset();
    EXPECT_EQ(Form2, nullptr);
    EXPECT_EQ(Form3, nullptr);
    EXPECT_EQ(Form4, nullptr);
    EXPECT_EQ(Form5, nullptr);
}

// Qt makes a line edit's context menu itself; the first one the program shows already speaks Russian,
// as no dialog has loaded Qt's translations yet.
TEST_F(StartupTest, QtsOwnMenusSpeakRussianFromTheFirst)
{
    ModalWatcher watcher;
    const std::unique_ptr<TForm1> main = StartWindows();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), main->Edit1->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(main->Edit1, &event);
    // A line edit pops its menu up without waiting for it.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            entries << action->text().section(QLatin1Char('\t'), 0, 0);  // the key after the tab stays Latin
    menu->close();

    ASSERT_FALSE(entries.isEmpty());
    for (const QString& entry : entries)
        EXPECT_FALSE(entry.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << entry.toStdString();
}

// The program from its first window to its end: the splash alone, a click on its picture, the main
// window with everything else hidden, and closing the main window ends the program even while the
// errors window is shown.
TEST_F(StartupTest, RunsFromTheSplashToTheMainWindowsClose)
{
    WriteSplashFile(QByteArray());
    bool splashAlone = false, mainAfterSplash = false;
    int step = 0;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (step == 0 && Form5 && QApplication::activeModalWidget() == Form5) {
            splashAlone = !Form1->isVisible() && !Form2->isVisible() && !Form3->isVisible() && !Form4->isVisible();
            QTest::mouseClick(Form5->Image1, Qt::LeftButton);
            step = 1;
        } else if (step == 1 && Form1 && Form1->isVisible()) {
            mainAfterSplash = !Form5->isVisible() && !Form2->isVisible() && !Form3->isVisible()
                              && !Form4->isVisible() && !Form1->SpeedButton1->Down() && !Form1->SpeedButton2->Down();
            Form1->SpeedButton1->click();
            EXPECT_TRUE(Form2->isVisible());
            step = 2;
            Form1->close();
        }
    });
    driver.start(10);
    // Owned by the test: left pending, it would end every modal loop of the tests that follow.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(99); });
    guard.start(30000);

    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(step, 2);
    EXPECT_TRUE(splashAlone);
    EXPECT_TRUE(mainAfterSplash);
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(Form5, nullptr);
}

// "gauss FILE": the system of the file is in the main window when it shows, not under the splash.
TEST_F(StartupTest, OpensTheFileNamedAfterTheSplash)
{
    WriteSplashFile(QByteArray());
    QFile variant(QStringLiteral("Вариант.csv"));
    ASSERT_TRUE(variant.open(QIODevice::WriteOnly) && variant.write("1;2;3\r\n4;5;6\r\n") > 0);
    variant.close();
    int underSplash = 0, shown = 0;
    QStringList texts;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (underSplash == 0 && Form5 && QApplication::activeModalWidget() == Form5) {
            underSplash = Form1->Session().N();
            QTest::mouseClick(Form5->Image1, Qt::LeftButton);
        } else if (underSplash != 0 && Form1 && Form1->isVisible() && QApplication::activeModalWidget() == nullptr) {
            shown = Form1->Session().N();
            for (int c = 1; c <= 3; ++c)
                texts << Form1->StringGrid2->Cell(c, 2);
            Form1->close();
        }
    });
    driver.start(10);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(99); });
    guard.start(30000);

    EXPECT_EQ(RunProgram({QFileInfo(variant).absoluteFilePath()}), 0);
    EXPECT_EQ(underSplash, 5);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(texts, (QStringList{"4", "5", "6"}));
}

}  // namespace
