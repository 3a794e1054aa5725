/*
 * Creates the application object, then hands RunProgram the arguments without the program's name.
 */
#include "ui/Startup.h"
#include "ui/toolkit/Application.h"

int main(int argc, char** argv)
{
    toolkit::Application app(argc, argv);
    return RunProgram(app.arguments().mid(1));
}
