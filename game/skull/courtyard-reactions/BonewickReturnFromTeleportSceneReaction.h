#pragma once
// The skull greets the player back from a teleport scene. On the skull's object (beside its entity
// proxy, whose entity it is wired to at creation).
//
// As it wakes it takes the run's pending outcome (ReturnFromTeleportSceneSessionSaveData) and puts the
// record back to None, so only the first skull made after the outcome was written reads it; _delay
// seconds later (pause-aware, unscaled) the line of the first entry with that flag is said. No entry, or
// an entry without a line, says nothing; the outcome is cleared all the same. Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/runtime/IInjectableComponent.h"
#include "game/skull/courtyard-reactions/ReturnFromTeleportSceneSessionSaveData.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

class BonewickReturnFromTeleportSceneReaction final
    : public Verrin::Common::WiredComponent<BonewickReturnFromTeleportSceneReaction>,
      public Engine::IInjectableComponent {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&BonewickReturnFromTeleportSceneReaction::_entity));
    }

    struct TeleportSceneReaction {
        ReturnFromTeleportSceneFlag ReturnFlag = ReturnFromTeleportSceneFlag::None;
        Engine::Handle<Verrin::Audio::AudioAsset> Reaction;
    };

    BonewickReturnFromTeleportSceneReaction();
    static void CopyFields(const BonewickReturnFromTeleportSceneReaction& from, BonewickReturnFromTeleportSceneReaction& to);
    void InjectMembers(Engine::DI::Injector& in) override;

    float _delay = 1.5f;
    std::vector<TeleportSceneReaction> _teleportSceneReactions;

    // The outcome taken as it woke (None when there was none).
    ReturnFromTeleportSceneFlag pendingFlag() const noexcept { return _flag; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Greet();

    Verrin::Entities::Entity _entity;
    std::shared_ptr<ReturnFromTeleportSceneSessionSaveData> _sessionSaveData;
    ReturnFromTeleportSceneFlag _flag = ReturnFromTeleportSceneFlag::None;
    Verrin::Common::DelayedInvoke _greeting;
};

} // namespace WildWeave
