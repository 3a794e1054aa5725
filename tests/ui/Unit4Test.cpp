/*
 * Shows the real window through exec() and drives it from a callback that runs inside its event
 * loop, since a modal showing blocks the test until the window closes. What can be seen only while
 * the window is up is stored in locals by the callback and checked after exec() has returned. One
 * test covers the first showing, another a later showing of the same object, and the last the
 * layout that a showing leaves behind.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ui/windows/Unit4.h"

namespace {

// Runs `during` inside the window's modal showing and returns how the showing ended.
int ShowModal(TForm4& form, const std::function<void()>& during)
{
    // The zero timer is queued before exec() starts, so it fires once the loop is running and the
    // window is already up. The callback has to close the form, or exec() does not return and the
    // test hangs.
    QTimer::singleShot(0, &form, during);
    return form.exec();
}

TEST(AboutWindow, FirstShowingIsModalCentredAndEnterAccepts)
{
    TForm4 form;
    bool modal = false;
    QRect place;
    QWidget* focus = nullptr;
    const int result = ShowModal(form, [&] {
        modal = QApplication::activeModalWidget() == &form;
        place = form.frameGeometry();
        focus = form.focusWidget();
        // Return goes to the widget with the focus, as a real key press would; the form itself is
        // only a fallback, so that the test fails on its checks and not on a null pointer.
        QTest::keyClick(focus ? focus : &form, Qt::Key_Return);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(modal);
    EXPECT_EQ(focus, form.BitBtn1);
    EXPECT_FALSE(form.isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The centre is that of the whole screen, not of the area left free by panels, and halves are
    // cut off: a 373 x 93 frame on a 1366 x 768 screen would lie at (496, 337).
    EXPECT_EQ(place.topLeft(),
              QPoint((screen.width() - place.width()) / 2, (screen.height() - place.height()) / 2));
    EXPECT_EQ(form.size(), QSize(373, 93));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
}

TEST(AboutWindow, LaterShowingsKeepThePlaceTheUserLeftItAt)
{
    TForm4 form;
    // Uses up the first showing, the one that centres the window, so that the next ones show
    // whether a moved window stays put.
    ShowModal(form, [&] { form.BitBtn1->click(); });
    EXPECT_EQ(ShowModal(form, [&] {
                  form.move(40, 30);
                  form.close();
              }),
              QDialog::Rejected);

    QPoint place;
    bool openAfterEscape = false;
    EXPECT_EQ(ShowModal(form, [&] {
                  place = form.pos();
                  QTest::keyClick(&form, Qt::Key_Escape);
                  // Read before the click, which closes the window and would hide what Escape did.
                  openAfterEscape = form.isVisible();
                  QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
              }),
              QDialog::Accepted);
    EXPECT_EQ(place, QPoint(40, 30));
    EXPECT_TRUE(openAfterEscape);
}

// Our texts are not those the places were drawn for, and the fonts are stand-ins: whatever
// their widths, nothing may run under the button, over another text or out of the window, once
// it is shown.
TEST(AboutWindow, TextsAndPictureFitTheirPlaces)
{
    TForm4 form;
    ShowModal(form, [&] { form.accept(); });
    const QRect client(0, 0, 373, 93);
    const QList<QLabel*> texts{form.Label1, form.Label2, form.Label3, form.Label4, form.Label5,
                               form.Label6, form.Label7, form.Label8, form.Label9};
    for (QLabel* label : texts) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
        EXPECT_TRUE(client.contains(label->geometry()));
        EXPECT_FALSE(label->geometry().intersects(form.BitBtn1->geometry()));
        // Each pair is met twice, once from either side, so a failure is reported under both
        // names.
        for (QLabel* other : texts) {
            if (other != label) {
                EXPECT_FALSE(label->geometry().intersects(other->geometry()))
                    << other->objectName().toStdString();
            }
        }
    }
    EXPECT_TRUE(form.Label8->text().startsWith(QStringLiteral("C++ / Qt 6.")));
    // Checks only the shape of the date, such as 01.02.2003, not its value.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}$")).match(form.Label9->text()).hasMatch());

    EXPECT_EQ(form.Image1->geometry(), QRect(7, 7, 81, 81));
    EXPECT_TRUE(form.Bevel1->geometry().contains(form.Image1->geometry()));
    // The picture is larger than its 81 x 81 place, so the label has to scale it down to show all
    // of it.
    EXPECT_EQ(form.Image1->pixmap().size(), QSize(100, 100));
    EXPECT_TRUE(form.Image1->hasScaledContents());
}

}  // namespace
