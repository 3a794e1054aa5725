#pragma once

#include <memory>

#include "ui/Main.h"

// Creates the five windows in their fixed order; the first one is the main window and owns the
// other four, so destroying it ends them all.
std::unique_ptr<TForm1> CreateForms();

// The start-up up to the splash: the program's icon, the decimal mark and the five windows.
std::unique_ptr<TForm1> StartWindows();

// The whole start-up after the application object exists: the windows, the splash shown modally,
// then the main window until it is closed. Returns the event loop's exit code.
int RunProgram();
