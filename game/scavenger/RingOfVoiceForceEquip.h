#pragma once
// Makes the voice ring jump onto a hand. On its first frame, when the voice tutorial is finished, the
// ring was worn before, the microphone permission is granted and the ring is not worn yet, it puts the
// ring on the right hand without its put-on effects. While enabled, each grab of the ring puts it on the grabbing hand, but
// only while the ring floats (an enabled MakeFloatableComponent) or the hand carries
// ForceEquipVoiceRingToHandOnGrab.
//
// The slot is one of the hand's descendants with an enabled FingerEquippableSlotComponent, unoccupied
// and without the excluded component type: the nearest to the ring, or with
// ForceEquipVoiceRingToHandOnGrab on the hand the last in descendant order. The ring is asked onto it
// (ForceEquipWearableEvent) on the next frame. Main thread only.
#include <memory>
#include <vector>

#include "engine/base/TypeId.h"
#include "engine/runtime/IInjectableComponent.h"
#include "game/save/MicSaveData.h"
#include "packages/common/wiring/GetComponentAttribute.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace Scavenger_Update {

class RingOfVoiceForceEquip : public Verrin::Common::WiredComponent<RingOfVoiceForceEquip>,
                              public Engine::IInjectableComponent {
    friend void RegisterScavengerFieldTables();
public:
    static constexpr auto Wiring() {
        using namespace Verrin::Common;
        return WireFields(GetComponentInParentsAttribute(&RingOfVoiceForceEquip::_entity));
    }

    RingOfVoiceForceEquip();
    static void CopyFields(const RingOfVoiceForceEquip& from, RingOfVoiceForceEquip& to);
    void InjectMembers(Engine::DI::Injector& in) override;
    void SetReferences(std::shared_ptr<Verrin::WildWeave::Save::MicSaveData> micSaveData,
                       std::shared_ptr<Verrin::Entities::UserEntities> userEntities) {
        _micSaveData = std::move(micSaveData);
        _userEntities = std::move(userEntities);
    }

    // Editor data: slots carrying a component of this type are never taken; a null type excludes none.
    void SetExcludeComponent(Engine::TypeId type) noexcept { _excludeComponent = type; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using Grabbed = Verrin::Entities::Components::Interaction::IsGrabbedComponent;
    void OnGrabbed(Verrin::Entities::Events::EntityComponentAddedEvent<Grabbed>& entityEvent);
    void EquipOntoHand(Verrin::Entities::Entity hand, bool forced);

    Engine::TypeId _excludeComponent;
    Verrin::Entities::Entity _entity;
    std::shared_ptr<Verrin::WildWeave::Save::MicSaveData> _micSaveData;
    std::shared_ptr<Verrin::Entities::UserEntities> _userEntities;
    std::vector<Verrin::Entities::Entity> _entities; // frame-local
    bool _subscribed = false;
};

} // namespace Scavenger_Update
