#pragma once

#include <QObject>
#include <QString>

class LabSession;
class QAction;
class QEvent;
class TForm1;

// The system as a file: "Открыть систему…" (Ctrl+O) and "Сохранить систему…" (Ctrl+Shift+S) in
// the system grid's context menu, their keys anywhere in the main window, and a file dropped on
// the system grid. Saving writes the session's system; opening writes into the grid by its paste,
// which the session follows as it follows typing. A file is read or written only when the user
// asks; the program keeps no settings.
class SystemFileCommands : public QObject {
    Q_OBJECT

public:
    SystemFileCommands(TForm1* form, LabSession& session);

    QAction* OpenEntry() const { return open_; }
    QAction* SaveEntry() const { return save_; }

    // The system the file holds goes into the grid as one step of its history, N with it, as a
    // paste of it at the first cell would; an open cell editor is committed first. A file that
    // holds no system is refused in the error box, and nothing changes.
    void Open(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AskAndOpen();
    void AskAndSave();

    TForm1* form_;
    LabSession& session_;
    QAction* open_;
    QAction* save_;
};
