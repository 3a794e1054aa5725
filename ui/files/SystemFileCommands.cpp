#include "ui/files/SystemFileCommands.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <filesystem>

#include "core/SystemFile.h"
#include "ui/files/FileDialogs.h"
#include "ui/session/LabSession.h"
#include "ui/toolkit/ErrorBox.h"
#include "ui/toolkit/WindowCommand.h"
#include "ui/windows/Main.h"

namespace {

// The one local file a drop brings, or nothing: a drop of several files or of a web address
// is not taken.
QString DroppedFile(const QMimeData* data)
{
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().constFirst();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

}  // namespace

SystemFileCommands::SystemFileCommands(TForm1* form, LabSession& session)
    : QObject(form), form_(form), session_(session)
{
    open_ = toolkit::WindowCommand(this, QStringLiteral("Открыть систему…"), QKeySequence(Qt::CTRL | Qt::Key_O));
    save_ = toolkit::WindowCommand(this, QStringLiteral("Сохранить систему…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(open_, &QAction::triggered, this, [this] { toolkit::Guarded([this] { AskAndOpen(); }); });
    connect(save_, &QAction::triggered, this, [this] { toolkit::Guarded([this] { AskAndSave(); }); });
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    form->StringGrid2->addActions({separator, open_, save_});
    form->addActions({open_, save_});

    // The view's own drop handling would ask the model for cells; a file is taken before it.
    form->StringGrid2->viewport()->setAcceptDrops(true);
    form->StringGrid2->viewport()->installEventFilter(this);
}

void SystemFileCommands::Open(const QString& path)
{
    toolkit::Guarded([this, &path] {
        SystemFile system;
        try {
            system = ReadSystemFile(std::filesystem::path(QFile::encodeName(path).toStdString()), MaxUnknowns);
        } catch (const ESystemFile& refusal) {
            toolkit::ShowErrorBox(QStringLiteral("Не удалось открыть систему из файла «%1»: %2")
                                      .arg(Shown(path), QString::fromStdString(refusal.Message())));
            return;
        }
        toolkit::StringGrid& grid = *form_->StringGrid2;
        session_.CommitTyping();
        // A paste sets N only for two equations or more; a file of one equation sets it too.
        const toolkit::StringGrid::EditStep step(grid);
        form_->TrackBar1->setValue(system.n);
        grid.PasteText(QString::fromStdString(SystemFileText(system, '\t')));
    });
}

void SystemFileCommands::AskAndOpen()
{
    session_.CommitTyping();
    const QString path = AskOpenPath(form_, QStringLiteral("Открыть систему"),
                                     {QStringLiteral("Системы (*.csv *.tsv *.txt)"), QStringLiteral("Все файлы (*)")});
    if (!path.isEmpty())
        Open(path);
}

// A spreadsheet set to a decimal comma reads semicolons in a CSV; any other name gets tabs.
void SystemFileCommands::AskAndSave()
{
    const int n = session_.N();
    const SystemFile system{n, session_.SystemTexts()};
    const QString path = AskSavePath(form_, QStringLiteral("Сохранить систему"), QStringLiteral("Система"), n,
                                     {QStringLiteral("Таблица CSV, через точку с запятой (*.csv)"),
                                      QStringLiteral("Текст, через табуляцию (*.txt *.tsv)")});
    if (path.isEmpty())
        return;
    const bool csv = QFileInfo(path).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0;
    std::string text;
    try {
        text = SystemFileText(system, csv ? ';' : '\t');
    } catch (const ESystemFile& refusal) {
        toolkit::ShowErrorBox(QStringLiteral("Не удалось сохранить систему в файл «%1»: %2")
                                  .arg(Shown(path), QString::fromStdString(refusal.Message())));
        return;
    }
    SaveBytes(path, QByteArray::fromStdString(text));
}

// The drop is answered at once and the file opened after it, so that an error box does not
// hold the program the file came from.
bool SystemFileCommands::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (DroppedFile(drag->mimeData()).isEmpty()) {
            drag->ignore();
        } else {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = DroppedFile(drop->mimeData());
        if (path.isEmpty())
            return true;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        QMetaObject::invokeMethod(this, [this, path] { Open(path); }, Qt::QueuedConnection);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
