/*
 * Ties the members of the timed-event types to the names under which scene data stores them. Each
 * builder names a type, lists its fields and ends in Register. The strings are the link to stored
 * data, so they must stay as they are when a C++ member is renamed.
 */
#include "game/timed-events/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/timed-events/AudioTimedEvent.h"
#include "game/timed-events/AudioTimedEventScheduler.h"
#include "game/timed-events/IntervalTime.h"
#include "game/timed-events/PrefabTimedEventScheduler.h"
#include "game/timed-events/SummonTowerVisitorOption.h"

namespace WildWeave {

// The classes with private fields befriend this function, and the lambda inside it shares that
// access; moving a builder into another function would lose it.
void RegisterTimedEventsFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.TimedEvents", [] {
        using Engine::FieldTableBuilder;
        // The order runs from inner to outer: AudioTimedEvent embeds this struct, and its
        // scheduler in turn lists AudioTimedEvent.
        FieldTableBuilder<IntervalTime>("WildWeave.IntervalTime", "WildWeave")
            .Field("Days", &IntervalTime::Days)
            .Field("Hours", &IntervalTime::Hours)
            .Field("Minutes", &IntervalTime::Minutes)
            .Field("Seconds", &IntervalTime::Seconds)
            .Register();
        FieldTableBuilder<AudioTimedEvent>("WildWeave.AudioTimedEvent", "WildWeave")
            .Field("_audioAsset", &AudioTimedEvent::_audioAsset)
            .Field("_audioSpawnPoint", &AudioTimedEvent::_audioSpawnPoint)
            .Field("_interval", &AudioTimedEvent::_interval, Engine::Codecs::Struct<IntervalTime>())
            .Field("_offsetTime", &AudioTimedEvent::_offsetTime, Engine::Codecs::Struct<IntervalTime>())
            .Field("_spawnAroundUser", &AudioTimedEvent::_spawnAroundUser)
            .Register();
        // _userInfo has no entry because it arrives through InjectMembers, not from scene data.
        FieldTableBuilder<AudioTimedEventScheduler>("WildWeave.AudioTimedEventScheduler", "WildWeave")
            .Field("_audioTimedEvents", &AudioTimedEventScheduler::_audioTimedEvents,
                   Engine::Codecs::List(Engine::Codecs::Struct<AudioTimedEvent>()))
            .Field("_minTimeToWait", &AudioTimedEventScheduler::_minTimeToWait)
            .Register();
        // These events are data assets referred to by key, so the list takes no struct codec as
        // the sound events above do.
        FieldTableBuilder<PrefabTimedEventScheduler>("WildWeave.PrefabTimedEventScheduler", "WildWeave")
            .Field("_timedEvents", &PrefabTimedEventScheduler::_timedEvents)
            .Field("_minWaitTimeOnAwake", &PrefabTimedEventScheduler::_minWaitTimeOnAwake)
            .Register();
        FieldTableBuilder<SummonTowerVisitorOption>("WildWeave.SummonTowerVisitorOption", "WildWeave")
            .Field("_visitorTimedEventSO", &SummonTowerVisitorOption::_visitorTimedEventSO)
            .Field("_cooldown", &SummonTowerVisitorOption::_cooldown)
            .Field("_timeUntilResetIfNotFulfilled", &SummonTowerVisitorOption::_timeUntilResetIfNotFulfilled)
            .Field("_labelsToMatch", &SummonTowerVisitorOption::_labelsToMatch)
            .Register();
    });
}

} // namespace WildWeave
