#pragma once
// The reward for rating the game. Enabled on a platform of its mask with a summoning service: a player
// who has rated already sees the gift placed in the scene (when there is one); otherwise it listens for
// the menu's rate option (After band, order 0, any target). When the game regains focus after that
// option was chosen and the record does not say rated yet, the record says so (and is saved with the
// rest) and the gift template is summoned at no cost. A choice without leaving the game and coming back
// gives nothing; a second return gives nothing more. Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/events/RateUsMenuOptionSelectedEvent.h"
#include "game/save/RateUsSaveData.h"
#include "packages/common/assets/Prefab.h"
#include "packages/scene/platforms/Platform.h"
#include "packages/voice/IVoiceSummoningHandler.h"

namespace Verrin::WildWeave::FirstRun {

class RateUsEventHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    RateUsEventHandler();
    ~RateUsEventHandler() override;
    static void CopyFields(const RateUsEventHandler& from, RateUsEventHandler& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetGift(Engine::SceneObject* giftInScene, Common::Prefab giftToSpawn) {
        _giftInScene = giftInScene;
        _giftToSpawn = std::move(giftToSpawn);
    }
    void SetRateUsPlatformMask(PlatformMask mask) noexcept { _rateUsPlatformMask = mask; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void OnRateUsSelected(::WildWeave::RateUsMenuOptionSelectedEvent& selected);

    Engine::Handle<Engine::SceneObject> _giftInScene;
    Common::Prefab _giftToSpawn;
    PlatformMask _rateUsPlatformMask;
    std::shared_ptr<Save::RateUsSaveData> _rateUsSaveData;
    std::shared_ptr<Voice::IVoiceSummoningHandler> _summoningHandler;
    bool _hasSelectedRateUs = false;
    bool _listening = false;
};

} // namespace Verrin::WildWeave::FirstRun
