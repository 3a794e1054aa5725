#pragma once

#include <QDialog>
#include <QLabel>

#include "ui/windows/FormParts.h"
#include "ui/toolkit/Bevel.h"

class QKeyEvent;
class TForm5;

extern TForm5* Form5;

// The splash: a borderless box in the middle of the screen with the picture from "Tutorial.bmp".
class TForm5 : public QDialog {
    Q_OBJECT

public:
    // Without a parent the window belongs to the main window, so it has no
    // task-bar entry of its own.
    explicit TForm5(QWidget* parent = nullptr);

    QLabel* Image1;
    toolkit::Bevel* Bevel1;
    toolkit::Bevel* Bevel2;

    void Image1Click();
    void FormCreate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Centre();

    InstanceVariable<TForm5> instance_{Form5, this};
};
