#pragma once

#include <QDialog>
#include <QLabel>

#include "ui/windows/FormParts.h"
#include "ui/toolkit/Bevel.h"
#include "ui/toolkit/PictureButton.h"

class QKeyEvent;
class TForm4;

extern TForm4* Form4;

// The about box: the work's title, its authors, the tool and the release date, beside a picture.
class TForm4 : public QDialog {
    Q_OBJECT

public:
    // Without a parent the window belongs to the main window, so it has no
    // task-bar entry of its own.
    explicit TForm4(QWidget* parent = nullptr);

    QLabel* Image1;
    toolkit::Bevel* Bevel1;
    toolkit::Bevel* Bevel2;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    toolkit::PictureButton* BitBtn1;

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Complete();

    InstanceVariable<TForm4> instance_{Form4, this};
    bool placed_ = false;
};
