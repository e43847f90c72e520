#pragma once
// A wearable: an object the player can put on a slot (IEquippableSlotComponent.h) of their body or of
// another entity, as much of it as the slots, the voice ring and the start-up pieces need.
//
// Held (its entity carries IsGrabbedComponent) and not worn, each frame it looks for the nearest slot:
// every entity carrying a kind it fits (in the order given), unless that slot is occupied for the kind,
// is a child of the holding hand, or its root fails the required or excluded component; the distance
// runs from the anchor (its own transform when none) to the slot's point, or to the slot's segment
// with EquippableSlotUseCylinderDistance; the nearest one closer than the attach distance times the
// player's scale wins, and is used only if it carries EquippableSlotIDComponent.
//
// Put on: the hand lets go (IsGrabbedComponent removed), the body turns kinematic, the object becomes a
// child of the slot with the offsets as its local pose and its default scale times the slot's scale;
// WearablePutOnEvent is raised on the item (no source) when the wearer, the slot's root, is the player,
// then on the slot with the item as source; the slot gets IsOccupied under its kind. Worn by the
// player, the record of worn items maps the object's name to the slot's identifier.
// Taken off (a grab, or WearableObjectUnequipped): WearableTakenOffEvent on the slot with the item as
// source, and on the item when the record of worn items held it; the slot is freed; it goes back to the
// parent it was created under at its default scale (times the player's scale when the player wore it),
// and does not attach again for RemoveDelay seconds of game time.
//
// Started with its name in the record (and not worn yet), it puts itself on the first free slot of a
// kind it fits whose identifier is the recorded one. ForceEquipWearableEvent on its entity puts it on
// the named slot (of the first fitting kind the slot carries) when that slot has an identifier, held or
// not. ForceWearableUnequipEvent on its entity takes it off, forced; so does the player's refusal of
// the microphone (UserDeniedMicUsageEvent) raised on it.
//
// Main thread only.
#include <memory>
#include <vector>

#include "engine/base/TypeId.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "game/save/EquippedWearablesSaveData.h"
#include "game/scavenger/ForceEquipWearableEvent.h"
#include "game/scavenger/ForceWearableUnequipEvent.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/speech/MicrophoneEvents.h"

namespace Scavenger_Update {

class WearableObject : public Engine::SceneComponent, public Engine::IInjectableComponent {
    friend void RegisterScavengerFieldTables();
public:
    // On a slot entity, keyed by slot kind (ObjectKey of the kind's TypeId), while a wearable is worn there.
    struct IsOccupied {
        Verrin::Entities::Entity WornEntity;

        IsOccupied() = default;
        explicit IsOccupied(Verrin::Entities::Entity wornEntity) : WornEntity(wornEntity) {}
    };

    static constexpr float RemoveDelay = 0.25f;
    static constexpr float DefaultAttachDistance = 0.1f;

    WearableObject();
    static void CopyFields(const WearableObject& from, WearableObject& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;
    void InjectMembers(Engine::DI::Injector& in) override;
    // The services when no container injects them; set before the component wakes.
    void SetReferences(std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo,
                       std::shared_ptr<Verrin::WildWeave::Save::EquippedWearablesSaveData> saveData) {
        _userinfo = std::move(userInfo);
        _saveData = std::move(saveData);
    }

    // Editor data. Kinds that are not slot kinds are ignored.
    void SetWearableTypes(std::vector<Engine::TypeId> kinds) { _wearableType = std::move(kinds); }
    void SetAttachDistance(float metres) noexcept { _attachDistance = metres; }
    void SetAnchor(Engine::Transform* anchor) { _anchor = anchor; }
    void SetOffsets(Engine::Vector3 position, Engine::Vector3 eulerDegrees) noexcept {
        _offsetPos = position;
        _offsetRot = eulerDegrees;
    }
    // The wearer's root must (must not) carry a component of this type; a null type tests nothing.
    void SetRequireComponent(Engine::TypeId type) noexcept { _requireComponent = type; }
    void SetExcludeComponent(Engine::TypeId type) noexcept { _excludeComponent = type; }

    bool IsBeingWorn() const noexcept { return _isBeingWorn; }
    bool IsHeld() const noexcept { return _isHeld; }
    bool IsEquippedOnPlayer() const noexcept { return _isEquippedOnPlayer; }
    // The slot worn in and its kind; null while not worn.
    Verrin::Entities::Entity EntityEquippedOn() const noexcept { return _entityEquippedOn; }
    Engine::TypeId TypeEquippedOn() const noexcept { return _typeEquippedOn; }
    Verrin::Entities::Entity WearableEntity() const noexcept { return _entity; }

    // Puts the item on the slot, counted as a slot of that kind. A kind the slot lacks scales by 1.
    void WearableObjectEquipped(Verrin::Entities::Entity entityToEquipOn, Engine::TypeId typeEquippedOn);
    // Takes it off; nothing when it is not worn.
    void WearableObjectUnequipped(bool wasForced);

    // Whether the slot holds a wearable under that kind, or under any kind.
    static bool IsSlotOccupied(Verrin::Entities::Entity slot, Engine::TypeId kind);
    static bool IsSlotOccupied(Verrin::Entities::Entity slot);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    using Grabbed = Verrin::Entities::Components::Interaction::IsGrabbedComponent;

    void ObjectGrabbed(Verrin::Entities::Events::EntityComponentAddedEvent<Grabbed>& entityEvent);
    void ObjectUngrabbed(Verrin::Entities::Events::EntityComponentRemovedEvent<Grabbed>& entityEvent);
    void OnForceEquipWearableEvent(ForceEquipWearableEvent& entityEvent);
    void OnForceUnequipWearableEvent(ForceWearableUnequipEvent& entityEvent);
    void OnUserDeniedMicUsage(Verrin::Speech::UserDeniedMicUsageEvent& entityEvent);
    void CheckIfShouldForceEquipOnLoad();
    void TryAttachToNearestSlot(Verrin::Entities::Entity grabber);
    bool PassesRootFilters(Verrin::Entities::Entity slot) const;
    float UserScale() const;

    std::vector<Engine::TypeId> _wearableType;
    float _attachDistance = DefaultAttachDistance;
    Engine::Handle<Engine::Transform> _anchor;
    Engine::Vector3 _offsetPos;
    Engine::Vector3 _offsetRot;
    Engine::TypeId _requireComponent;
    Engine::TypeId _excludeComponent;

    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userinfo;
    std::shared_ptr<Verrin::WildWeave::Save::EquippedWearablesSaveData> _saveData;

    Verrin::Entities::Entity _entity;
    Engine::Handle<Engine::Transform> _defParent;
    Engine::Vector3 _defaultScale = Engine::Vector3::one();
    bool _isBeingWorn = false;
    bool _isHeld = false;
    bool _isEquippedOnPlayer = false;
    bool _hasInitialized = false;
    bool _subscribed = false;
    float _putOnIgnoreTime = 0.0f;
    Verrin::Entities::Entity _rootEntityParent;
    Verrin::Entities::Entity _entityEquippedOn;
    Engine::TypeId _typeEquippedOn;
};

} // namespace Scavenger_Update
