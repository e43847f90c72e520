#pragma once
// Plays sounds at their timed moments (BaseTimedEventScheduler): each occurrence starts a sound entity of
// the event's asset, spawned by no entity, at the event's spawn point or, for a sound around the user,
// within 5 m of the head horizontally and at twice the head's height above the world origin (the sound
// falls from above). A sound around the user with no loaded rig, a missing asset, and a missing spawn
// point are passed over.
#include <memory>
#include <span>
#include <vector>

#include "engine/runtime/IInjectableComponent.h"
#include "game/timed-events/AudioTimedEvent.h"
#include "game/timed-events/BaseTimedEventScheduler.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

inline const ITimedEvent* AsTimedEvent(const AudioTimedEvent& timedEvent) noexcept { return &timedEvent; }

class AudioTimedEventScheduler final : public BaseTimedEventScheduler<AudioTimedEvent>,
                                       public Engine::IInjectableComponent {
public:
    static constexpr float AroundUserRadius = 5.0f;

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetTimedEvents(std::vector<AudioTimedEvent> timedEvents) { _audioTimedEvents = std::move(timedEvents); }
    void SetMinTimeToWait(float seconds) noexcept { _minTimeToWait = seconds; }
    void SetUserInfo(std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    std::span<const AudioTimedEvent> TimedEvents() const override { return _audioTimedEvents; }
    float MinTimeToWait() const override { return _minTimeToWait; }

protected:
    void PlayEvent(const AudioTimedEvent& timedEvent) override;

private:
    friend void RegisterTimedEventsFieldTables();

    std::vector<AudioTimedEvent> _audioTimedEvents;
    float _minTimeToWait = 5.0f;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
};

} // namespace WildWeave
