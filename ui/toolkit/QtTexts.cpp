/*
 * Installs Qt's own translations, either at once or when an event filter on the application sees
 * the first context menu event. The filter goes through the same loading function and then
 * retires, so both routes share one record of the language last loaded.
 */
#include "ui/toolkit/QtTexts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>

namespace toolkit {

namespace {

class FirstMenuWatch : public QObject {
public:
    FirstMenuWatch(const QString& language, QObject* application)
        : QObject(application), language_(language)
    {
        application->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ContextMenu) {
            UseQtTexts(language_);
            parent()->removeEventFilter(this);
            // Deletion waits for the event loop because this object's filter function is still
            // running.
            deleteLater();
        }
        return false;
    }

private:
    QString language_;
};

}  // namespace

void UseQtTexts(const QString& language)
{
    static QString loaded;
    if (loaded == language)
        return;
    auto* translator = new QTranslator(QCoreApplication::instance());
    // A failed load leaves the record unchanged, so a later call tries again.
    if (!translator->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return;
    }
    loaded = language;
    QCoreApplication::installTranslator(translator);
}

void UseQtTextsFromFirstMenu(const QString& language)
{
    new FirstMenuWatch(language, QCoreApplication::instance());
}

}  // namespace toolkit
