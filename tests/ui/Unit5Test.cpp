/*
 * Writes, damages or removes the splash picture in the current folder, then builds the window and
 * checks what it made of the file. The picture is read while the window is constructed, so the
 * file and the watcher for message boxes must be in place before the form. The later tests show
 * the form without exec() and send it clicks and keys, so a closing is seen in isVisible()
 * straight after the event.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <optional>

#include "BitmapSamples.h"
#include "CurrentFolder.h"
#include "ModalWatcher.h"
#include "ui/windows/Unit5.h"

namespace {

using SplashTest = InEmptyFolder;

// One way for the file to be bad, with the message texts expected for it, in order. No bytes and
// zero bytes are different cases: a missing file is reported, while an empty one gives no message
// at all.
struct BadFile {
    const char* name;
    std::optional<QByteArray> bytes;  // none: no file at all
    QStringList messages;
};

TEST_F(SplashTest, EveryBadFileIsReportedAndLeavesThePictureEmpty)
{
    // Starts from a good picture and changes only the width, to 2147483647, so the rest of the
    // header stays believable and the width alone has to be caught.
    QByteArray lying = EightBitSample();
    Poke32(lying, Width, 0x7FFFFFFF);
    // The length of 6 is given for the short file because the text holds zero bytes: without it
    // QByteArray would stop at the first one and keep 3 bytes.
    const BadFile files[] = {
        {"missing", std::nullopt, {"Cannot open file Tutorial.bmp."}},
        {"text", QByteArray("Это не картинка, а просто текст.\n"), {"Bitmap image is not valid."}},
        {"shorter than the file header", QByteArray("BM\x10\0\0\0", 6), {"Stream read error."}},
        {"empty", QByteArray(), {}},
        {"header lies about the width", lying, {"Bitmap image is not valid."}},
    };
    for (const BadFile& f : files) {
        SCOPED_TRACE(f.name);
        // Clears away the file of the row before, so that a row does not depend on its position in
        // the table.
        RemoveSplashFile();
        if (f.bytes)
            WriteSplashFile(*f.bytes);
        ModalWatcher watcher;
        TForm5 form;
        EXPECT_EQ(watcher.Texts(), f.messages);
        EXPECT_TRUE(form.Image1->pixmap().isNull());
    }
}

TEST_F(SplashTest, GoodPictureIsStretchedOverThePictureArea)
{
    WriteSplashFile(EightBitSample());
    ModalWatcher watcher;
    TForm5 form;
    EXPECT_TRUE(watcher.Texts().isEmpty());
    EXPECT_EQ(form.Image1->pixmap().size(), QSize(2, 2));
    EXPECT_EQ(form.Image1->geometry(), QRect(11, 11, 390, 292));

    // The 2 x 2 picture fills the area: red at the top left, blue in the other three quarters
    // (give or take the smoothing of the stretch).
    const QImage shown = form.grab().toImage();
    // Each channel may be off by 3, so 252 passes for 255 and 251 does not.
    const auto near = [](QRgb seen, QRgb wanted) {
        return std::abs(qRed(seen) - qRed(wanted)) <= 3 && std::abs(qGreen(seen) - qGreen(wanted)) <= 3
               && std::abs(qBlue(seen) - qBlue(wanted)) <= 3;
    };
    // The four points are the middles of the quarters, far from the blended seams: a quarter of
    // 390 x 292 is about (97, 73), three quarters about (292, 219), each moved by the area's
    // corner at 11.
    EXPECT_TRUE(near(shown.pixel(11 + 97, 11 + 73), qRgb(255, 0, 0)));
    EXPECT_TRUE(near(shown.pixel(11 + 292, 11 + 73), qRgb(0, 0, 255)));
    EXPECT_TRUE(near(shown.pixel(11 + 292, 11 + 219), qRgb(0, 0, 255)));
    EXPECT_TRUE(near(shown.pixel(11 + 97, 11 + 219), qRgb(0, 0, 255)));
}

TEST_F(SplashTest, BorderlessFixedAndCentred)
{
    WriteSplashFile(EightBitSample());
    TForm5 form;
    form.show();
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form.size(), QSize(410, 314));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The window has no frame, so its outer size is the same 410 x 314: on a 1366 x 768 screen the
    // corner is at (478, 227).
    EXPECT_EQ(form.frameGeometry().topLeft(),
              QPoint((screen.width() - 410) / 2, (screen.height() - 314) / 2));
}

// A click reaches whatever lies under the pointer, as on a real screen: the bevels let it through.
void ClickAt(QWidget* window, QPoint at)
{
    // childAt() passes over children that are transparent to the mouse and gives null where there
    // is no child, in which case the window itself takes the click. The point is then turned into
    // the target's own coordinates.
    QWidget* target = window->childAt(at);
    if (target == nullptr)
        target = window;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(window, at));
}

TEST_F(SplashTest, OnlyAClickOnThePictureAreaClosesIt)
{
    for (bool withPicture : {true, false}) {
        SCOPED_TRACE(withPicture ? "with a picture" : "without a picture");
        RemoveSplashFile();
        if (withPicture)
            WriteSplashFile(EightBitSample());
        // The first and last points are the corner pixels of the area: 11 + 390 - 1 = 400 and 11 +
        // 292 - 1 = 302. With (10, 150) and (402, 304) among the margin points, an area that is
        // too large or too small shows up.
        for (QPoint inside : {QPoint(11, 11), QPoint(205, 150), QPoint(400, 302)}) {
            ModalWatcher watcher;
            TForm5 form;
            form.show();
            for (QPoint margin : {QPoint(0, 0), QPoint(4, 4), QPoint(9, 9), QPoint(10, 150), QPoint(405, 310),
                                  QPoint(402, 304)})
                ClickAt(&form, margin);
            // Stops the test here, because a window that is already closed would make the check
            // after the inside click pass for nothing.
            ASSERT_TRUE(form.isVisible()) << "a click on the margin closed it";

            ClickAt(&form, inside);
            EXPECT_FALSE(form.isVisible()) << inside.x() << "," << inside.y();
            EXPECT_EQ(form.result(), QDialog::Rejected);
        }
    }
}

TEST_F(SplashTest, EnterSpaceAndEscapeCloseItAsAClickDoes)
{
    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // Qt has a key code of its own for Enter on the numeric keypad and marks it with the keypad
    // modifier, so that modifier must not count as a held key, unlike Alt and Control below.
    const Press closing[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier},
                             {Qt::Key_Space, Qt::NoModifier}, {Qt::Key_Escape, Qt::NoModifier}};
    const Press ignored[] = {{Qt::Key_A, Qt::NoModifier}, {Qt::Key_Tab, Qt::NoModifier},
                             {Qt::Key_Return, Qt::AltModifier}, {Qt::Key_Space, Qt::ControlModifier}};
    WriteSplashFile(EightBitSample());
    for (const Press& press : closing) {
        SCOPED_TRACE(press.key);
        // A new window for each key, since the one before it has been closed. It gets the ignored
        // keys first, which shows that they leave it open and do not spoil the closing key.
        TForm5 form;
        form.show();
        for (const Press& other : ignored)
            QTest::keyClick(&form, other.key, other.modifiers);
        ASSERT_TRUE(form.isVisible()) << "another key closed it";
        QTest::keyClick(&form, press.key, press.modifiers);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), QDialog::Rejected);
    }
}

}  // namespace
