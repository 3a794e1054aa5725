#pragma once

#include <memory>

#include "ui/windows/Main.h"

// What every stored number relies on, set once the application object exists: the x87 unit's
// working control word, and the decimal mark of the user's regional settings, read again
// whenever they change.
void StartArithmetic();

// The lab session and the windows that show its solves: the main window over the session, the
// errors and refinement windows, the step window's entry and the report's commands, wired to
// one another. The main window owns the rest, so destroying it ends them all.
std::unique_ptr<TForm1> CreateSolvingWindows();

// Creates the five windows in their fixed order, the session's first, then the about box and the
// splash; the main window owns the other four.
std::unique_ptr<TForm1> CreateForms();

// The start-up up to the splash: the arithmetic, the program's icon, Qt's own menus in Russian and
// the five windows.
std::unique_ptr<TForm1> StartWindows();

// The whole start-up after the application object exists: the windows, the splash shown modally,
// then the main window until it is closed. Returns the event loop's exit code.
int RunProgram();
