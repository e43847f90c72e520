/*
 * Passes gaze targets on to the RotateTowardsTarget in _rotateTowards and keeps no target of its
 * own. The handle is resolved again on each call, so with an empty one setting or resetting the
 * gaze does nothing.
 */
#include "game/agents/silverfish/SilverfishGaze.h"

#include "engine/scene/ComponentTypes.h"

namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish {

SilverfishGaze::SilverfishGaze() {
    static const bool registered = (Engine::ComponentTypes::Register<SilverfishGaze>(&SilverfishGaze::CopyFields), true);
    (void)registered;
}

// The handle is the only state to copy.
void SilverfishGaze::CopyFields(const SilverfishGaze& from, SilverfishGaze& to) { to._rotateTowards = from._rotateTowards; }

void SilverfishGaze::SetGazeTarget(Engine::Transform* gazeTarget) {
    if (AI::RotateTowardsTarget* rotate = _rotateTowards.Get()) rotate->SetTarget(gazeTarget);
}

void SilverfishGaze::SetGazeTarget(Engine::Vector3 position) {
    if (AI::RotateTowardsTarget* rotate = _rotateTowards.Get()) rotate->SetTarget(position);
}

void SilverfishGaze::ResetGazeTarget() {
    if (AI::RotateTowardsTarget* rotate = _rotateTowards.Get()) rotate->Reset();
}

} // namespace Verrin::WildWeave::Agents::SecondaryAgents::Silverfish
