/*
 * Gives the program one style and two application-wide event filters, and turns a standard
 * exception that escapes an event handler into an error box, so that it does not unwind through
 * the event loop.
 */
#include "ui/toolkit/Application.h"

#include <QEvent>
#include <QStyleFactory>
#include <exception>

#include "ui/toolkit/ErrorBox.h"
#include "ui/toolkit/LatinAccessKeys.h"
#include "ui/toolkit/WindowFit.h"

namespace toolkit {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // One style everywhere, so that the windows look the same on every desktop and headless.
    setStyle(QStyleFactory::create("Fusion"));
    installEventFilter(new WindowsOnScreen(this));
    // Qt runs the filter installed last first, so this one sees events before WindowsOnScreen
    // does.
    installEventFilter(new LatinAccessKeys(this));
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowErrorBox(QString::fromUtf8(error.what()));
        return false;
    }
}

bool Application::event(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        emit SystemLocaleChanged();
    return QApplication::event(event);
}

}  // namespace toolkit
