/*
 * Turns Alt with a Latin key into a click on the button whose mnemonic is the Cyrillic letter on
 * the same key. The filter maps the key code to a letter, then searches the watched widget's
 * window for a match. It consumes the event only when a button is found; otherwise QObject's
 * filter decides.
 */
#include "ui/toolkit/LatinAccessKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QKeySequence>
#include <QString>
#include <QWidget>

namespace toolkit {

namespace {

QAbstractButton* ButtonWithAccessKey(QWidget* window, const QKeySequence& accessKey)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // The search also descends into dialogs parented to this window, so the window comparison
        // keeps their buttons out.
        if (button->window() == window && button->isVisible() && button->isEnabled()
            && QKeySequence::mnemonic(button->text()) == accessKey)
            return button;
    }
    return nullptr;
}

}  // namespace

QChar CyrillicOnSameKey(int latinKey)
{
    // Both strings are read by one index and must keep the same length and order: H at 17 gives Р.
    static const QString latin = QStringLiteral("QWERTYUIOP[]ASDFGHJKL;'ZXCVBNM,.`");
    static const QString cyrillic = QStringLiteral("ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ");
    // Codes of keys such as Escape exceed 16 bits and QChar would truncate them, so only ASCII is
    // looked up.
    const qsizetype at = latinKey < 0x80 ? latin.indexOf(QChar(latinKey)) : -1;
    return at < 0 ? QChar() : cyrillic[at];
}

bool LatinAccessKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QChar letter = CyrillicOnSameKey(key->key());
    if (key->modifiers() != Qt::AltModifier || letter.isNull())
        return QObject::eventFilter(watched, event);
    QAbstractButton* button = ButtonWithAccessKey(static_cast<QWidget*>(watched)->window(),
                                                  QKeySequence(Qt::ALT | Qt::Key(letter.unicode())));
    if (button == nullptr)
        return QObject::eventFilter(watched, event);
    button->animateClick();
    return true;
}

}  // namespace toolkit
