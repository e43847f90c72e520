/*
 * Decides whether the player's view is on the last right-hand cluster, and passes the start and
 * stop of the input on to the cast as a flag. The query reads everything afresh through the cast,
 * the user's head and the cluster, and keeps no result between calls. Starting and stopping move
 * no particles themselves: the cast's Update reads the flag and does the steering.
 */
#include "game/magic/cast/GuideIndirectInteraction.h"

#include "engine/base/Exceptions.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "game/magic/cast/WildWeaveEffectCast.h"
#include "game/magic/cluster/WildWeaveParticleCluster.h"

namespace WildWeave {

using Verrin::Interaction::Indirect::IIndirectInteractionHandler;
using Verrin::Interaction::Indirect::InteractionInputStartType;
using Verrin::Interaction::Indirect::InteractionInputType;
using Verrin::Interaction::Indirect::InteractionStopReason;

GuideIndirectInteraction::GuideIndirectInteraction(std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo, WildWeaveEffectCast& effectCast,
                                                   std::shared_ptr<Verrin::Input::IInputAction_Boolean> inputAction)
    : _userInfo(std::move(userInfo)), _effectCast(&effectCast), _inputAction(std::move(inputAction)) {}

bool GuideIndirectInteraction::TryGetCustomSelectedEntity(IIndirectInteractionHandler&, Verrin::Entities::Entity& targetEntity,
                                                          std::string& label) {
    // Both outputs are cleared first, so a false return leaves a null entity and an empty label,
    // not what the caller had in them.
    targetEntity = Verrin::Entities::Entity::Null;
    label.clear();
    const WildWeaveEffectCast* cast = _effectCast.Get();
    const Verrin::Scene::User::IUserHead* userHead = _userInfo != nullptr ? _userInfo->Head() : nullptr;
    const Verrin::Common::ITransform* head = userHead != nullptr ? &userHead->Transform() : nullptr;
    const WildWeaveParticleCluster* cluster = cast != nullptr ? cast->LastMagicParticleClusterRight() : nullptr;
    if (cluster == nullptr || head == nullptr) return false;
    const Engine::ParticleSystem* looping = cluster->GetLoopingParticles();
    const Engine::SceneObject* follower = cluster->FirstParticleFollower();
    if (looping == nullptr || looping->particleCount() == 0 || follower == nullptr) return false;

    const Engine::Vector3 forward = head->forward();
    // Measuring from behind the head narrows the angle to near clusters. With the head at the
    // origin facing +z and the follower at (0.5, 0, 0), the direction becomes (0.5, 0, 0.5): 45
    // degrees instead of 90.
    const Engine::Vector3 toCluster =
        follower->transform().position() - (head->position() - forward * ViewPointBehindHead);
    const bool degenerate = forward.sqrMagnitude() < 1e-12f || toCluster.sqrMagnitude() < 1e-12f;
    const float angle = degenerate ? 0.0f : Engine::Vector3::Angle(forward, toCluster);
    // Written as a negated less-than so that a NaN angle is refused too; an angle equal to the
    // limit also fails.
    if (!(angle < cast->MaxAngleFromProjectileForDesktopGuiding())) return false;
    targetEntity = cluster->Entity();
    label = Label;
    return true;
}

bool GuideIndirectInteraction::IsValidForReachSelection(Verrin::Entities::Entity, IIndirectInteractionHandler&, Engine::Ray,
                                                        std::string&) {
    throw Engine::NotSupportedException("Steering a cast cluster is not a reach interaction.");
}

void GuideIndirectInteraction::StartInteraction(Verrin::Entities::Entity, IIndirectInteractionHandler&,
                                                InteractionInputStartType, InteractionInputType& inputType) {
    // The handle gives null once the cast is gone, and the call then only reports the input type.
    if (WildWeaveEffectCast* cast = _effectCast.Get()) cast->SetDesktopGuidingActive(true);
    inputType = InteractionInputType::Hold;
}

void GuideIndirectInteraction::StopInteraction(Verrin::Entities::Entity, IIndirectInteractionHandler&,
                                               InteractionStopReason&) {
    if (WildWeaveEffectCast* cast = _effectCast.Get()) cast->SetDesktopGuidingActive(false);
}

} // namespace WildWeave
