/*
 * Ties the serialized field names of the two idle behaviour types to their members, so that data
 * can fill them. Both builders run inside one RegisterOnce callback under a shared key, so a
 * repeated call adds nothing.
 */
#include "game/skull/idle/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/flow/events/ThraneSceneMaskCodec.h"
#include "game/skull/idle/BonewickIdleBehaviorManager.h"
#include "game/skull/idle/BonewickSceneIdleBehavior.h"
#include "packages/common/math/RangeCodec.h"

namespace WildWeave {

void RegisterSkullIdleFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Skull.Idle", [] {
        using Engine::FieldTableBuilder;
        using M = BonewickIdleBehaviorManager;
        FieldTableBuilder<M>("WildWeave.BonewickIdleBehaviorManager", "WildWeave")
            .Field("_boredDurationRequiredRange", &M::_boredDurationRequiredRange)
            .Field("_cooldownRange", &M::_cooldownRange)
            .Field("_maxArousalToBeBored", &M::_maxArousalToBeBored)
            .Register();
        using S = BonewickSceneIdleBehavior;
        // The mask gets an explicit codec, so data holds it as flag names; the other fields rely
        // on the builder's default handling.
        FieldTableBuilder<S>("WildWeave.BonewickSceneIdleBehavior", "WildWeave")
            .Field("_idleReaction", &S::_idleReaction)
            .Field("_activeSceneMask", &S::_activeSceneMask, Engine::CodecOf<Verrin::WildWeave::ThraneSceneMask>::Make())
            .Register();
    });
}

} // namespace WildWeave
