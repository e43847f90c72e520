/*
 * Each update moves this object to the rig root first and then blends both hand effects towards
 * the hands in local coordinates, so the root's movement has carried them along before they are
 * corrected.
 */
#include "game/magic/held/EnergyCastingEffect.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/scene/user/IUserHand.h"

namespace WildWeave {

namespace {

void Follow(Engine::SceneObject* effect, const Verrin::Scene::User::IUserHand* hand, float a) {
    if (effect == nullptr || hand == nullptr) return;
    Engine::Transform& t = effect->transform();
    const Verrin::Common::ITransform& target = hand->Transform();
    t.SetLocalPosition(Engine::Vector3::Lerp(t.localPosition(), target.localPosition(), a));
    t.SetLocalRotation(Engine::Quaternion::Lerp(t.localRotation(), target.localRotation(), a));
}

} // namespace

void EnergyCastingEffect::Update() {
    if (_userInfo == nullptr || !_userInfo->IsLoaded()) return;
    const Verrin::Common::ITransform& root = _userInfo->Transform();
    transform().SetPositionAndRotation(root.position(), root.rotation());
    // The factor comes from total time, not frame time: at speed 5 it is 0.5 after 0.1 s and stays
    // 1 from 0.2 s on.
    const float a = Engine::Mathf::Clamp01(Verrin::Common::VerrinTime::unscaledTime() * _lerpSpeedOfEffect);
    Follow(_leftHandEffect.Get(), _userInfo->LeftHand(), a);
    Follow(_rightHandEffect.Get(), _userInfo->RightHand(), a);
}

} // namespace WildWeave
