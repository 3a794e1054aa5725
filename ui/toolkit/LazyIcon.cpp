#include "ui/toolkit/LazyIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <memory>

namespace toolkit {

namespace {

// Hands every request to an ordinary icon of the picture, made at the first one.
class LazyIconEngine : public QIconEngine {
public:
    explicit LazyIconEngine(std::function<QPixmap()> read) : read_(std::move(read)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }

    QIconEngine* clone() const override { return new LazyIconEngine(*this); }

private:
    const QIcon& Icon()
    {
        if (!icon_)
            icon_ = std::make_shared<QIcon>(read_());
        return *icon_;
    }

    std::function<QPixmap()> read_;
    // Shared by the copies Qt makes, so the picture is read once.
    std::shared_ptr<QIcon> icon_;
};

}  // namespace

QIcon LazyIcon(std::function<QPixmap()> read)
{
    return QIcon(new LazyIconEngine(std::move(read)));
}

}  // namespace toolkit
