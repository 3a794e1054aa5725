#include "ui/toolkit/QtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace toolkit {

void UseQtTexts(const QString& language)
{
    static QString loaded;
    if (loaded == language)
        return;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return;
    }
    loaded = language;
    QCoreApplication::installTranslator(translator);
}

}  // namespace toolkit
