/*
 * Turns a jump command into one impulse on the root object's first physics body and a timed mark
 * on the root. PlayEffect finds the transform and the bodies first and returns before any sound,
 * effect or mark when either is missing. The first body gives the place for sound and effect and
 * takes the push, while the strength is worked out from all the bodies. The mark is requested at
 * once and withdrawn by a delayed call under the same key.
 */
#include "game/voice/objects/MakeJumpHandler.h"

#include <vector>

#include "engine/base/Delegate.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Transform.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/voice/objects/IsBeingMadeJumpComponent.h"
#include "game/voice/objects/MakeFallVoiceEventHandler.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/common/physics/PhysicsBodyExtensions.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityDestroyedEventExtensions.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Common::PhysicsBody;
using ::Verrin::Entities::Entity;

bool MakeJumpHandler::IsValid(const MakeJumpVoiceEvent&, Entity entity) { return IsFreeToMove(entity); }

void MakeJumpHandler::PlayEffect(MakeJumpVoiceEvent, Entity entity) {
    const Entity root = entity.GetRootParent();
    Engine::Transform* transform = ::Verrin::Entities::Components::GetTransform(root);
    if (transform == nullptr) return;
    std::vector<PhysicsBody>* bodies = nullptr;
    // Nothing reads `pooled`, but it holds the loan of the list, so it has to live until the
    // method returns.
    const auto pooled = ::Verrin::Common::ListPool<PhysicsBody>::Get(bodies);
    // The return on failure also protects front() below, which needs at least one body in the
    // list.
    if (!::Verrin::Common::TryGetPhysicsBodiesInChildren(*transform, *bodies, false)) return;
    const PhysicsBody& first = bodies->front();
    const Engine::Vector3 at = first.position();

    if (::Verrin::Audio::AudioAsset* audio = _jumpAudioAssets.Get())
        ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(at).SpawnedBy(entity);

    // An impulse is divided by the mass of the body it hits. Bodies of 2 and 3 kg with a drawn
    // speed of 1.5 give an impulse of 7.5, which alone would bring a first body of 2 kg to 3.75
    // m/s.
    float mass = 0.0f;
    for (const PhysicsBody& body : *bodies) mass += body.mass();
    // The drawn angle is an upper bound for the tilt: 20 degrees about a level axis tilts the
    // throw by 20, about a vertical axis not at all.
    const Engine::Vector3 direction =
        Engine::Quaternion::AngleAxis(Engine::Random::Range(0.0f, MaxTiltDegrees), Engine::Random::insideUnitSphere()) *
        Engine::Vector3::up();
    first.AddForce(direction * ::Verrin::Common::GetRandom(_jumpVelocityRange) * mass, Engine::ForceMode::Impulse);

    if (_effect) {
        const Entity effect = ::Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_effect)
                                  .WithPosition(at)
                                  .WithParent(&first.transform())
                                  .WithRotation(Engine::Quaternion::identity())
                                  .SpawnedBy(entity);
        effect.DelayedDestroy(EffectLifetime, true);
    }

    const ::Verrin::Entities::ObjectKey key(this);
    root.WantToAdd<IsBeingMadeJumpComponent>(key);
    // Only values are captured: the call may outlive this handler.
    ::Verrin::Common::DelayedInvoke::DelayScaled(Engine::Action::FromLambda(this,
                                                                           [entity, key] {
                                                                               if (entity.IsNull()) return;
                                                                               entity.GetRootParent().WantToRemove<IsBeingMadeJumpComponent>(key);
                                                                           }),
                                                 JumpMarkDuration);
}

} // namespace Verrin::WildWeave::Voice
