#pragma once

#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

#include "core/Float48.h"
#include "ui/session/ShownNumbers.h"
#include "ui/toolkit/Bevel.h"
#include "ui/toolkit/ErrorBox.h"
#include "ui/toolkit/InstanceVariable.h"
#include "ui/toolkit/PictureButton.h"
#include "ui/toolkit/ReadOnlyField.h"
#include "ui/toolkit/StringGrid.h"

// What the windows' descriptions have in common: the dialog frame, the start of every window and
// the builders of their controls.

// A caption bar with the system menu and a close box, no minimise or maximise
// box, a size the user cannot change.
constexpr Qt::WindowFlags DialogFrame = Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                                        Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                        Qt::WindowSystemMenuHint;

// The grids of numbers share their column width.
constexpr int ColumnWidth = 50;

// The main window, which owns the other four; defined with it.
QWidget* MainWindow();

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

void StartForm(QWidget* form, const char* name, const QString& title, const QFont& font);

template <class Control>
Control* Place(Control* control, const char* name, const QRect& place)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(place);
    return control;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place,
                  const QFont& font);
toolkit::ReadOnlyField* MakeField(QWidget* parent, const char* name, const QRect& place);
// Assistive technology names a control by the label before it, as a sighted user
// reads it: the label's text without its colon or arrow.
void NameByLabel(QWidget* control, const QLabel* label);

toolkit::Bevel* MakeBevel(QWidget* parent, const char* name, toolkit::Bevel::Style style,
                          const QRect& place);
toolkit::PictureButton* MakePictureButton(QWidget* parent, const char* name, const QString& caption,
                                          const QString& picture, const QRect& place, const QFont& font);

// One of the program's own pictures, by its resource path; as an icon, read at its first use.
QPixmap Picture(const QString& resource);
QIcon PictureIcon(const QString& resource);

// Header cells prefix + k for k = first..last: in row 0 at column k + shift, or in column 0 at row k.
void NumberColumns(toolkit::StringGrid* grid, const QString& prefix, int first, int last, int shift);
void NumberRows(toolkit::StringGrid* grid, const QString& prefix, int first, int last);
