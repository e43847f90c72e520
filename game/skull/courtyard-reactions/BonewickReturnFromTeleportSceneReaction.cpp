/*
 * Moves a pending teleport outcome out of the shared record and turns it into a delayed greeting.
 * Injection supplies the record, Awake takes and clears the flag, and Greet later looks up the
 * line. BonewickCourtyardSpawnReaction reads the same flag during injection, so the clearing must
 * not move ahead of Awake.
 */
#include "game/skull/courtyard-reactions/BonewickReturnFromTeleportSceneReaction.h"

#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "game/skull/reactions/ReactionLine.h"

namespace WildWeave {

BonewickReturnFromTeleportSceneReaction::BonewickReturnFromTeleportSceneReaction() {
    static const bool registered = (Engine::ComponentTypes::Register<BonewickReturnFromTeleportSceneReaction>(
                                        &BonewickReturnFromTeleportSceneReaction::CopyFields),
                                    true);
    (void)registered;
}

void BonewickReturnFromTeleportSceneReaction::CopyFields(const BonewickReturnFromTeleportSceneReaction& from,
                                                         BonewickReturnFromTeleportSceneReaction& to) {
    to._delay = from._delay;
    to._teleportSceneReactions = from._teleportSceneReactions;
}

void BonewickReturnFromTeleportSceneReaction::InjectMembers(Engine::DI::Injector& in) { in.Optional(_sessionSaveData); }

void BonewickReturnFromTeleportSceneReaction::Awake() {
    if (_sessionSaveData == nullptr || _sessionSaveData->Flag == ReturnFromTeleportSceneFlag::None) return;
    // Kept in this object because the record is already back to None when Greet runs.
    _flag = _sessionSaveData->Flag;
    _sessionSaveData->Flag = ReturnFromTeleportSceneFlag::None;
    _greeting = Verrin::Common::DelayedInvoke::DelayUnscaled(Engine::Action::FromLambda(this, [this] { Greet(); }), _delay);
}

// Stops a greeting still waiting from calling Greet on a destroyed component.
void BonewickReturnFromTeleportSceneReaction::OnDestroy() { _greeting.Cancel(); }

void BonewickReturnFromTeleportSceneReaction::Greet() {
    for (const TeleportSceneReaction& reaction : _teleportSceneReactions) {
        if (reaction.ReturnFlag != _flag) continue;
        ReactionLine::Say(_entity, reaction.Reaction.Get());
        // Ends at the first match, so a later entry with the same flag is not reached.
        return;
    }
}

} // namespace WildWeave
