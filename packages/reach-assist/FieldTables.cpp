#include "packages/reach-assist/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "packages/reach-assist/ReachAssistBehaviour.h"

namespace Verrin::ReachAssist {

void RegisterReachAssistFieldTables() {
    // Its triggers, grab handler and effects come from the hand's container.
    Engine::FieldTables::RegisterOnce("Verrin.ReachAssist", [] {
        Engine::FieldTableBuilder<ReachAssistBehaviour>("Verrin.ReachAssist.ReachAssistBehaviour", "Verrin.ReachAssist").Register();
    });
}

} // namespace Verrin::ReachAssist
