#include "ui/toolkit/ErrorBox.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <algorithm>

namespace toolkit {

QString ErrorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

QString ApplicationTitle(const QString& programPath)
{
    const qsizetype folderEnd = std::max(programPath.lastIndexOf(u'/'), programPath.lastIndexOf(u'\\'));
    QString title = programPath.mid(folderEnd + 1);
    const qsizetype dot = title.indexOf(u'.');
    if (dot >= 0)
        title.truncate(dot);
    if (title.size() > 1)
        title = title.left(1) + title.mid(1).toLower();
    return title;
}

// A failure while the box is up (an event handler of another window run by the box's own
// event loop) must not open a box over the box, possibly without end.
void ShowErrorBox(const QString& message)
{
    static bool showing = false;
    if (showing)
        return;
    showing = true;
    try {
        QMessageBox box(QMessageBox::Critical, ApplicationTitle(QCoreApplication::applicationFilePath()),
                        ErrorBoxText(message), QMessageBox::Ok);
        box.exec();
    } catch (...) {
    }
    showing = false;
}

}  // namespace toolkit
