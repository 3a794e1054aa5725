// The program's own start-up up to the splash window being painted, then out. It also names
// every library the start loaded that the program needs only later.
#include <QFile>
#include <cstdio>

#include "ShownClock.h"
#include "ui/Startup.h"
#include "ui/windows/Unit5.h"
#include "ui/toolkit/Application.h"

namespace {

// FLINT, which the exact answer loads at the first solve.
void ReportLaterLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libflint"))
        std::printf("loaded at the start: libflint\n");
}

}  // namespace

int main(int argc, char** argv)
{
    toolkit::Application app(argc, argv);
    const std::unique_ptr<TForm1> main = StartWindows();
    ShownClock clock(Form5, [] {
        ReportLaterLibraries();
        Form5->reject();
    });
    Form5->exec();
    return 0;
}
