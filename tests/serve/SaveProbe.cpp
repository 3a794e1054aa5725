// Saves a file as the program saves its documents, without changing the program: Qt loads this
// plugin into any of its programs started with QT_QPA_GENERIC_PLUGINS=saveprobe and QT_PLUGIN_PATH
// naming the folder above this plugin's "generic" folder. When the main window is first shown, it
// writes SAVE_PROBE_TEXT into the file SAVE_PROBE_NAME of the documents folder and prints
// "saved PATH" on the standard output.
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGenericPlugin>
#include <QSaveFile>
#include <QStandardPaths>
#include <QWidget>
#include <cstdio>

namespace {

class SaveProbe : public QObject {
public:
    SaveProbe() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!saved_ && event->type() == QEvent::Show && watched->objectName() == QLatin1String("Form1")) {
            saved_ = true;
            Save();
        }
        return false;
    }

private:
    static void Save()
    {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QSaveFile file(QDir(folder).filePath(qEnvironmentVariable("SAVE_PROBE_NAME")));
        if (file.open(QIODevice::WriteOnly) && file.write(qgetenv("SAVE_PROBE_TEXT")) >= 0 && file.commit())
            std::printf("saved %s\n", qPrintable(file.fileName()));
        else
            std::printf("not saved: %s\n", qPrintable(file.errorString()));
        std::fflush(stdout);
    }

    bool saved_ = false;
};

}  // namespace

class SaveProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "SaveProbe.json")

public:
    QObject* create(const QString& key, const QString&) override
    {
        return key.compare(QLatin1String("saveprobe"), Qt::CaseInsensitive) == 0 ? new SaveProbe : nullptr;
    }
};

#include "SaveProbe.moc"
