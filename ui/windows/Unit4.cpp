#include "ui/windows/Unit4.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>
#include <algorithm>

#include "ui/windows/FormParts.h"
#include "ui/toolkit/Fonts.h"

TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* parent)
    : QDialog(parent ? parent : MainWindow(), Qt::Dialog | DialogFrame)
{
    StartForm(this, "Form4", QStringLiteral("Техническая информация"), toolkit::WindowFont(10));
    const QFont bold11 = toolkit::WindowFont(11, true);
    const QFont regular11 = toolkit::WindowFont(11);

    Bevel1 = MakeBevel(this, "Bevel1", toolkit::Bevel::Style::Sunken, {2, 3, 90, 89});
    Bevel2 = MakeBevel(this, "Bevel2", toolkit::Bevel::Style::Sunken, {96, 3, 275, 89});
    // Shown at 81 x 81 inside its frame: at its own 100 x 100 it would run over the texts and
    // past the window's bottom edge.
    Image1 = Place(new QLabel(this), "Image1", {7, 7, 81, 81});
    Image1->setScaledContents(true);

    Label1 = MakeLabel(this, "Label1", QStringLiteral("Лабораторная работа № 2:"), {150, 7, 162, 13}, bold11);
    Label2 = MakeLabel(this, "Label2", QStringLiteral("Решение систем линейных уравнений"), {117, 20, 227, 13},
                       bold11);
    Label3 = MakeLabel(this, "Label3", QStringLiteral("методом Гаусса"), {176, 33, 98, 13}, bold11);
    Label4 = MakeLabel(this, "Label4", QStringLiteral("Средство разработки:"), {104, 59, 134, 13}, bold11);
    Label5 = MakeLabel(this, "Label5", QStringLiteral("Автор:"), {104, 46, 40, 13}, bold11);
    Label6 = MakeLabel(this, "Label6", QStringLiteral("Дата:"), {104, 72, 35, 13}, bold11);
    Label7 = MakeLabel(this, "Label7", QStringLiteral("Команда проекта"), {156, 46, 188, 13}, regular11);
    Label8 = MakeLabel(this, "Label8", QStringLiteral("C++ / Qt ") + QString::fromLatin1(qVersion()),
                       {254, 59, 57, 13}, regular11);
    Label9 = MakeLabel(this, "Label9", QStringLiteral(GAUSS_RELEASE_DATE), {156, 72, 89, 13}, regular11);

    BitBtn1 = MakePictureButton(this, "BitBtn1", QStringLiteral("OK"), QStringLiteral(":/pictures/ok.png"),
                                {317, 59, 48, 29}, font());
    BitBtn1->setDefault(true);
    BitBtn1->setFocus();
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    setFixedSize(373, 93);
}

// The picture is read and the labels take the widths of their texts here, at the first showing:
// the start would otherwise pay for a window it does not show, measuring a text loading its font.
void TForm4::Complete()
{
    Image1->setPixmap(Picture(QStringLiteral(":/pictures/about.bmp")));
    for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9})
        label->resize(label->sizeHint().width(), label->height());
    // Our tool text is longer than the place was drawn for: it moves left as far as needed to
    // stay clear of the OK button, never over its own caption.
    Label8->move(std::max(Label4->geometry().right() + 5, std::min(Label8->x(), 317 - 4 - Label8->width())),
                 Label8->y());
}

// Centred on the screen at its first showing only; later showings keep the place the user left it at.
void TForm4::setVisible(bool visible)
{
    if (visible && !placed_) {
        placed_ = true;
        Complete();
        // A created window knows its frame, as far as the platform tells it before the first showing.
        winId();
        const QRect area = (screen() ? screen() : QGuiApplication::primaryScreen())->geometry();
        const QSize outer = frameGeometry().size();
        move(area.x() + std::max(0, (area.width() - outer.width()) / 2),
             area.y() + std::max(0, (area.height() - outer.height()) / 2));
    }
    QDialog::setVisible(visible);
}

// Only OK and the window's close commands end the box; Escape does not.
void TForm4::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
