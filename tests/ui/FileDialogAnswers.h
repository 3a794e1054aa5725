#pragma once

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <utility>

// While alive, answers the modal windows the file commands open: a file dialog, to save or to
// open, gets the next of the given paths (it is cancelled when none is left) and a request to
// replace a file is granted; an error box and a print preview are read and closed.
class DialogAnswers : public QObject {
public:
    explicit DialogAnswers(QStringList paths) : paths_(std::move(paths))
    {
        connect(&timer_, &QTimer::timeout, this, &DialogAnswers::Poll);
        timer_.start(10);
    }

    struct Save {
        QString folder;
        QString proposed;
    };
    QList<Save> saves;
    QStringList errors;
    int previewPages = -1;
    QString previewTitle;
    QPageSize::PageSizeId previewPaper = QPageSize::Custom;

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        if (auto* dialog = qobject_cast<QFileDialog*>(modal))
            AnswerSave(dialog);
        else if (auto* box = qobject_cast<QMessageBox*>(modal))
            AnswerBox(box);
        else if (auto* preview = qobject_cast<QPrintPreviewDialog*>(modal))
            ReadPreview(preview);
    }

    // Accepted from the event loop, as a click would, so that the dialog's request to replace a
    // file reaches this poll again.
    void AnswerSave(QFileDialog* dialog)
    {
        if (dialog == answered_)
            return;
        answered_ = dialog;
        saves << Save{dialog->directory().absolutePath(), QFileInfo(dialog->selectedFiles().value(0)).fileName()};
        if (paths_.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(paths_.takeFirst());
        QMetaObject::invokeMethod(dialog, [dialog] { static_cast<QDialog*>(dialog)->accept(); }, Qt::QueuedConnection);
    }

    void AnswerBox(QMessageBox* box)
    {
        if (QAbstractButton* replace = box->button(QMessageBox::Yes)) {
            replace->click();
            return;
        }
        errors << box->text();
        box->done(QMessageBox::Ok);
    }

    void ReadPreview(QPrintPreviewDialog* preview)
    {
        previewTitle = preview->windowTitle();
        previewPages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
        previewPaper = preview->printer()->pageLayout().pageSize().id();
        preview->reject();
    }

    QStringList paths_;
    QTimer timer_;
    QPointer<QFileDialog> answered_;
};

// The file dialog starts in the documents folder of a home of the test's own.
class HomeScope {
public:
    HomeScope() : home_(qgetenv("HOME")), config_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", folder_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", folder_.filePath(".config").toUtf8());
    }
    ~HomeScope()
    {
        qputenv("HOME", home_);
        if (config_.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", config_);
    }
    QString Path(const QString& name) const { return folder_.filePath(name); }

private:
    QTemporaryDir folder_;
    QByteArray home_;
    QByteArray config_;
};
