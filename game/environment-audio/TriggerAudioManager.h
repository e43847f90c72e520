#pragma once
// The one fader of a scene's audio zones. While enabled it listens to FadeEvent; a request stops the
// running fade and starts one for the requested set, once the user rig has loaded (requests before are
// dropped). A fade steps every entry of a side each frame by scaled frame time × rate × _speedOfFade,
// toward its target without clamping, until the side's last entry is within 0.01 of its target (an
// empty side is done at once), or until _timerForFade runs out. A side whose last source is gone is
// never done and not stepped: only the timer ends that fade.
#include <memory>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "game/environment-audio/AudioTriggerObject.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class AudioTriggers;

class TriggerAudioManager : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    using FadeHandler = Engine::Delegate<void(const AudioTriggerObject&)>;

    TriggerAudioManager();
    TriggerAudioManager(const TriggerAudioManager& other);
    // Also freed without its disable callback (an engine reset): it must not stay subscribed.
    ~TriggerAudioManager() override;

    void InjectMembers(Engine::DI::Injector& in) override;

    // Made on the first enabling of any manager and kept; null before.
    static Engine::CallbackList<void(const AudioTriggerObject&)>* FadeEvent() noexcept;
    // The occupied zones, in the order they were entered; renewed whenever a manager is enabled.
    static std::vector<Engine::Handle<AudioTriggers>>& audioTriggerColliders();

    void Fade(const AudioTriggerObject& audioTriggerObject);

    float _timerForFade = 0.0f;
    float _speedOfFade = 1.0f;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;

    bool HasInitialized() const noexcept { return _hasInitialized; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine FadeSequence(AudioTriggerObject audioTriggerObject);
    void OnUserLoaded() { _hasInitialized = true; }

    static Engine::CallbackList<void(const AudioTriggerObject&)>& FadeEventStorage();

    Engine::RoutineHandle _fadeRoutine;
    bool _hasInitialized = false;
    bool _listening = false;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _loadedSubscription; // the rig asked to tell us
};

} // namespace WildWeave
