// Watches the program as it was packaged, from inside, without changing it: Qt loads this plugin
// into any of its programs started with QT_QPA_GENERIC_PLUGINS=splashprobe and QT_PLUGIN_PATH
// naming the folder above this plugin's "generic" folder. It prints what it sees on the standard
// output: every error box with its text, whether the splash window's first paint shows the
// picture of the file named by SPLASH_PROBE_PICTURE, and the main window with the about window's
// date. Then it passes each as a user would, so the program ends by closing its main window.
#include <QApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

namespace {

void Report(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

QString SplashVerdict(const QWidget& splash)
{
    const auto* picture = splash.findChild<QLabel*>(QStringLiteral("Image1"));
    if (picture == nullptr)
        return QStringLiteral("splash: no picture control");
    const QImage shown = picture->pixmap().toImage();
    if (shown.isNull())
        return QStringLiteral("splash: no picture");
    const QString file = qEnvironmentVariable("SPLASH_PROBE_PICTURE");
    const QImage expected(file);
    if (expected.isNull())
        return QStringLiteral("splash: cannot read %1").arg(file);
    const bool same = shown.convertToFormat(QImage::Format_RGB32) == expected.convertToFormat(QImage::Format_RGB32);
    return QStringLiteral("splash: %1x%2 picture, %3 %4")
        .arg(shown.width())
        .arg(shown.height())
        .arg(same ? QStringLiteral("the same as") : QStringLiteral("not the same as"), file);
}

// The date the about window shows, which the main window owns.
QString AboutDate(const QWidget& main)
{
    const auto* about = main.findChild<QWidget*>(QStringLiteral("Form4"));
    const auto* date = about ? about->findChild<QLabel*>(QStringLiteral("Label9")) : nullptr;
    return QStringLiteral("about date: ") + (date ? date->text() : QStringLiteral("none"));
}

class SplashProbe : public QObject {
public:
    SplashProbe() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || !widget->isWindow())
            return false;
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(widget)) {
                Report(QStringLiteral("error box: ") + box->text());
                QTimer::singleShot(0, box, [box] { box->done(QMessageBox::Ok); });
            } else if (widget->objectName() == QLatin1String("Form1")) {
                Report(QStringLiteral("main window shown"));
                Report(AboutDate(*widget));
                QTimer::singleShot(0, widget, [widget] { widget->close(); });
            }
        } else if (event->type() == QEvent::Paint && widget->objectName() == QLatin1String("Form5") && !splashSeen_) {
            splashSeen_ = true;
            Report(SplashVerdict(*widget));
            QTimer::singleShot(0, widget, [widget] { widget->close(); });
        }
        return false;
    }

private:
    bool splashSeen_ = false;
};

}  // namespace

class SplashProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "SplashProbe.json")

public:
    QObject* create(const QString& key, const QString&) override
    {
        return key.compare(QLatin1String("splashprobe"), Qt::CaseInsensitive) == 0 ? new SplashProbe : nullptr;
    }
};

#include "SplashProbe.moc"
