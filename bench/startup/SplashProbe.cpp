// The program's own start-up up to the splash window being painted, then out.
#include "ShownClock.h"
#include "ui/Startup.h"
#include "ui/Unit5.h"
#include "ui/toolkit/Application.h"

int main(int argc, char** argv)
{
    toolkit::Application app(argc, argv);
    const std::unique_ptr<TForm1> main = StartWindows();
    ShownClock clock(Form5, [] { Form5->reject(); });
    Form5->exec();
    return 0;
}
