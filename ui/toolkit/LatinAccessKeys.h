#pragma once

#include <QChar>
#include <QObject>

namespace toolkit {

// The Cyrillic capital that the Russian layout puts on the key that carries `latinKey` in the
// Latin one (H carries Р, N carries Т); a null character for any other key.
QChar CyrillicOnSameKey(int latinKey);

// Installed on the application: with a Latin layout active, Alt and the key that carries a
// button's Cyrillic access letter clicks that button, as Alt and the letter does with a Russian
// layout. A key that is a shortcut of its own never gets here.
class LatinAccessKeys : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace toolkit
