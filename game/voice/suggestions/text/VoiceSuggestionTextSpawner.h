#pragma once
// Makes a floating text container for every suggestion put into an entity's suggestion list, and tells
// it to go when the suggestion leaves. The entity keeps a ListComponent<SuggestionTextContainerEntity>
// whose entries match its suggestion list index for index.
//
// A container for the user, the world or an entity without a centre of mass is spawned at the head's
// transform applied to the user offset; one for an object at a random point 0.05 from its centre of
// mass. While enabled: implements the suggestion list's item added and removed events (During band,
// order 0, every entity) and consumes both. Injected: the user rig. Main thread only.
#include <cstdint>
#include <memory>

#include "engine/di/Injector.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/voice/suggestions/VoiceSuggestion.h"
#include "packages/common/assets/Prefab.h"
#include "packages/entities/components/EntityCollectionItemEvents.h"
#include "packages/entities/core/Entity.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave::Voice {

class VoiceSuggestionTextSpawner : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int32_t Order = 0;
    // How far from an object's centre of mass its container appears.
    static constexpr float ObjectSpread = 0.05f;

    // A text container of an entity's suggestion.
    struct SuggestionTextContainerEntity {
        ::Verrin::Entities::Entity Entity;
        friend bool operator==(const SuggestionTextContainerEntity&, const SuggestionTextContainerEntity&) = default;
    };

    // Tells a text container to disappear.
    struct SuggestionTextDespawnedEvent {};

    VoiceSuggestionTextSpawner();
    ~VoiceSuggestionTextSpawner() override;
    static void CopyFields(const VoiceSuggestionTextSpawner& from, VoiceSuggestionTextSpawner& to);

    void InjectMembers(Engine::DI::Injector& in) override { in.Optional(_userInfo); }
    void SetUserInfo(std::shared_ptr<Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    // Editor data.
    void SetTextContainer(Common::Prefab container) { _textContainer = container; }
    const Common::Prefab& TextContainer() const noexcept { return _textContainer; }
    // In the head's local space.
    void SetUserOffset(Engine::Vector3 offset) noexcept { _userOffset = offset; }
    Engine::Vector3 UserOffset() const noexcept { return _userOffset; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    using ItemAdded = ::Verrin::Entities::Events::EntityListItemAddedEvent<VoiceSuggestionPtr>;
    using ItemRemoved = ::Verrin::Entities::Events::EntityListItemRemovedEvent<VoiceSuggestionPtr>;

    void OnItemAdded(ItemAdded& e, ::Verrin::Entities::Entity target);
    void OnItemRemoved(ItemRemoved& e, ::Verrin::Entities::Entity target);
    Engine::Vector3 SpawnPosition(::Verrin::Entities::Entity target) const;

    Common::Prefab _textContainer;
    Engine::Vector3 _userOffset;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    bool _listening = false;
};

using SuggestionTextContainerEntity = VoiceSuggestionTextSpawner::SuggestionTextContainerEntity;
using SuggestionTextDespawnedEvent = VoiceSuggestionTextSpawner::SuggestionTextDespawnedEvent;

} // namespace Verrin::WildWeave::Voice
