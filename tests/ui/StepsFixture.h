#pragma once

#include <QTest>
#include <QWindow>

#include "MainFixture.h"
#include "ui/steps/StepsWindow.h"

// The step window of a solved system, opened with its key and pressed as a user presses it.
class StepsWindowFixture : public ShownWindowsTest {
protected:
    // Solves and opens the window with its key, as a user does.
    static void SolveAndOpen(const SystemText& system)
    {
        EnterSystem(system);
        Click(Form1->BitBtn1);
        Activate(Form1);
        QTest::keyClick(Form1, Qt::Key_F7);
        ASSERT_TRUE(StepsWindow != nullptr && StepsWindow->isVisible());
        Activate(StepsWindow);
    }

    // Through the platform's window, so the key reaches whatever holds the focus, as a real one does.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(StepsWindow->windowHandle(), key, modifiers);
    }

    static QString Shown() { return StepsWindow->StepLabel->text(); }
};
