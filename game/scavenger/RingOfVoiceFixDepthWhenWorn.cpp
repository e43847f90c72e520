/*
 * Swaps the ring's materials as the Worn component is added to and removed from its entity. Awake
 * must run first: it finds the entity and renderer and remembers the material with its original
 * render queue. OnEnable then listens on that entity, and the two handlers switch between the
 * remembered look and the worn one. Without a renderer or material the handlers do nothing.
 */
#include "game/scavenger/RingOfVoiceFixDepthWhenWorn.h"

#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Scavenger_Update {

using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

RingOfVoiceFixDepthWhenWorn::RingOfVoiceFixDepthWhenWorn() {
    static const bool registered =
        (Engine::ComponentTypes::Register<RingOfVoiceFixDepthWhenWorn>(&RingOfVoiceFixDepthWhenWorn::CopyFields), true);
    (void)registered;
}

// Only settings and the shared user info are copied. A copied _subscribed would make the new
// component's OnEnable return before it listens.
void RingOfVoiceFixDepthWhenWorn::CopyFields(const RingOfVoiceFixDepthWhenWorn& from, RingOfVoiceFixDepthWhenWorn& to) {
    to._renderQueueWhenWorn = from._renderQueueWhenWorn;
    to._depthQueueMaterial = from._depthQueueMaterial;
    to._userInfo = from._userInfo;
}

void RingOfVoiceFixDepthWhenWorn::InjectMembers(Engine::DI::Injector& in) { in.Optional(_userInfo); }

void RingOfVoiceFixDepthWhenWorn::Awake() {
    // Scene objects get their entity as their proxy wakes, after the fields were wired.
    if (_entity.IsNull()) Verrin::Entities::TryGetEntity(sceneObject(), _entity);
    // Missing user info counts as the flat screen. OnEnable repeats the test, so a headset never
    // gets the subscriptions even if the component is enabled again.
    if (_userInfo != nullptr && _userInfo->IsVR()) {
        SetEnabled(false);
        return;
    }
    // Wired while the ring was switched off, the renderer may not have been found yet.
    if (_renderer.Get() == nullptr) _renderer = sceneObject().GetComponentInChildren<Engine::Renderer>(true);
    Engine::Renderer* renderer = _renderer.Get();
    if (renderer == nullptr) return;
    if (Engine::Material* material = renderer->material()) {
        _defaultMaterial = material;
        // Read before OnWorn can change it: with a material at 3000 and the default setting,
        // OnWorn moves it to 3502 and OnTakenOff brings it back to 3000.
        _defaultRenderQueue = material->renderQueue();
    }
}

void RingOfVoiceFixDepthWhenWorn::OnEnable() {
    if (_subscribed || _entity.IsNull() || (_userInfo != nullptr && _userInfo->IsVR())) return;
    _subscribed = true;
    EntityEventListenerDelegateExtensions::SubscribeTo<&RingOfVoiceFixDepthWhenWorn::OnWorn>(_entity, this);
    EntityEventListenerDelegateExtensions::SubscribeTo<&RingOfVoiceFixDepthWhenWorn::OnTakenOff>(_entity, this);
}

void RingOfVoiceFixDepthWhenWorn::OnDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&RingOfVoiceFixDepthWhenWorn::OnWorn>(_entity, this);
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&RingOfVoiceFixDepthWhenWorn::OnTakenOff>(_entity, this);
}

void RingOfVoiceFixDepthWhenWorn::OnWorn(Verrin::Entities::Events::EntityComponentAddedEvent<Worn>&) {
    Engine::Material* material = _defaultMaterial.Get();
    Engine::Renderer* renderer = _renderer.Get();
    if (material == nullptr || renderer == nullptr) return;
    material->SetRenderQueue(_renderQueueWhenWorn);
    renderer->SetSharedMaterials({_depthQueueMaterial, _defaultMaterial});
}

void RingOfVoiceFixDepthWhenWorn::OnTakenOff(Verrin::Entities::Events::EntityComponentRemovedEvent<Worn>&) {
    Engine::Material* material = _defaultMaterial.Get();
    Engine::Renderer* renderer = _renderer.Get();
    if (material == nullptr || renderer == nullptr) return;
    // The queue was changed on the material itself, so replacing the renderer's list alone would
    // leave it at the worn value.
    material->SetRenderQueue(_defaultRenderQueue);
    renderer->SetSharedMaterials({_defaultMaterial});
}

} // namespace Scavenger_Update
