#pragma once

#include <QObject>
#include <memory>

#include "ladder/Ladder.h"

class LabSession;

// The session's last solve in every number format with every pivot strategy, measured through the
// exact module at the first ask after the solve, and kept for every later ask until the next.
class SolveLadder : public QObject {
    Q_OBJECT

public:
    // The one of the session, made at the first ask; the session owns it.
    static SolveLadder& Of(LabSession& session);

    // Null while the session has no solve of the system as it stands.
    std::shared_ptr<const ladder::Ladder> Current();

private:
    explicit SolveLadder(LabSession& session);

    LabSession& session_;
    std::shared_ptr<const ladder::Ladder> ladder_;
    int generation_ = -1;
};
