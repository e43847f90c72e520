#pragma once
// The skull's line when the player catches it soon after the armor catcher threw it. On the skull's
// template; the skull entity is that of its object or the nearest parent with one.
//
// The armour letting go of the skull (GrabbedByArmorCatcherComponent removed) marks the throw at that
// scaled time. The next grab of the skull (IsGrabbedComponent added) ends the chance; when its grabber
// is part of the user and it comes strictly less than _maxAllowedElapsedTimeSinceThrow after the throw,
// the skull says _caughtAfterArmorCatchThrowReaction (uninterruptible). Subscribed while enabled.
// Main thread only.
#include "engine/core/Handle.h"
#include "game/courtyard/armor-catcher/ArmorCatcherComponents.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace WildWeave {

class CaughtAfterThrownByArmorCatcherReaction final : public Verrin::Common::WiredComponent<CaughtAfterThrownByArmorCatcherReaction> {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(
            Verrin::Common::GetComponentInParentsAttribute(&CaughtAfterThrownByArmorCatcherReaction::_entity));
    }

    CaughtAfterThrownByArmorCatcherReaction();
    static void CopyFields(const CaughtAfterThrownByArmorCatcherReaction& from, CaughtAfterThrownByArmorCatcherReaction& to);

    float _maxAllowedElapsedTimeSinceThrow = 3.0f;
    Engine::Handle<Verrin::Audio::AudioAsset> _caughtAfterArmorCatchThrowReaction;

    bool wasThrownByArmorCatcher() const noexcept { return _wasThrownByArmorCatcher; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGrabbed(Verrin::Entities::Events::EntityComponentAddedEvent<Verrin::Entities::Components::Interaction::IsGrabbedComponent>& added);
    void OnReleasedByArmour(Verrin::Entities::Events::EntityComponentRemovedEvent<GrabbedByArmorCatcherComponent>& removed);

    Verrin::Entities::Entity _entity;
    bool _wasThrownByArmorCatcher = false;
    float _timeWhenThrownByArmorCatcher = 0.0f;
    Verrin::Entities::Entity _subscribed;
};

} // namespace WildWeave
