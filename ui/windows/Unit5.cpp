#include "ui/windows/Unit5.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <iterator>

#include "ui/windows/BitmapFile.h"
#include "ui/windows/FormParts.h"
#include "ui/toolkit/ErrorBox.h"

TForm5* Form5 = nullptr;

namespace {

// Enter, Space and Escape pass the splash as a click on the picture does, so no mouse is needed.
bool PassesSplash(const QKeyEvent& key)
{
    static constexpr int keys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape};
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
           && std::find(std::begin(keys), std::end(keys), key.key()) != std::end(keys);
}

}  // namespace

TForm5::TForm5(QWidget* parent) : QDialog(parent ? parent : MainWindow(), Qt::Dialog | Qt::FramelessWindowHint)
{
    // The title is never shown: the window has no caption bar.
    StartForm(this, "Form5", QStringLiteral("Окно заставки"), font());

    Bevel2 = MakeBevel(this, "Bevel2", toolkit::Bevel::Style::Raised, {2, 2, 407, 310});
    Bevel1 = MakeBevel(this, "Bevel1", toolkit::Bevel::Style::Sunken, {7, 7, 398, 301});
    Image1 = Place(new QLabel(this), "Image1", {11, 11, 390, 292});
    Image1->setScaledContents(true);
    Image1->installEventFilter(this);

    setFixedSize(410, 314);
    Centre();
    // A served session's screen takes the size of the viewer's window once the viewer connects,
    // which is while the splash is up; the splash keeps to the middle of the screen it now has.
    connect(QGuiApplication::primaryScreen(), &QScreen::geometryChanged, this, &TForm5::Centre);

    // A failure to load the picture does not stop start-up: the box reports it and the
    // window goes on without a picture.
    toolkit::Guarded([this] { FormCreate(); });
}

void TForm5::Centre()
{
    const QRect area = QGuiApplication::primaryScreen()->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void TForm5::FormCreate()
{
    Image1->setPixmap(QPixmap::fromImage(LoadBitmapFile(QStringLiteral("Tutorial.bmp"))));
}

void TForm5::Image1Click()
{
    reject();
}

// A click is a left-button press and release on the picture; the press grabs the mouse, so a
// release arriving here began here.
bool TForm5::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && Image1->rect().contains(mouse->position().toPoint()))
            toolkit::Guarded([this] { Image1Click(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TForm5::keyPressEvent(QKeyEvent* event)
{
    if (PassesSplash(*event)) {
        event->accept();
        toolkit::Guarded([this] { Image1Click(); });
        return;
    }
    QDialog::keyPressEvent(event);
}
