#pragma once
// What the skull does while it is kissed (IsBeingKissedByUserComponent on its entity): a lipstick mark
// where the kiss landed, kissing sounds one after another (each cutting off whatever the skull was
// saying), sleep once the kiss has lasted _timeTillSleep, and a comment a _reactionDelay after it ends:
// _longKissOnLipsReactionAudio after a long kiss on the lips, _quickKissOnLipsReactionAudio after a
// short one, _kissOnHeadReactionAudio after any other. A new kiss cancels a comment not yet said. On the
// skull's template; the skull entity is that of its object or the nearest parent with one. Times are
// pause-aware real time. Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/render/Material.h"
#include "engine/runtime/IInjectableComponent.h"
#include "game/entities/AudioEntity.h"
#include "game/lit-decals/LitDecalRenderer.h"
#include "game/skull/touch-reactions/IsBeingKissedByUserComponent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/math/Range.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class BonewickKissingBehavior final : public Verrin::Common::WiredComponent<BonewickKissingBehavior>,
                                      public Engine::IInjectableComponent {
public:
    // The lipstick mark's size and the whole degrees it is rolled by, [min, max).
    static constexpr float DecalSize = 0.05f;
    static constexpr int MinDecalRoll = -10;
    static constexpr int MaxDecalRoll = 10;

    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentInParentsAttribute(&BonewickKissingBehavior::_entity));
    }

    BonewickKissingBehavior();
    static void CopyFields(const BonewickKissingBehavior& from, BonewickKissingBehavior& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;
    void InjectMembers(Engine::DI::Injector& in) override;

    Engine::Handle<Verrin::Audio::AudioAsset> _quickKissAudio;
    Engine::Handle<Verrin::Audio::AudioAsset> _quickKissOnLipsReactionAudio;
    Engine::Handle<Verrin::Audio::AudioAsset> _kissOnHeadReactionAudio;
    Engine::Handle<Verrin::Audio::AudioAsset> _longKissOnLipsReactionAudio;
    Verrin::Common::Range _delayBetweenKissesAudio{0.2f, 0.4f};
    Verrin::Common::Range _reactionDelay{0.8f, 1.3f};
    float _timeTillSleep = 4.0f;
    Engine::Handle<Verrin::WildWeave::Rendering::LitDecal::LitDecalRenderer> _decalRenderer;
    Engine::Handle<Engine::Material> _kissDecal;

    bool isKissing() const noexcept { return _isKissing; }
    bool reachedSleep() const noexcept { return _reachedSleep; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnKissAdded(Verrin::Entities::Events::EntityComponentAddedEvent<IsBeingKissedByUserComponent>& added);
    void OnKissRemoved(Verrin::Entities::Events::EntityComponentRemovedEvent<IsBeingKissedByUserComponent>& removed);
    void PrintMark(const IsBeingKissedByUserComponent& kiss);
    void Comment(Verrin::Audio::AudioAsset* line);

    Verrin::Entities::Entity _entity;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    bool _isKissing = false;
    double _lastKissStartTime = 0.0;
    bool _isOnLips = false;
    bool _waitingForKissAudioToFinish = false;
    double _timeToPlayNextKissAudio = 0.0;
    AudioEntity _lastKissAudio;
    bool _reachedSleep = false;
    Verrin::Common::DelayedInvoke _delayedReaction;

    Verrin::Entities::Entity _subscribed;
};

} // namespace WildWeave
