#pragma once

#include <QObject>
#include <functional>

namespace toolkit {

// A call made once the handler that asked for it is done. Asks before it runs make it run once;
// an error it raises is shown in the error box, never left to the event loop.
class LaterOnce : public QObject {
public:
    LaterOnce(QObject* parent, std::function<void()> call);

    void Ask();

private:
    std::function<void()> call_;
    bool pending_ = false;
};

}  // namespace toolkit
