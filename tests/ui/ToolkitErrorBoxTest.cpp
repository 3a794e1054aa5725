/*
 * Checks the text and title that an error box gets, first through the functions that compute them
 * and then on real boxes, whose contents ModalWatcher collects.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include "ModalWatcher.h"
#include "core/Errors.h"
#include "ui/toolkit/ErrorBox.h"

using namespace toolkit;

// The last character decides by its code: "/" comes right after the full stop and gets one, "-"
// comes right before it and does not. An empty message stays empty.
TEST(ErrorBox, AppendsAFullStopOnlyAfterCharactersThatSortAfterIt)
{
    const std::pair<QString, QString> cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"Cannot open file Tutorial.bmp", "Cannot open file Tutorial.bmp."},
        {"Ошибка", "Ошибка."},
        {"value 5", "value 5."},
        {"a/", "a/."},
        {"done.", "done."},
        {"stop!", "stop!"},
        {"(see above)", "(see above)"},
        {"trailing ", "trailing "},
        {"a-", "a-"},
        {"", ""},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(ErrorBoxText(message), shown) << message.toStdString();
}

// The folder ends at the last slash of either kind and the name at its first dot, so "my.tool.v2"
// gives "my". The first letter is kept as it is and the rest is lowered.
TEST(ErrorBox, TitleIsTheProgramNameWithoutFolderAndExtensionInNameCase)
{
    const std::pair<QString, QString> cases[] = {
        {"C:/x/GAUSS.EXE", "Gauss"},
        {"C:\\Work\\GAUSS.EXE", "Gauss"},
        {"/usr/bin/gauss.bin", "gauss"},
        {"/opt/app/Gauss", "Gauss"},
        {"/opt/my.tool.v2", "my"},
        {"/opt/ПРОГРАММА.exe", "Программа"},
        {"/opt/.hidden", ""},
    };
    for (const auto& [path, title] : cases)
        EXPECT_EQ(ApplicationTitle(path), title) << path.toStdString();
}

namespace {

// Throws straight out of event delivery, with no Guarded around it.
class ThrowingReceiver : public QObject {
protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw EZeroDivide();
        return QObject::event(event);
    }
};

}  // namespace

TEST(ErrorBox, AnErrorLeavingAHandlerIsShownAndTheProgramGoesOn)
{
    ModalWatcher watcher;
    QPushButton guarded;
    int runs = 0;
    QObject::connect(&guarded, &QPushButton::clicked, [&] {
        Guarded([&] {
            ++runs;
            throw EOverflow();
        });
    });
    ThrowingReceiver unguarded;

    guarded.click();
    // The queue owns the event; it is delivered by processEvents, between the two clicks.
    QCoreApplication::postEvent(&unguarded, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    guarded.click();

    EXPECT_EQ(runs, 2);
    EXPECT_EQ(watcher.Texts(), (QStringList{"Floating point overflow.", "Floating point division by zero.",
                                            "Floating point overflow."}));
    // Taken from the running test's own path, so the expectation does not depend on the
    // executable's name.
    const QString title = ApplicationTitle(QCoreApplication::applicationFilePath());
    EXPECT_EQ(watcher.Titles(), (QStringList{title, title, title}));
}
