#pragma once
// Authored sources of the skull's emotion, on the skull's object (which has the entity proxy).
//
// Event reactions: while enabled, every delivered event of an entry's EventType (whatever its target,
// after its typed listeners) whose target matches Target and whose source matches Source pushes the
// entry's effect to the skull. A type maps to its last entry; each type is listened to once.
//
// Component reactions: while enabled, adding ComponentType to the watched entity (the skull's for
// Bonewick, the player's for User) pushes OnAddedEffect when set, removing it pushes OnRemovedEffect
// when set, and while it is present OnStayEffect, when set, is a rate per second: each frame pushes its
// valence and arousal times the unscaled frame time, caps unchanged. A component present when the
// reactions are enabled counts as absent until it is added again.
//
// Matching: Any matches every entity; otherwise Null the null entity, Bonewick the skull's, User the
// player's, UserHand either of the player's hands. An entry that cannot be listened to (no type, an
// unregistered component type) is logged and the others go on. Without an entity proxy on its object it
// does nothing (logged at Awake). Main thread only.
#include <cstdint>
#include <vector>

#include "engine/base/TypeId.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/skull/EntityEmotion.h"
#include "game/user/UserEntity.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentsRegistryNonGeneric.h"
#include "packages/entities/core/dispatch/EntityEventsNonGeneric.h"
#include "packages/modifiable/OverrideProperty.h"

namespace WildWeave {

enum class RequiredEntity : int32_t { Null = 1, Bonewick = 2, User = 4, UserHand = 8, PartOfUser = 12, Any = -1 };
enum class ComponentRequiredEntity : int32_t { Bonewick = 0, User = 1 };

class BonewickEmotionalEvents final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    struct EmotionalEventReaction {
        Engine::TypeId EventType;
        RequiredEntity Target = RequiredEntity::Any;
        RequiredEntity Source = RequiredEntity::Any;
        ::WildWeave::EmotionalEffect EmotionalEffect;
    };
    struct EmotionalComponentReaction {
        ::WildWeave::ComponentRequiredEntity ComponentRequiredEntity = ::WildWeave::ComponentRequiredEntity::Bonewick;
        Engine::TypeId ComponentType;
        Verrin::Common::OverrideProperty<EmotionalEffect> OnAddedEffect;
        Verrin::Common::OverrideProperty<EmotionalEffect> OnRemovedEffect;
        Verrin::Common::OverrideProperty<EmotionalEffect> OnStayEffect;
        // Run time: whether the component is there, and where the handlers of this entry listen.
        bool HasComponent = false;
        Verrin::Entities::Entity Receiver;
        Verrin::Entities::Entity Watched;
        Verrin::Entities::Components::EntityComponentsRegistryNonGeneric::EntityEventHandler AddedHandler;
        Verrin::Entities::Components::EntityComponentsRegistryNonGeneric::EntityEventHandler RemovedHandler;
    };

    BonewickEmotionalEvents();
    static void CopyFields(const BonewickEmotionalEvents& from, BonewickEmotionalEvents& to);
    void InjectMembers(Engine::DI::Injector& in) override;

    std::vector<EmotionalEventReaction> _emotionalEventReactions;
    std::vector<EmotionalComponentReaction> _emotionalComponentReactions;

    bool Matches(RequiredEntity required, Verrin::Entities::Entity entity) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnEntityEvent(Verrin::Entities::BoxedValue& entityEvent, Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    void Push(const EmotionalEffect& effect) const;

    Verrin::Entities::Entity _entity;
    Verrin::WildWeave::Entities::UserEntity _userEntity;
    std::vector<std::pair<Engine::TypeId, std::size_t>> _eventTypeToReactionIndex;
    Verrin::Entities::Events::EntityEventsNonGeneric::NonGenericEntityEventHandler _eventHandler;
    bool _enabled = false;
};

} // namespace WildWeave
