#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

// While alive, closes every modal box or dialog that opens and remembers its title and text,
// so a test can run an action that ends in a message box and check what the box said.
class ModalWatcher : public QObject {
    Q_OBJECT

public:
    explicit ModalWatcher(QObject* parent = nullptr);

    QStringList Titles() const { return titles_; }
    QStringList Texts() const { return texts_; }
    void Clear();

private:
    void Poll();

    QTimer timer_;
    QStringList titles_;
    QStringList texts_;
};
