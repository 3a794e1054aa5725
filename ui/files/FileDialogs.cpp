/*
 * Asks the user for a path to save or open, and writes bytes to a chosen path. Both dialogs share
 * one remembered folder, which changes only when a choice is accepted, so opening a file also
 * decides where the next save starts. The save dialog is given a dated name not yet taken in its
 * starting folder. Writing goes through a temporary file, and a failure is explained by examining
 * the path afterwards.
 */
#include "ui/files/FileDialogs.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include "ui/toolkit/ErrorBox.h"
#include "ui/toolkit/QtTexts.h"

namespace {

// Kept for the run only: the program stores no settings.
QString& LastFolder()
{
    // Returned by reference, so callers assign to the call itself to remember a folder.
    static QString folder;
    return folder;
}

QString StartFolder()
{
    // The remembered folder may have been deleted or unplugged since, so it is checked on each
    // use.
    if (!LastFolder().isEmpty() && QFileInfo(LastFolder()).isDir())
        return LastFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Creates the documents folder if it is missing; an existing one is left alone.
    QDir().mkpath(documents);
    return documents;
}

// "Документ PDF (*.pdf)" ends its names in "pdf".
QString SuffixOf(const QString& filter)
{
    // Only the first pattern counts: "(*.txt *.tsv)" gives "txt". A filter of "(*)" matches
    // nothing and gives an empty suffix.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    return pattern.match(filter).captured(1);
}

QString FreeName(const QString& folder, const QString& stem, int n, const QString& suffix)
{
    const QString base = QStringLiteral("%1 %2 N=%3").arg(stem, QDate::currentDate().toString(Qt::ISODate)).arg(n);
    QString name = base + u'.' + suffix;
    // The plain name is tried first, then "… N=3 (2).csv", "… N=3 (3).csv" and so on until one is
    // free.
    for (int copy = 2; QFileInfo::exists(QDir(folder).filePath(name)); ++copy)
        name = QStringLiteral("%1 (%2).%3").arg(base).arg(copy).arg(suffix);
    return name;
}

// Why a file cannot be written there, from what the folder and the file allow.
QString WriteFailure(const QString& path, const QString& otherwise)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (file.isDir())
        return QStringLiteral("с этим именем уже есть папка");
    // Tested before the write permission, because a missing folder also counts as not writable and
    // would get the wrong explanation.
    if (!folder.isDir())
        return QStringLiteral("папки «%1» нет").arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    if (!folder.isWritable())
        return QStringLiteral("нет права на запись в папку «%1»").arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    if (file.exists() && !file.isWritable())
        return QStringLiteral("файл защищён от записи");
    return otherwise;
}

}  // namespace

QString AskSavePath(QWidget* parent, const QString& caption, const QString& stem, int n,
                    const QStringList& filters)
{
    toolkit::UseQtTexts(QStringLiteral("ru"));
    const QString folder = StartFolder();
    QFileDialog dialog(parent, caption, folder);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    // The signal below reports later choices only, so the first filter's suffix is set by hand.
    // value(0) gives an empty string if the list is empty.
    dialog.setDefaultSuffix(SuffixOf(filters.value(0)));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { dialog.setDefaultSuffix(SuffixOf(filter)); });
    // The name was checked against the starting folder only; it is not worked out again if the
    // user moves elsewhere.
    dialog.selectFile(FreeName(folder, stem, n, SuffixOf(filters.value(0))));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = dialog.selectedFiles().constFirst();
    LastFolder() = QFileInfo(path).absolutePath();
    return path;
}

QString AskOpenPath(QWidget* parent, const QString& caption, const QStringList& filters)
{
    toolkit::UseQtTexts(QStringLiteral("ru"));
    QFileDialog dialog(parent, caption, StartFolder());
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Only a file that already exists can be accepted here.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = dialog.selectedFiles().constFirst();
    LastFolder() = QFileInfo(path).absolutePath();
    return path;
}

bool SaveBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    QString failure;
    // The target is untouched until commit() replaces it. A short or failed write skips the
    // commit, and the temporary file is dropped with the object.
    if (!file.open(QIODevice::WriteOnly))
        failure = WriteFailure(path, QStringLiteral("файл не удаётся создать"));
    else if (file.write(bytes) != bytes.size() || !file.commit())
        failure = WriteFailure(path, QStringLiteral("запись на диск не удалась (нет места?)"));
    // An empty text means success, so WriteFailure must never return one.
    if (failure.isEmpty())
        return true;
    // Both values go into one arg call, so a "%2" inside the path is not taken for a placeholder.
    toolkit::ShowErrorBox(QStringLiteral("Не удалось сохранить файл «%1»: %2")
                              .arg(QDir::toNativeSeparators(path), failure));
    return false;
}
