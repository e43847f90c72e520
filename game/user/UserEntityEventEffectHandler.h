#pragma once
// Plays effects whenever a chosen entity event happens, on any entity (not only the user): each entry
// names an event type, where to play (the user's head, the event's target or its source) and what to
// play. While enabled every entry has its own pre-dispatch listener of its event type, so it runs
// before the event's own listeners. An entry that throws is logged by the dispatch and the other
// entries still run. Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/types/TypeReference.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEventsNonGeneric.h"
#include "packages/input/haptics/BaseHapticActionSO.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave::Entities {

class UserEntityEventEffectHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    enum class Position : int32_t {
        User = 0,
        TargetEntity = 1,
        SourceEntity = 2,
    };

    // What an entry's type reference names: an entity event type.
    struct AnyEntityEvent;

    using EventHandlerDelegate = ::Verrin::Entities::Events::EntityEventsNonGeneric::NonGenericEntityEventHandler;

    class EventToTrigger {
    public:
        virtual ~EventToTrigger() = default;
        virtual void TriggerAction(Engine::Vector3 position) = 0;

        Common::TypeReference<AnyEntityEvent> EntityEvent;
        Position PositionToUse = Position::User;
        // The listener made for this entry while the handler is enabled; empty otherwise.
        EventHandlerDelegate EventHandler;
    };

    // Spawns the template as a new entity at the position, spawned by no entity.
    class SpawnPrefab final : public EventToTrigger {
    public:
        void TriggerAction(Engine::Vector3 position) override;
        Common::Prefab _prefabToSpawn;
    };

    // Plays the audio asset as a new sound entity at the position, spawned by no entity.
    class SpawnAudioAsset final : public EventToTrigger {
    public:
        void TriggerAction(Engine::Vector3 position) override;
        Engine::Handle<Audio::AudioAsset> _audioToSpawn;
    };

    // Plays the haptic action asset on the chosen hands, left first; the position is not used.
    class PlayHapticActionSO final : public EventToTrigger {
    public:
        void TriggerAction(Engine::Vector3 position) override;
        Engine::Handle<Input::BaseHapticActionSO<>> _hapticAction;
        bool _playOnLeftHand = false;
        bool _playOnRightHand = false;
    };

    void InjectMembers(Engine::DI::Injector& in) override { in(_userInfo); }
    void SetUserInfo(std::shared_ptr<Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    // Where an entry plays for an event with that target and source. ArgumentOutOfRangeException
    // ("PositionToUse") for a value outside the enumeration.
    Engine::Vector3 GetPosition(Position position, ::Verrin::Entities::Entity targetEntity,
                                ::Verrin::Entities::Entity sourceEntity) const;

    std::vector<std::shared_ptr<EventToTrigger>> _eventsToTrigger;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnEvent(EventToTrigger& entry, ::Verrin::Entities::Entity targetEntity, ::Verrin::Entities::Entity sourceEntity);

    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
};

} // namespace Verrin::WildWeave::Entities
