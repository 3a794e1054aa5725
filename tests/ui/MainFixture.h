#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "core/Float48.h"
#include "core/GaussLib.h"
#include "core/NumberText.h"
#include "core/Random.h"
#include "ui/Startup.h"
#include "ui/session/LabSession.h"
#include "ui/windows/Main.h"
#include "ui/windows/Unit2.h"
#include "ui/windows/Unit3.h"

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// One system as typed: each row holds the coefficients followed by the right-hand side.
using SystemText = std::vector<QStringList>;

inline bool SameBytes(const Float48& left, const Float48& right)
{
    return std::memcmp(left.Bytes, right.Bytes, sizeof left.Bytes) == 0;
}

inline Float48 ToFloat48(long double value)
{
    Float48 result;
    StoreFloat48(value, result);
    return result;
}

// The session below the windows, and its last solve.
inline LabSession& Lab()
{
    return Form1->Session();
}

inline const LastSolve& Last()
{
    return Form1->Session().Last();
}

inline QString Text(const Float48& value)
{
    return QString::fromStdString(FormatNumber(LoadFloat48(value)));
}

// The main, errors and refinement windows as start-up creates them, over a
// new lab session.
class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateSolvingWindows().release();
    }

    // The charts hand parts of themselves to deferred deletion; without an event
    // loop between tests those would outlive the windows.
    void TearDown() override
    {
        delete Form1;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

public:
    static void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    // Moves the track bar the way the keyboard does: one report per step.
    static void SetUnknowns(int n)
    {
        QTest::keyClick(Form1->TrackBar1, Qt::Key_Home);
        for (int i = 1; i < n; ++i)
            QTest::keyClick(Form1->TrackBar1, Qt::Key_Right);
        ASSERT_EQ(Lab().N(), n);
    }

    // A click on the track bar's thumb: a report that leaves N as it was.
    static void ClickThumb(toolkit::TrackBar* bar)
    {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Horizontal;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = option.sliderValue = bar->value();
        option.rect = bar->rect();
        const QRect thumb = bar->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, bar);
        QTest::mouseClick(bar, Qt::LeftButton, {}, thumb.center());
    }

    static void SetPasses(int k)
    {
        QTest::keyClick(Form3->TrackBar1, Qt::Key_Home);
        for (int i = 1; i < k; ++i)
            QTest::keyClick(Form3->TrackBar1, Qt::Key_Right);
        ASSERT_EQ(Form3->TrackBar1->Position(), k);
    }

    static void EnterSystem(const SystemText& rows)
    {
        const int n = static_cast<int>(rows.size());
        SetUnknowns(n);
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= n + 1; ++c)
                Form1->StringGrid2->SetCell(c, r, rows[r - 1][c - 1]);
    }

    // The system as the grid holds it, read with the program's number parse.
    static void ReadBack(int n, TMatrix& a, TVector& b)
    {
        for (int r = 1; r <= n; ++r) {
            for (int c = 1; c <= n; ++c)
                StoreFloat48(ParseNumber(Form1->StringGrid2->Cell(c, r).toStdString()), a[r][c]);
            StoreFloat48(ParseNumber(Form1->StringGrid2->Cell(n + 1, r).toStdString()), b[r]);
        }
    }

    static QStringList Row(const toolkit::StringGrid* grid, int row, int from, int to)
    {
        QStringList texts;
        for (int c = from; c <= to; ++c)
            texts << grid->Cell(c, row);
        return texts;
    }

    static QStringList Column(const toolkit::StringGrid* grid, int col, int from, int to)
    {
        QStringList texts;
        for (int r = from; r <= to; ++r)
            texts << grid->Cell(col, r);
        return texts;
    }

    // The entries of a grid's context menu, as a right click brings it.
    static QStringList MenuEntries(toolkit::StringGrid* grid)
    {
        QStringList entries;
        QTimer::singleShot(0, [&entries] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (const QAction* action : menu->actions())
                    entries << action->text();
                menu->close();
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), grid->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(grid->viewport(), &event);
        return entries;
    }

    static QStringList Numbered(const QString& prefix, int from, int to)
    {
        QStringList texts;
        for (int i = from; i <= to; ++i)
            texts << prefix + QString::number(i);
        return texts;
    }
};

// The main window shown and active, as a user has it in front of them.
class ShownWindowsTest : public WindowsTest {
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        Form1->show();
        Activate(Form1);
    }

    static void Activate(QWidget* window)
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
    }

    // The item of the system grid's "Пример" submenu.
    static QAction* Example(const QString& name)
    {
        for (QAction* action : Form1->StringGrid2->actions())
            if (action->menu() != nullptr && action->text() == "Пример")
                for (QAction* item : action->menu()->actions())
                    if (item->text() == name)
                        return item;
        return nullptr;
    }
};

// A well-posed system whose solution and residuals are not trivial.
inline SystemText DecimalSystem()
{
    return {
        {"0.3", "-1.7", "2.9", "0.11", "1"},
        {"4.1", "0.6", "-0.25", "3.3", "-2.5"},
        {"-1.9", "2.2", "0.7", "1.05", "0.1"},
        {"0.5", "3.7", "-1.3", "-2.6", "7.75"},
    };
}
