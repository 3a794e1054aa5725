#pragma once

#include <QApplication>

namespace toolkit {

class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

signals:
    // The user changed the regional settings.
    void SystemLocaleChanged();

protected:
    bool event(QEvent* event) override;
};

}  // namespace toolkit
