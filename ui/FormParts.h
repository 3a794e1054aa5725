#pragma once

#include <QLabel>
#include <QObject>
#include <QRect>
#include <QString>
#include <QWidget>

#include "ui/toolkit/Bevel.h"
#include "ui/toolkit/ErrorBox.h"
#include "ui/toolkit/ReadOnlyField.h"

// What the windows' descriptions have in common: the dialog frame and the
// builders of their plain controls.

// A caption bar with the system menu and a close box, no minimise or maximise
// box, a size the user cannot change.
constexpr Qt::WindowFlags DialogFrame = Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                                        Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                        Qt::WindowSystemMenuHint;

// Every handler runs guarded, so an error it raises ends in the error box and
// never crosses the event loop.
template <class Sender, class Signal, class Form>
void ConnectHandler(Sender* sender, Signal signal, Form* form, void (Form::*handler)())
{
    QObject::connect(sender, signal, form,
                     [form, handler] { toolkit::Guarded([form, handler] { (form->*handler)(); }); });
}

// Sizes a top-level window so that its outer size, frame included, is the given one, also once
// the window manager has framed it.
void SetOuterSize(QWidget* window, int width, int height);
// The same for the width alone; the height stays a client height.
void SetOuterWidth(QWidget* window, int width);

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place,
                  const QFont& font);
toolkit::ReadOnlyField* MakeField(QWidget* parent, const char* name, const QRect& place);
toolkit::Bevel* MakeBevel(QWidget* parent, const char* name, toolkit::Bevel::Style style,
                          const QRect& place);
