/*
 * Offers one spoken line to the idle behaviour manager while this component is enabled in a
 * fitting scene. Wire finds the skull's entity and the manager, OnEnable checks the scene and
 * makes the offer, and OnDisable takes it back. In between, the manager calls TriggerIdleBehavior
 * when it picks this behaviour.
 */
#include "game/skull/idle/BonewickSceneIdleBehavior.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/entities/AudioClipEntityContext.h"
#include "game/flow/events/SceneComponent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

BonewickSceneIdleBehavior::BonewickSceneIdleBehavior() {
    // Runs once, for the first instance constructed.
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickSceneIdleBehavior>(&BonewickSceneIdleBehavior::CopyFields), true);
    (void)registered;
}

// The entity, the manager and the logged flag are left out, so a copy looks up those of its own
// object.
void BonewickSceneIdleBehavior::CopyFields(const BonewickSceneIdleBehavior& from, BonewickSceneIdleBehavior& to) {
    to._idleReaction = from._idleReaction;
    to._activeSceneMask = from._activeSceneMask;
}

void BonewickSceneIdleBehavior::Awake() { Wire(); }

// Looks up only what is still missing, so OnEnable can repeat it after a failed Awake. The error
// is logged once per component, however often it is enabled.
bool BonewickSceneIdleBehavior::Wire() {
    if (_entity.IsNull()) Verrin::Entities::TryGetEntity(sceneObject(), _entity);
    if (_bonewickIdleBehaviorManager.Get() == nullptr)
        _bonewickIdleBehaviorManager = sceneObject().GetComponent<BonewickIdleBehaviorManager>();
    const bool wired = !_entity.IsNull() && _bonewickIdleBehaviorManager.Get() != nullptr;
    if (!wired && !_logged) {
        _logged = true;
        Engine::Log::Error("The scene idle line on '" + sceneObject().name() +
                               "' needs an entity proxy and an idle behaviour manager on its object; it is never said.",
                           this);
    }
    return wired;
}

void BonewickSceneIdleBehavior::OnEnable() {
    if (!Wire()) return;
    const Verrin::Entities::Entity scene = Verrin::Entities::Entity::Scene();
    Verrin::WildWeave::SceneComponent current;
    // Without a scene entity or its component no scene is known, and the line is not offered.
    if (scene.IsNull() || !scene.TryGet(current) || !current.HasFlag(_activeSceneMask)) return;
    _bonewickIdleBehaviorManager->EnableIdleBehavior(Engine::Ref<IIdleBehavior>(this), Weight);
}

void BonewickSceneIdleBehavior::OnDisable() {
    // Needs no record of an offer, since withdrawing a behaviour that is not listed does nothing.
    // The new reference matches by identity, and a manager already gone is skipped.
    if (BonewickIdleBehaviorManager* manager = _bonewickIdleBehaviorManager.Get())
        manager->DisableIdleBehavior(Engine::Ref<IIdleBehavior>(this));
}

void BonewickSceneIdleBehavior::TriggerIdleBehavior() {
    Verrin::Audio::AudioAsset* line = _idleReaction.Get();
    // With no line set the trigger passes silently, though the manager has already spent its
    // cooldown on it.
    if (line == nullptr || _entity.IsNull()) return;
    AudioClipComponentExtensions::AsNewEntity(*line).SpokenBy(_entity);
}

} // namespace WildWeave
