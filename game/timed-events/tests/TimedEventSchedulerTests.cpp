// The schedulers of timed world events on the real frame loop and a manual wall clock.
#include <cmath>
#include <vector>

#include "engine/scene/SceneComponent.h"
#include "game/concepts/components/UserInTouchTutorialComponent.h"
#include "game/timed-events/AudioTimedEventScheduler.h"
#include "game/timed-events/PrefabTimedEventScheduler.h"
#include "game/timed-events/TimedEventSchedule.h"
#include "game/timed-events/tests/TimedEventsFixture.h"
#include "packages/entities/hierarchy/SpawnedByComponent.h"
#include "packages/entities/proxies/EntityBehavior.h"

namespace TimedEventSchedulerTests {

using namespace TimedEventsTests;
using namespace WildWeave;
using Verrin::Common::VerrinTime;

namespace {

IntervalTime Seconds(int32_t s) { return IntervalTime{0, 0, 0, s}; }
IntervalTime Hours(int32_t h) { return IntervalTime{0, h, 0, 0}; }

// ---- the arithmetic ----

TEST(TimedEventScheduleArithmetic, TheWaitIsToTheNextWholeMultipleAfterTheOffset) {
    struct Case {
        int32_t interval, offset;
        int64_t now;
        int64_t wait;
    };
    // NewYear lies on a whole hour, so two seconds before its eleventh hour the remainder by 3600
    // is 3598.
    const int64_t tenFiftyNineFiftyEight = NewYear + 11 * Hour - 2;
    // The wait is the interval minus the remainder. In the second case 3598 - 1800 leaves 1798,
    // and 3600 - 1798 = 1802. In the last, (30 - 100) % 60 is -10 in C++, so 60 + 10 = 70 leads to
    // moment 100, the offset itself.
    for (const Case& c : {
             Case{3600, 0, tenFiftyNineFiftyEight, 2},
             Case{3600, 1800, tenFiftyNineFiftyEight, 1800 + 2}, // half past every hour
             Case{3600, 0, NewYear, 3600},                         // a moment that is now is a whole interval away
             Case{60, 0, NewYear + 59, 1},
             Case{60, 100, 30, 70}, // an offset later than now: the remainder is negative
         })
        EXPECT_EQ(TimedEventSchedule::SecondsToWait(c.interval, c.offset, c.now), c.wait)
            << c.interval << " / " << c.offset << " at " << c.now;
}

// Zero would divide by zero in the remainder, so the guard has to come first; INT32_MIN stands for
// the far end of the range.
TEST(TimedEventScheduleArithmetic, AnIntervalOfZeroOrLessIsRefusedBeforeAnyDivision) {
    for (int32_t interval : {0, -1, -3600, INT32_MIN})
        EXPECT_FALSE(TimedEventSchedule::SecondsToWait(interval, 0, NewYear).has_value()) << interval;
}

TEST(TimedEventScheduleArithmetic, IntervalsConvertToSecondsAndHugeOnesWrapWithoutOverflow) {
    EXPECT_EQ((IntervalTime{1, 2, 3, 4}).ConvertToSeconds(), 86400 + 7200 + 180 + 4);
    EXPECT_EQ((IntervalTime{0, -1, 0, 0}).ConvertToSeconds(), -3600);
    // 30000 days is past the 32-bit range: it wraps as two's complement (negative here), and so is refused.
    const int32_t wrapped = (IntervalTime{30000, 0, 0, 0}).ConvertToSeconds();
    // 30000 x 86400 is 2592000000; taking off 2^32 gives -1702967296. The expected value is worked
    // out in 64 bits so that the test itself cannot overflow.
    EXPECT_EQ(wrapped, static_cast<int32_t>(30000LL * 86400 - 4294967296LL));
    EXPECT_LT(wrapped, 0);
}

// ---- the sound scheduler ----

class AudioScheduler : public TimedEventsTest {
protected:
    // Builds the scheduler on an inactive object, so nothing is scheduled until the test activates
    // it. The spawn point is created here too, and AtPoint needs it; therefore tests call Make
    // with no events first and set the events afterwards.
    AudioTimedEventScheduler* Make(std::vector<AudioTimedEvent> events, float minTimeToWait) {
        auto* scheduler = Inactive<AudioTimedEventScheduler>("Timed Sounds");
        scheduler->SetTimedEvents(std::move(events));
        scheduler->SetMinTimeToWait(minTimeToWait);
        scheduler->SetUserInfo(user);
        point = SceneObject::Create("Bell");
        point->transform().SetPosition({4.0f, 2.0f, -6.0f});
        return scheduler;
    }
    // The closing false places the sound at the point and not around the user.
    AudioTimedEvent AtPoint(IntervalTime interval, IntervalTime offset = {}) {
        return AudioTimedEvent(asset, &point->transform(), interval, offset, false);
    }
    // The UTC second of each recorded sound in order of recording; spawns from templates are left
    // out.
    std::vector<int64_t> SoundMoments() const {
        std::vector<int64_t> moments;
        for (const Spawned& s : SpawnedEntities())
            if (!s.fromTemplate) moments.push_back(s.utcUnixSeconds);
        return moments;
    }
    SceneObject* point = nullptr;
};

TEST_F(AudioScheduler, AnEventTooCloseToTheEnablingGetsNoStartAndAWaitEqualToTheMinimumIsScheduled) {
    // Interval one hour, enabled at 10:59:58: the next moment is 2 s away.
    struct Case {
        float minTimeToWait;
        bool scheduled;
    };
    // The minimum is inclusive: a wait of 2 s fails against 5 but passes against 2 and 1.
    for (const Case& c : {Case{5.0f, false}, Case{2.0f, true}, Case{1.0f, true}}) {
        // Records pile up across the cases, so each starts from an empty list.
        SpawnedEntities().clear();
        SetUtc(NewYear + 11 * Hour - 2);
        AudioTimedEventScheduler* scheduler = Make({}, c.minTimeToWait);
        scheduler->SetTimedEvents({AtPoint(Hours(1))});
        scheduler->sceneObject().SetActive(true);
        EXPECT_EQ(scheduler->DelayedInvokes().size(), c.scheduled ? 1u : 0u) << c.minTimeToWait;
        RunUntil(NewYear + 11 * Hour + 10);
        EXPECT_EQ(SoundMoments(), c.scheduled ? std::vector<int64_t>{NewYear + 11 * Hour} : std::vector<int64_t>{})
            << c.minTimeToWait;
        Object::DestroyImmediate(&scheduler->sceneObject());
    }
}

TEST_F(AudioScheduler, ASoundPlaysAtItsMomentAndThenEveryIntervalAtTheSpawnPoint) {
    SetUtc(NewYear + 11 * Hour - 2);
    AudioTimedEventScheduler* scheduler = Make({}, 2.0f);
    scheduler->SetTimedEvents({AtPoint(Hours(1))});
    scheduler->sceneObject().SetActive(true);
    // Run to 11:00:00 there is still no sound; the extra second after it leaves room for the frame
    // that plays it.
    RunUntil(NewYear + 11 * Hour);
    EXPECT_EQ(Sounds(), 0) << "not before the moment";
    RunUntil(NewYear + 11 * Hour + 1);
    ASSERT_EQ(Sounds(), 1);
    const Spawned& first = SpawnedEntities().front();
    ASSERT_TRUE(first.position.has_value());
    EXPECT_EQ(*first.position, Vector3(4.0f, 2.0f, -6.0f));
    EXPECT_TRUE(first.entity.Get<Verrin::Entities::Components::SpawnedByComponent>().Entity.IsNull());

    RunUntil(NewYear + 14 * Hour + 1, 0.25f);
    EXPECT_EQ(SoundMoments(), (std::vector<int64_t>{NewYear + 11 * Hour, NewYear + 12 * Hour, NewYear + 13 * Hour,
                                                    NewYear + 14 * Hour}));
}

TEST_F(AudioScheduler, AnIntervalOfZeroOrLessNeverStartsAndLeavesTheOtherEventsAlone) {
    SetUtc(NewYear + 50);
    AudioTimedEventScheduler* scheduler = Make({}, 0.0f);
    // Three refused intervals (0, -3600 and -5 s) beside one good one, whose next moment is 10 s
    // away.
    scheduler->SetTimedEvents({AtPoint(Seconds(0)), AtPoint(Hours(-1)), AtPoint(IntervalTime{0, 0, 0, -5}),
                               AtPoint(Seconds(60))});
    scheduler->sceneObject().SetActive(true);
    EXPECT_EQ(scheduler->DelayedInvokes().size(), 1u);
    // The resume path schedules again the same way.
    static_cast<SceneComponent*>(scheduler)->OnApplicationPause(true);
    // The count stays at one, so the resume adds neither a second start for the good event nor one
    // for the refused ones.
    static_cast<SceneComponent*>(scheduler)->OnApplicationPause(false);
    EXPECT_EQ(scheduler->DelayedInvokes().size(), 1u);
    RunUntil(NewYear + 61);
    EXPECT_EQ(SoundMoments(), std::vector<int64_t>{NewYear + 60});
}

TEST_F(AudioScheduler, AGamePauseDelaysTheFirstStartAndSkipsAnOccurrenceInTheRunningSequence) {
    SetUtc(NewYear + 50);
    AudioTimedEventScheduler* scheduler = Make({}, 5.0f);
    scheduler->SetTimedEvents({AtPoint(Seconds(60))});
    scheduler->sceneObject().SetActive(true);
    RunUntil(NewYear + 52);
    VerrinTime::SetPause(true);
    // Enabled at 50 with the moment at 60, the wait is 10 s. Two seconds pass, four are paused,
    // and the remaining eight end at 64.
    RunUntil(NewYear + 56); // 4 s of pause during the first wait
    VerrinTime::SetPause(false);
    RunUntil(NewYear + 65);
    EXPECT_EQ(SoundMoments(), std::vector<int64_t>{NewYear + 64}) << "delayed by the pause's length";

    // Once running the sequence follows real time; the occurrence inside a pause is skipped.
    RunUntil(NewYear + 180);
    VerrinTime::SetPause(true);
    RunUntil(NewYear + 190);
    VerrinTime::SetPause(false);
    // From 64 the sequence falls at 124, 184 and 244; 184 lies inside the pause from 180 to 190
    // and is not made up.
    RunUntil(NewYear + 245);
    EXPECT_EQ(SoundMoments(), (std::vector<int64_t>{NewYear + 64, NewYear + 124, NewYear + 244}));
}

TEST_F(AudioScheduler, DisablingAndEnablingAgainSchedulesAfreshWithoutPlayingTwice) {
    SetUtc(NewYear + 50);
    AudioTimedEventScheduler* scheduler = Make({}, 5.0f);
    scheduler->SetTimedEvents({AtPoint(Seconds(60))});
    scheduler->sceneObject().SetActive(true);
    RunUntil(NewYear + 52);
    // Eight seconds were left of the first wait; the fresh one is reckoned from the clock and also
    // ends at 60.
    scheduler->SetEnabled(false); // a pending start is cancelled ...
    scheduler->SetEnabled(true);  // ... and made again from the clock
    EXPECT_EQ(scheduler->DelayedInvokes().size(), 1u);
    RunUntil(NewYear + 61);
    EXPECT_EQ(Sounds(), 1);

    RunUntil(NewYear + 90);
    scheduler->SetEnabled(false); // the running sequence stops ...
    scheduler->SetEnabled(true);
    // The old sequence is gone and the new one has only a delayed start so far, 30 s before the
    // moment at 120.
    EXPECT_EQ(scheduler->runningRoutineCount(), 0u);
    // A leftover sequence would show as a doubled 120 or 180.
    RunUntil(NewYear + 181);
    EXPECT_EQ(SoundMoments(), (std::vector<int64_t>{NewYear + 60, NewYear + 120, NewYear + 180}))
        << "one sound for each occurrence";
}

TEST_F(AudioScheduler, ASystemPauseAndResumeDerivesTheScheduleFromTheClockAgain) {
    SetUtc(NewYear + 50);
    AudioTimedEventScheduler* scheduler = Make({}, 5.0f);
    scheduler->SetTimedEvents({AtPoint(Seconds(60))});
    scheduler->sceneObject().SetActive(true);
    RunUntil(NewYear + 55);
    // A resume with no pause before it changes nothing.
    static_cast<SceneComponent*>(scheduler)->OnApplicationPause(false);
    EXPECT_EQ(scheduler->DelayedInvokes().size(), 1u);

    Application::SetPause(true);
    // Pausing clears the flag and the pending starts; resuming sets the flag again and schedules
    // anew.
    EXPECT_FALSE(scheduler->Initializing);
    EXPECT_TRUE(scheduler->DelayedInvokes().empty());
    // Only the clock moves, from 55 to 155, with no frames run. The moments at 60 and 120 are
    // lost, and 180 is next.
    clock->Advance(100.0); // the application sleeps through 11:01:00, frames and all
    Application::SetPause(false);
    EXPECT_TRUE(scheduler->Initializing);
    RunUntil(NewYear + 181);
    EXPECT_EQ(SoundMoments(), (std::vector<int64_t>{NewYear + 180})) << "the next moment after waking, 25 s away";
}

TEST_F(AudioScheduler, ANewRunPlaysAtTheSameMomentsAsTheOneBefore) {
    // The first run is stopped partway through a wait; the next, started later, keeps the same moments.
    SetUtc(NewYear + 10 * Hour + 30 * 60);
    AudioTimedEventScheduler* scheduler = Make({}, 5.0f);
    // At 10:30 the wait is 15 minutes, and the run ends after 10 of them.
    scheduler->SetTimedEvents({AtPoint(Hours(1), IntervalTime{0, 0, 45, 0})}); // a quarter to every hour
    scheduler->sceneObject().SetActive(true);
    RunUntil(NewYear + 10 * Hour + 40 * 60, 0.03125f);
    Object::DestroyImmediate(&scheduler->sceneObject());
    EXPECT_EQ(Sounds(), 0);

    // Started at 10:44:30, the second run waits 30 s for the same 10:45:00, since the moment comes
    // from the clock and not from when the run began.
    SetUtc(NewYear + 10 * Hour + 44 * 60 + 30);
    scheduler = Make({}, 5.0f);
    scheduler->SetTimedEvents({AtPoint(Hours(1), IntervalTime{0, 0, 45, 0})});
    scheduler->sceneObject().SetActive(true);
    RunUntil(NewYear + 10 * Hour + 45 * 60 + 1);
    EXPECT_EQ(SoundMoments(), std::vector<int64_t>{NewYear + 10 * Hour + 45 * 60});
}

// The head stands at height 1.6, so sounds are due at 3.2; its x and z are off zero so that
// offsets measured from the origin would differ.
TEST_F(AudioScheduler, ASoundAroundTheUserFallsAtTwiceTheHeadsHeightWithinFiveMetres) {
    // Kept as designed: the sound starts above the player, not at the ears, whatever the rig's height.
    head->transform().SetPosition({2.0f, 1.6f, -1.0f});
    SetUtc(NewYear);
    AudioTimedEventScheduler* scheduler = Make({}, 0.0f);
    scheduler->SetTimedEvents({AudioTimedEvent(asset, nullptr, Seconds(1), {}, true)});
    scheduler->sceneObject().SetActive(true);
    RunUntil(NewYear + 30);
    // Thirty seconds at one a second, less one for a last sound that may not have played yet.
    ASSERT_GE(Sounds(), 29);
    bool anyAway = false;
    for (const Spawned& s : SpawnedEntities()) {
        ASSERT_TRUE(s.position.has_value());
        EXPECT_FLOAT_EQ(s.position->y, 3.2f);
        const float dx = s.position->x - 2.0f, dz = s.position->z + 1.0f;
        EXPECT_LE(std::sqrt(dx * dx + dz * dz), 5.0f + 1e-4f);
        // One sound more than a metre off is enough to show the spread, as the places vary.
        anyAway = anyAway || std::sqrt(dx * dx + dz * dz) > 1.0f;
    }
    EXPECT_TRUE(anyAway) << "spread around the head, not on it";
}

TEST_F(AudioScheduler, ASoundWithNothingToPlaceItIsPassedOver) {
    SetUtc(NewYear);
    AudioTimedEventScheduler* scheduler = Make({}, 0.0f);
    // The first event has an asset but no place, the second a place but no asset; the user is
    // taken away as well.
    scheduler->SetTimedEvents({AudioTimedEvent(asset, nullptr, Seconds(1), {}, false),   // no spawn point
                               AudioTimedEvent(nullptr, &point->transform(), Seconds(1), {}, false)});
    scheduler->SetUserInfo(nullptr);
    scheduler->sceneObject().SetActive(true);
    RunUntil(NewYear + 3);
    EXPECT_EQ(Sounds(), 0);
    // A failed occurrence must not end its sequence, so both are still running.
    EXPECT_EQ(scheduler->runningRoutineCount(), 2u) << "the sequences go on";
}

// ---- the template scheduler ----

class PrefabScheduler : public TimedEventsTest {
protected:
    void TearDown() override {
        for (Object* o : owned) Object::DestroyImmediate(o);
        TimedEventsTest::TearDown();
    }
    ObjectTemplate* Template(const char* name, bool poolable, Vector3 position = {}) {
        ObjectTemplate* t = ObjectTemplate::Create(name);
        std::vector<Verrin::Entities::BoxedValue> data;
        // This serialized component on the root's proxy is what the prewarming looks for.
        if (poolable) data.push_back(Verrin::Entities::BoxedValue::Of(Verrin::Entities::Spawning::PoolableComponent{}));
        t->root().AddComponent<Verrin::Entities::EntityBehavior>(std::move(data));
        t->root().transform().SetPosition(position);
        // A quarter turn lets a test tell the template's own rotation from none at all.
        t->root().transform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
        owned.push_back(t);
        return t;
    }
    Handle<PrefabTimedEventSO> Event(ObjectTemplate* t, IntervalTime interval, IntervalTime offset, int32_t prewarm = 1) {
        auto* e = new PrefabTimedEventSO(t->name());
        e->SetData(interval, offset, Verrin::Common::Prefab(t), prewarm);
        owned.push_back(e);
        return Handle<PrefabTimedEventSO>(e);
    }
    // The user is an empty entity, hence not in the tutorial. Setting the fields before activation
    // matters because Awake reads the events and the minimum right then.
    PrefabTimedEventScheduler* Make(std::vector<Handle<PrefabTimedEventSO>> events, float minWait = 20.0f) {
        userEntities = std::make_shared<Verrin::Entities::UserEntities>();
        userEntities->User = Entity::CreateEmpty();
        auto* scheduler = Inactive<PrefabTimedEventScheduler>("Visitors");
        scheduler->SetTimedEvents(std::move(events));
        scheduler->SetMinWaitTimeOnAwake(minWait);
        scheduler->SetUserEntities(userEntities);
        return scheduler;
    }
    // Asks through GetOrCreatePool, so a template that was not prewarmed still has a pool to ask
    // and reads 0.
    static int32_t Pooled(ObjectTemplate* t) {
        return Verrin::Scene::PoolManager::GetOrCreatePool(&t->root(), 0, 0)->PooledCount();
    }
    std::vector<Object*> owned;
    std::shared_ptr<Verrin::Entities::UserEntities> userEntities;
};

TEST_F(PrefabScheduler, WhenMadeItPrewarmsThePoolsOfTheTemplatesDueWithinTheComingHour) {
    // One second past the hour, a wait is 3600 minus (1 - offset) taken modulo the hour: offset 0
    // gives 3599, 1 gives 3600, 21 gives 20, 22 gives 21 and 101 gives 100.
    SetUtc(NewYear + 1);
    ObjectTemplate* in3599 = Template("In 3599", true);
    ObjectTemplate* in3600 = Template("In 3600", true);
    ObjectTemplate* in20 = Template("In 20", true);
    ObjectTemplate* in21 = Template("In 21", true);
    ObjectTemplate* plain = Template("Not poolable", false);
    const auto e3599 = Event(in3599, Hours(1), {}, 2);
    const auto e3600 = Event(in3600, Hours(1), Seconds(1));
    const auto e20 = Event(in20, Hours(1), Seconds(21));
    const auto e21 = Event(in21, Hours(1), Seconds(22));
    const auto ePlain = Event(plain, Hours(1), Seconds(101));
    PrefabTimedEventScheduler* scheduler = Make({e3599, e3600, e20, e21, ePlain});
    scheduler->sceneObject().SetActive(true);

    // The plain template is due in time and so is listed, though its pool is not filled.
    EXPECT_EQ(scheduler->NextEvents(), (std::vector<Handle<PrefabTimedEventSO>>{e3599, e21, ePlain}));
    EXPECT_EQ(Pooled(in3599), 2);
    EXPECT_EQ(Pooled(in21), 1);
    EXPECT_EQ(Pooled(in3600), 0);
    EXPECT_EQ(Pooled(in20), 0) << "a wait equal to the minimum is not prewarmed ...";
    EXPECT_EQ(scheduler->DelayedInvokes().size(), 5u) << "... but is scheduled";
    EXPECT_TRUE(SpawnedEntities().empty()) << "prewarming spawns no entity";
}

TEST_F(PrefabScheduler, AnIntervalOfZeroOrLessIsRefusedWhenMadeAndWhenEnabled) {
    SetUtc(NewYear + 1);
    ObjectTemplate* t = Template("Visitor", true);
    // A minimum of 0 leaves the interval as the sole reason for turning the first two away; the
    // third handle has no asset.
    PrefabTimedEventScheduler* scheduler =
        Make({Event(t, Seconds(0), {}), Event(t, Hours(-2), {}), Handle<PrefabTimedEventSO>()}, 0.0f);
    scheduler->sceneObject().SetActive(true);
    EXPECT_TRUE(scheduler->NextEvents().empty());
    EXPECT_TRUE(scheduler->DelayedInvokes().empty());
    EXPECT_EQ(Pooled(t), 0);
    RunUntil(NewYear + 5);
    EXPECT_EQ(Count(true), 0);
}

TEST_F(PrefabScheduler, ATemplateSpawnsWhereItStandsAndNotDuringTheTouchTutorial) {
    SetUtc(NewYear + 5);
    ObjectTemplate* t = Template("Blinking Tree", false, {3.0f, 0.0f, 4.0f});
    // At 5 with an interval of 10, moments fall at 10 and 20: the first inside the tutorial, the
    // second after it.
    PrefabTimedEventScheduler* scheduler = Make({Event(t, Seconds(10), {})}, 0.0f);
    scheduler->sceneObject().SetActive(true);
    // Added after activation, since the tag matters only when an occurrence falls.
    userEntities->User.Add(UserInTouchTutorialComponent{});
    RunUntil(NewYear + 11);
    EXPECT_EQ(Count(true), 0) << "the occurrence in the tutorial is lost";

    userEntities->User.Remove<UserInTouchTutorialComponent>();
    RunUntil(NewYear + 21);
    ASSERT_EQ(Count(true), 1);
    const Entity spawned = SpawnedEntities().back().entity;
    EXPECT_TRUE(spawned.Get<Verrin::Entities::Components::SpawnedByComponent>().Entity.IsNull());
    const SceneObject* instance =
        spawned.Get<Verrin::Entities::Spawning::EntityPrefabSpawner::SpawnedPrefabComponent>().Instance.Get();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->transform().position(), Vector3(3.0f, 0.0f, 4.0f));
    EXPECT_TRUE(Quaternion::Angle(instance->transform().rotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f)) < 0.01f);
}

} // namespace

} // namespace TimedEventSchedulerTests
