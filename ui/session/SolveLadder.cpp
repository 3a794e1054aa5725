/*
 * Measures a ladder of the session's last solve on demand and keeps it until the session's
 * generation number moves on.
 */
#include "ui/session/SolveLadder.h"

#include "ui/session/ExactModuleLoader.h"
#include "ui/session/LabSession.h"

SolveLadder& SolveLadder::Of(LabSession& session)
{
    if (auto* made = session.findChild<SolveLadder*>(QString(), Qt::FindDirectChildrenOnly))
        return *made;
    // The session becomes the QObject parent, which both deletes it and lets findChild meet it
    // next time.
    return *new SolveLadder(session);
}

SolveLadder::SolveLadder(LabSession& session) : QObject(&session), session_(session) {}

std::shared_ptr<const ladder::Ladder> SolveLadder::Current()
{
    if (!session_.Current())
        return nullptr;
    if (generation_ != session_.Generation()) {
        ladder_ = std::make_shared<const ladder::Ladder>(
            ExactModuleLoader::MeasureLadder(session_.N(), session_.Last().cells));
        // Set after the measuring, so that one that throws is tried again at the next ask.
        generation_ = session_.Generation();
    }
    return ladder_;
}
