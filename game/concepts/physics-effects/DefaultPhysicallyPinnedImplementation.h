#pragma once
// Pins entities in place. While enabled it listens to PhysicallyPinnedComponent on every entity
// (During band, order 0).
//
// Pinned: the entity is let go (IsGrabbedComponent removed) and its root entity is asked to be kinematic
// and attached (keyed requests of this component); while the pinned entity is grabbed again the
// kinematic request is dropped, so a held pin moves with the hand and freezes again on release. The pin
// sound and effect play at the entity (spawned by it; the effect goes after 5 s of real time).
// Unpinned: both requests and the grab listeners go, and the unpin sound and effect play there; the
// unpin effect goes after 5 s of real time too, so no unpin leaves an object behind.
//
// A destroyed implementation drops the grab listeners it still has on pinned entities; their requests
// stay until they are unpinned.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "game/concepts/physics-effects/PhysicallyPinnedComponent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace WildWeave {

class DefaultPhysicallyPinnedImplementation : public Engine::SceneComponent {
public:
    static constexpr float EffectLifetime = 5.0f;

    ~DefaultPhysicallyPinnedImplementation() override;

    // Editor data.
    void SetPinOn(Verrin::Audio::AudioAsset* audio, const Verrin::Common::Prefab& effect);
    void SetPinOff(Verrin::Audio::AudioAsset* audio, const Verrin::Common::Prefab& effect);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    using Grabbed = Verrin::Entities::Components::Interaction::IsGrabbedComponent;
    using PinnedAdded = Verrin::Entities::Events::EntityComponentAddedEvent<PhysicallyPinnedComponent>;
    using PinnedRemoved = Verrin::Entities::Events::EntityComponentRemovedEvent<PhysicallyPinnedComponent>;
    using GrabbedAdded = Verrin::Entities::Events::EntityComponentAddedEvent<Grabbed>;
    using GrabbedRemoved = Verrin::Entities::Events::EntityComponentRemovedEvent<Grabbed>;

    void OnPinned(PinnedAdded&, Verrin::Entities::Entity entity);
    void OnUnpinned(PinnedRemoved&, Verrin::Entities::Entity entity);
    void OnGrabbed(GrabbedAdded&, Verrin::Entities::Entity entity);
    void OnReleased(GrabbedRemoved&, Verrin::Entities::Entity entity);
    void StopListening(Verrin::Entities::Entity entity);
    void Play(Verrin::Entities::Entity entity, Verrin::Audio::AudioAsset* audio, const Verrin::Common::Prefab& effect) const;

    Engine::Handle<Verrin::Audio::AudioAsset> _pinOnAudio;
    Verrin::Common::Prefab _pinOnEffect;
    Engine::Handle<Verrin::Audio::AudioAsset> _pinOffAudio;
    Verrin::Common::Prefab _pinOffEffect;
    // The pinned entities this component listens on, so a destroyed component leaves no listener.
    std::vector<Verrin::Entities::Entity> _listenedOn;
    bool _listening = false;
};

} // namespace WildWeave
