#pragma once

#include <QString>
#include <exception>
#include <utility>

namespace toolkit {

QString ErrorBoxText(const QString& message);
QString ApplicationTitle(const QString& programPath);
void ShowErrorBox(const QString& message);

// Runs an event handler so that no exception crosses the event loop.
template <class F>
void Guarded(F&& handler)
{
    try {
        std::forward<F>(handler)();
    } catch (const std::exception& error) {
        ShowErrorBox(QString::fromUtf8(error.what()));
    }
}

}  // namespace toolkit
