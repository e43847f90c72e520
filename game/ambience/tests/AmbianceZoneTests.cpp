// The ambience zone nearest to the main camera, the fallback away from all, and the music's override.
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/FrameLoop.h"
#include "game/ambience/AmbianceZone.h"
#include "game/ambience/AmbianceZoneManager.h"
#include "game/ambience/AmbienceComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"

namespace AmbianceZoneTests {

namespace {

using namespace WildWeave;
using Engine::Vector3;
using Verrin::Entities::Entity;

class AmbienceScene : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        // The override flag is static, so it is cleared here and again in TearDown; a test that
        // leaves it on would silence zone changes in the next one.
        AmbianceZone::SetIsInOverride(false);
        mixer = Engine::AudioMixer::Create("Mixer");
        fallback = mixer->AddSnapshot("Fallback");
        camera = Node("Camera");
        // The zones are measured from the camera with this tag; the last test takes the tag away
        // to be left without a main camera.
        camera->SetTag("MainCamera");
        camera->AddComponent<Engine::Camera>();
        manager = Node("Ambience")->AddComponent<AmbianceZoneManager>();
        manager->SetFallbackSnapshot(fallback);
    }
    void TearDown() override {
        Engine::Object::DestroyImmediate(mixer);
        AmbianceZone::SetIsInOverride(false);
        SceneEntityFixture::TearDown();
    }
    // A 2 m box zone with its own snapshot.
    AmbianceZone* Zone(const char* name, Vector3 centre) {
        // Sides of 2 m put the faces 1 m from the centre, and the distances in the tests are
        // measured from those faces.
        Engine::SceneObject* o = Box(name, centre, {2, 2, 2});
        EntityOf(o).Add(AmbianceZoneComponent{});
        auto* zone = o->AddComponent<AmbianceZone>();
        zone->SetSnapshot(mixer->AddSnapshot(name));
        return zone;
    }
    // Moves the camera and runs one frame, in which the manager chooses the zone for the new
    // position.
    void At(Vector3 position) {
        camera->transform().SetPosition(position);
        Engine::FrameLoop::Step(0.02f);
    }
    std::string Heard() const { return mixer->lastTransition().snapshots.at(0)->name(); }
    float Time() const { return mixer->lastTransition().timeToReach; }

    Engine::AudioMixer* mixer = nullptr;
    Engine::AudioMixerSnapshot* fallback = nullptr;
    Engine::SceneObject* camera = nullptr;
    AmbianceZoneManager* manager = nullptr;
};

TEST_F(AmbienceScene, HalfAMetreFromTheColliderSelectsTheZoneAndFurtherTheFallback) {
    Zone("Hall", {0, 0, 0}); // faces at x = ±1
    struct Case {
        float x;
        const char* heard;
        float time;
    };
    // At x = 1.5 the face at 1 is exactly 0.5 m away, which still counts; at 1.51 it is 0.51 m
    // away and the fallback takes over. Entering a zone takes 1 s and falling back takes 3 s. Hall
    // and fallback alternate, so each row causes a new transition and cannot pass on the one
    // before it.
    const Case cases[] = {{1.5f, "Hall", 1.0f}, {1.51f, "Fallback", 3.0f}, {0.0f, "Hall", 1.0f}, {9.0f, "Fallback", 3.0f}};
    for (const Case& c : cases) {
        At({c.x, 0, 0});
        EXPECT_EQ(Heard(), c.heard) << c.x;
        EXPECT_FLOAT_EQ(Time(), c.time) << c.x;
    }
    // The limit is inclusive, so a distance of 0 is accepted even with a limit of 0.
    EXPECT_FALSE(AmbianceZoneManager::ClosestZone({0.5f, 0, 0}, 0.0f).IsNull()); // inside: distance 0
}

TEST_F(AmbienceScene, TheFirstOfTwoEquallyNearZonesWinsAndTheEventComesOnlyOnAChange) {
    AmbianceZone* left = Zone("Left", {-2, 0, 0});
    Zone("Right", {2, 0, 0});
    EXPECT_TRUE(AmbianceZoneManager::ClosestZone({0, 0, 0}, 0.5f).IsNull()); // both 1 m away
    // The nearest faces are at x = -1 and x = 1, so both zones tie at exactly the limit. Asking
    // three times checks that the tie is always settled the same way.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(AmbianceZoneManager::ClosestZone({0, 0, 0}, 1.0f), left->entity());

    int transitions = 0;
    const auto counter = Verrin::Entities::Events::EntityEvents::SubscribeTo<AmbianceZoneTransitionEvent>(
        Engine::Delegate<void(AmbianceZoneTransitionEvent&)>::FromLambda(this, [&](AmbianceZoneTransitionEvent&) { ++transitions; }));
    // Left's face at -1 is 0.5 m away here and 0.4 m away in the next step, so the zone stays the
    // same and only the first step raises the event.
    At({-0.5f, 0, 0});
    At({-0.6f, 0, 0});
    EXPECT_EQ(transitions, 1);
    EXPECT_EQ(Heard(), "Left");
    // Right's face at x = 1 is now 0.3 m away, which makes the second event. Moving to 9 selects
    // the fallback and raises none, and the return is the third.
    At({0.7f, 0, 0});
    EXPECT_EQ(Heard(), "Right");
    At({9, 0, 0}); // away and back into the same zone: raised again
    At({0.7f, 0, 0});
    EXPECT_EQ(transitions, 3);
}

TEST_F(AmbienceScene, AZoneEnteredWhileTheMusicPlaysIsNotAppliedWhenItStops) {
    Zone("Hall", {0, 0, 0});
    Zone("Cellar", {10, 0, 0});
    At({0, 0, 0});
    // The event carrying false switches the override on, and the one carrying true further down
    // switches it off.
    Verrin::Entities::Events::EntityEvents::Invoke(MusicPlayerOnEvent{false});
    EXPECT_TRUE(AmbianceZone::IsInOverride());
    // Cellar becomes the current zone, but its snapshot is held back by the override, so Hall is
    // still heard.
    At({10, 0, 0});
    EXPECT_EQ(Heard(), "Hall");
    At({20, 0, 0}); // the fallback applies whatever the music does
    EXPECT_EQ(Heard(), "Fallback");
    // Cellar is entered again under the override. When the override ends, Cellar is already the
    // current zone, so the small move to 10.2 changes nothing and its snapshot stays unapplied
    // until another zone is entered.
    At({10, 0, 0});
    Verrin::Entities::Events::EntityEvents::Invoke(MusicPlayerOnEvent{true});
    At({10.2f, 0, 0});
    EXPECT_EQ(Heard(), "Fallback"); // no change of zone, no event
    At({0, 0, 0});
    EXPECT_EQ(Heard(), "Hall");
}

TEST_F(AmbienceScene, WithoutAMainCameraNothingHappens) {
    Zone("Hall", {0, 0, 0});
    camera->SetTag("Untagged");
    // The state before the frame is kept for comparison, since the check is that nothing changes
    // and not that a certain snapshot is heard.
    const std::size_t before = mixer->lastTransition().snapshots.size();
    const std::string heard = Heard();
    At({0, 0, 0});
    EXPECT_EQ(Heard(), heard);
    EXPECT_EQ(mixer->lastTransition().snapshots.size(), before);
}

} // namespace

} // namespace AmbianceZoneTests
