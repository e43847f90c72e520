// A ward on its own: opened by its record, seen only near and looked at, told once to every listener.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/scavenger/WardUnlockSeenEntityEvent.h"
#include "game/scavenger/lock-wards/Ward.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/input/gaze/IGazeRayInput.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/unlockables/UnlockableEvents.h"

namespace WardTests {

namespace {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Scene::User::UserInfo;
using Verrin::Unlockables::Unlockable;

// The head's gaze: straight along the head's position toward `target`, when there is one.
struct Gaze final : Verrin::Input::IGazeRayInput {
    // The fake sends no tracking level changes, so handlers are dropped; the gaze is only read by
    // polling.
    void SubscribeTrackingLevelChangedEvent(const Verrin::Input::GazeRayTrackingLevelChangedHandler&) override {}
    void UnsubscribeTrackingLevelChangedEvent(const Verrin::Input::GazeRayTrackingLevelChangedHandler&) override {}
    // When unavailable it returns false and leaves ray untouched, which is how the "no gaze" case
    // reaches the ward.
    bool TryGetData(Verrin::Common::RayData& ray) override {
        if (!available) return false;
        ray = Verrin::Common::RayData(origin, direction);
        return true;
    }
    Verrin::Input::GazeRayTrackingLevel GetTrackingLevel() const override {
        return available ? Verrin::Input::GazeRayTrackingLevel::Estimated : Verrin::Input::GazeRayTrackingLevel::None;
    }
    bool available = true;
    Engine::Vector3 origin;
    Engine::Vector3 direction{0, 0, 1};
};

// A ward at (0, 1.5, 1) for the record "ward-one"; the player's head at the rig's origin.
class WardTest : public SceneEntityTest::SceneEntityFixture {
protected:
    // Also called by hand inside tests, paired with TearDown, to start over with a new ward and
    // new save data.
    void SetUp() override {
        SceneEntityFixture::SetUp();
        // The list is static and outlives a fixture, so entries from an earlier test must be
        // removed first.
        Seen().clear();
        record = std::make_unique<Unlockable>("Ward One");
        record->_id = "ward-one";
        other = std::make_unique<Unlockable>("Ward Two");
        other->_id = "ward-two";
        saved = std::make_shared<Verrin::Unlockables::UnlockableSaveData>();

        Engine::SceneObject* rig = Node("Rig");
        head = Node("Head", Engine::Vector3::zero(), rig);
        gaze = std::make_shared<Gaze>();
        user = std::make_shared<UserInfo>();
        // The container is needed only to hand the fake gaze to the UserInfo; the ward's own
        // services are assigned directly further down.
        auto container = Engine::DI::DiContainer::Create();
        container->Bind<Verrin::Input::IGazeRayInput>().FromInstance(gaze);
        container->Inject(*user);
        user->SetRootTransform(&rig->transform());
        user->SetReferences(std::make_unique<UserInfo::UserHead>(*user, *head, nullptr), nullptr, nullptr);
        Place({0, 1.5f, 0}, {0, 1.5f, 1});

        object = Node("Ward");
        // Inactive before the component is added, so that Awake and OnEnable run only when a test
        // activates the object, after the record and services are in place. Otherwise the ward
        // would start without a record and log an error.
        object->SetActive(false);
        object->transform().SetPosition({0, 1.5f, 1});
        wardEntity = EntityOf(object);
        ward = object->AddComponent<Scavenger_Update::Ward>();
        ward->_unlockable = Engine::Handle<Unlockable>(record.get());
        ward->_userInfo = user;
        ward->_unlockableSaveData = saved;
        EntityEvents::SubscribeTo<Scavenger_Update::WardUnlockSeenEntityEvent>(Listener(), 0);
    }
    void TearDown() override {
        // The listener is a static function that no fixture's end removes by itself; left
        // subscribed, it would be registered again by the next SetUp.
        EntityEvents::UnsubscribeFrom<Scavenger_Update::WardUnlockSeenEntityEvent>(Listener());
        SceneEntityFixture::TearDown();
    }
    // Every seen unlock, by the entity it was told on.
    static std::vector<Entity>& Seen() {
        // Static because OnSeen is a plain function without access to the fixture.
        static std::vector<Entity> targets;
        return targets;
    }
    static void OnSeen(Scavenger_Update::WardUnlockSeenEntityEvent&, Entity target) { Seen().push_back(target); }
    static Engine::Delegate<void(Scavenger_Update::WardUnlockSeenEntityEvent&, Entity)> Listener() {
        return Engine::Delegate<void(Scavenger_Update::WardUnlockSeenEntityEvent&, Entity)>::From(&OnSeen);
    }
    // The head at `at`, looking toward `toward`.
    void Place(Engine::Vector3 at, Engine::Vector3 toward) {
        // The rig stands at the origin, so the local position is also the world position, and the
        // gaze ray starts exactly at the head.
        head->transform().SetLocalPosition(at);
        gaze->origin = at;
        gaze->direction = (toward - at).normalized();
    }
    // Unlocked as the unlockables manager does it: in the record, then told on the record's entity.
    void Unlock(Unlockable& which) {
        // Saved before it is told, so a listener that looks the record up during the event already
        // finds it unlocked.
        saved->Unlock(which);
        EntityEvents::Invoke(Verrin::Unlockables::UnlockableUnlockedEvent{Engine::Handle<Unlockable>(&which)}, which.Entity(), Entity::Null);
    }
    // Steps of 0.02 s. Several frames by default, so a ward that told its unlock repeatedly would
    // show more than one entry.
    static void Frames(int count = 3) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(0.02f);
    }

    std::unique_ptr<Unlockable> record;
    std::unique_ptr<Unlockable> other;
    std::shared_ptr<Verrin::Unlockables::UnlockableSaveData> saved;
    std::shared_ptr<Gaze> gaze;
    std::shared_ptr<UserInfo> user;
    Engine::SceneObject* head = nullptr;
    Engine::SceneObject* object = nullptr;
    Entity wardEntity;
    Scavenger_Update::Ward* ward = nullptr;
    std::vector<Entity>& seen = Seen();
};

TEST_F(WardTest, ALockedWardIsNeverSeen_AnOpenedOneOnceWhenNearAndLookedAt) {
    object->SetActive(true);
    Frames();
    // The ward is near and looked at throughout, so only the record comparison keeps it from
    // reacting here.
    Unlock(*other);
    Frames();
    EXPECT_TRUE(seen.empty()) << "another record opens another ward";
    EXPECT_FALSE(ward->IsQueuedForUnlock());

    Unlock(*record);
    Frames();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.front(), wardEntity) << "told on the ward's own entity";
    EXPECT_TRUE(saved->IsFullyUnlocked(*record)) << "observed: out of the display queue";
    EXPECT_FALSE(ward->enabled());
    // The player still looks at the ward during these ten frames; the count must stay at one
    // because the ward disabled itself.
    Frames(10);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(WardTest, SeenOnlyWithinTheDistanceAndTheGazeAngle) {
    struct Case {
        const char* name;
        Engine::Vector3 head;
        Engine::Vector3 toward;
        bool gazeAvailable;
        bool seen;
    };
    // The ward is at (0, 1.5, 1), with limits of 1.5 m and 20 degrees. From z = -0.6 the distance
    // is 1.6 m, too far. The high head is about 2.55 m away in space but 0.5 m on the floor, so it
    // passes. The sideways targets are tangents at 1 m: 0.466 is 25 degrees, refused, and 0.268 is
    // 15 degrees, accepted.
    const std::vector<Case> cases = {
        {"near, looking at it", {0, 1.5f, 0}, {0, 1.5f, 1}, true, true},
        {"high above but near on the floor plan", {0, 4.0f, 0.5f}, {0, 1.5f, 1}, true, true},
        {"1.6 m away", {0, 1.5f, -0.6f}, {0, 1.5f, 1}, true, false},
        {"near, looking 25 degrees away", {0, 1.5f, 0}, {0.466f, 1.5f, 1}, true, false},
        {"near, looking 15 degrees away", {0, 1.5f, 0}, {0.268f, 1.5f, 1}, true, true},
        {"near, no gaze", {0, 1.5f, 0}, {0, 1.5f, 1}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A seen ward is finished for good, so each case rebuilds the fixture. The calls stay
        // balanced: this ends the current set-up, and the framework ends the last one.
        TearDown();
        SetUp();
        object->SetActive(true);
        // The player starts 4 m from the ward with their back to it, so the unlock is queued
        // without being seen before the case's own placement applies.
        Place({0, 1.5f, -3}, {0, 1.5f, -4});
        Unlock(*record);
        Frames();
        ASSERT_TRUE(seen.empty());
        gaze->available = c.gazeAvailable;
        Place(c.head, c.toward);
        Frames();
        EXPECT_EQ(seen.size(), c.seen ? 1u : 0u);
        // A ward that was not seen must keep waiting, so a refused look does not use up the
        // unlock.
        EXPECT_EQ(ward->IsQueuedForUnlock(), !c.seen);
    }
}

TEST_F(WardTest, EnabledLaterTheWardReadsItsRecord_WaitingIfUnseen_FinishedIfSeen) {
    // Only the save data changes and no event is raised, so the ward can learn of the unlock only
    // by reading its state when enabled.
    saved->Unlock(*record);
    object->SetActive(true);
    EXPECT_TRUE(ward->IsQueuedForUnlock()) << "unlocked while the ward was away, not seen yet";
    Frames();
    EXPECT_EQ(seen.size(), 1u);

    // The next run: the record was seen, so the ward is finished and says nothing.
    TearDown();
    // SetUp made empty save data, so the finished state is built again: unlocked, then observed,
    // which takes the record out of the display queue.
    SetUp();
    saved->Unlock(*record);
    saved->Observed(*record);
    object->SetActive(true);
    Frames();
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(ward->HasBeenUnlocked());
    EXPECT_FALSE(ward->enabled());
}

} // namespace

} // namespace WardTests
