#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/PhysicsFixture.h"
#include "game/flow/places/TutorialPosterTrigger.h"
#include "game/flow/places/TutorialPostersDistanceDisable.h"
#include "game/flow/places/TutorialPostersUnlock.h"
#include "game/mural/types/LevelProgressionSaveData.h"

namespace TutorialPostersTests {

using namespace Verrin::WildWeave;
using Engine::SceneObject;
using Engine::Vector3;

namespace {

constexpr int UserLayer = 8;
constexpr int OtherLayer = 9;
// Physics steps of 0.02 s, one per frame.
constexpr int PosterStepsPerSecond = 50;

class TutorialPostersTest : public PhysicsTest::PhysicsFixture {
protected:
    // A trigger area of 4 x 4 x 4 m that listens to the user's layer.
    static TutorialPosterTrigger* Area(Vector3 at) {
        SceneObject* area = Box("Poster area", at, {4, 4, 4});
        area->GetComponent<Engine::BoxCollider>()->SetIsTrigger(true);
        auto* trigger = area->AddComponent<TutorialPosterTrigger>();
        trigger->SetUserLayerMask(Engine::LayerMask(1 << UserLayer));
        return trigger;
    }
    // A group of two posters, full size 2 and 3, under one object.
    static std::vector<SceneObject*> Group(const char* name) {
        SceneObject* group = Node(name);
        std::vector<SceneObject*> posters = {Node("Poster A", {}, group), Node("Poster B", {}, group)};
        auto* popping = group->AddComponent<TutorialPostersDistanceDisable>();
        popping->SetScaleObjects({{posters[0], Vector3(2, 2, 2), {}, {}}, {posters[1], Vector3(3, 3, 3), {}, {}}});
        return posters;
    }
    // A kinematic body on the layer, far from every area.
    static SceneObject* Walker(const char* name, int layer) {
        SceneObject* body = Sphere(name, {50, 0, 0}, 0.3f);
        body->SetLayer(layer);
        body->AddComponent<Engine::RigidBody>()->SetIsKinematic(true);
        return body;
    }
    static void MoveTo(SceneObject* body, Vector3 at) {
        body->transform().SetPosition(at);
        Steps(2);
    }
    static void Seconds(float seconds) { Steps(static_cast<int>(seconds * PosterStepsPerSecond + 0.5f)); }

    static void ExpectShown(const std::vector<SceneObject*>& posters, const char* when) {
        const float full[] = {2.0f, 3.0f};
        for (std::size_t i = 0; i < posters.size(); ++i) {
            EXPECT_TRUE(posters[i]->activeSelf()) << when;
            EXPECT_NEAR(posters[i]->transform().localScale().x, full[i], 1e-4f) << when;
        }
    }
    static void ExpectHidden(const std::vector<SceneObject*>& posters, const char* when) {
        for (SceneObject* poster : posters) {
            EXPECT_FALSE(poster->activeSelf()) << when;
            EXPECT_NEAR(poster->transform().localScale().x, TutorialPostersDistanceDisable::HiddenScale, 1e-6f) << when;
        }
    }
};

} // namespace

TEST_F(TutorialPostersTest, PostersStartHiddenPopUpWhileTheUserIsInTheAreaAndShrinkAwayAfter) {
    Area({0, 0, 0});
    std::vector<SceneObject*> posters = Group("Posters");
    SceneObject* user = Walker("User", UserLayer);
    Steps(1);
    EXPECT_TRUE(posters[0]->activeSelf()) << "deactivated only once shrunk";
    Seconds(0.6f);
    ExpectHidden(posters, "at the start");

    MoveTo(user, {0, 0, 0});
    EXPECT_TRUE(posters[0]->activeSelf()) << "active the frame after entering";
    EXPECT_LT(posters[0]->transform().localScale().x, 2.0f) << "still growing";
    Seconds(1.0f);
    ExpectShown(posters, "a second after entering");

    MoveTo(user, {50, 0, 0});
    Seconds(0.3f);
    EXPECT_TRUE(posters[1]->activeSelf()) << "still shrinking";
    Seconds(0.3f);
    ExpectHidden(posters, "after leaving");
}

// Coming back before the hide's deactivation stops it; a grow cut short by a leave does not outlast the
// shrink either.
TEST_F(TutorialPostersTest, LeavingAndComingBackQuicklyKeepsThePostersAndGrowsThemBack) {
    Area({0, 0, 0});
    std::vector<SceneObject*> posters = Group("Posters");
    SceneObject* user = Walker("User", UserLayer);
    Seconds(0.6f);

    MoveTo(user, {0, 0, 0});
    Seconds(1.0f);
    MoveTo(user, {50, 0, 0});
    Seconds(0.2f);
    MoveTo(user, {0, 0, 0});
    Seconds(0.5f);
    EXPECT_TRUE(posters[0]->activeSelf() && posters[1]->activeSelf()) << "the pending hide was stopped";
    Seconds(1.0f);
    ExpectShown(posters, "back in the area");

    MoveTo(user, {50, 0, 0});
    MoveTo(user, {0, 0, 0});
    MoveTo(user, {50, 0, 0});
    Seconds(1.5f);
    ExpectHidden(posters, "left for good during the grow");
}

TEST_F(TutorialPostersTest, ACollidersOnAnotherLayerNeitherShowsNorHides) {
    Area({0, 0, 0});
    std::vector<SceneObject*> posters = Group("Posters");
    SceneObject* user = Walker("User", UserLayer);
    SceneObject* other = Walker("Crate", OtherLayer);
    Seconds(0.6f);

    MoveTo(other, {0, 0, 0});
    Seconds(1.0f);
    ExpectHidden(posters, "a crate entering");

    MoveTo(user, {0, 1, 0});
    Seconds(1.0f);
    MoveTo(other, {50, 5, 0});
    Seconds(1.0f);
    ExpectShown(posters, "a crate leaving while the user stays");
}

TEST_F(TutorialPostersTest, EveryAreaDrivesEveryPosterGroup) {
    Area({0, 0, 0});
    Area({20, 0, 0});
    std::vector<SceneObject*> near = Group("Near posters");
    std::vector<SceneObject*> far = Group("Far posters");
    SceneObject* user = Walker("User", UserLayer);
    Seconds(0.6f);

    MoveTo(user, {20, 0, 0});
    Seconds(1.0f);
    ExpectShown(near, "near group, user in the far area");
    ExpectShown(far, "far group, user in the far area");
    MoveTo(user, {50, 0, 0});
    Seconds(0.6f);
    ExpectHidden(near, "near group after leaving");
}

TEST_F(TutorialPostersTest, PostersExistFromTheirLevelOfTheFirstMural) {
    const struct {
        const char* name;
        int completedOnMural0; // 0 for none
        int completedOnMural1;
        std::vector<bool> active; // posters of levels 0, 1, 2, 3, 5
    } cases[] = {
        {"nothing completed", 0, 0, {true, true, false, false, false}},
        {"only another mural's levels", 0, 4, {true, true, false, false, false}},
        {"level 1 completed", 1, 0, {true, true, true, false, false}},
        {"levels up to 3", 3, 0, {true, true, true, true, false}},
    };
    const int levels[] = {0, 1, 2, 3, 5};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto progression = std::make_shared<LevelProgressionSaveData>();
        if (c.completedOnMural0 > 0) progression->SetLevelComplete(0, c.completedOnMural0);
        if (c.completedOnMural1 > 0) progression->SetLevelComplete(1, c.completedOnMural1);
        SceneObject* holder = Node("Unlocks");
        holder->SetActive(false);
        std::vector<UnlockablePosters> posters;
        for (int level : levels) {
            SceneObject* poster = Node("Poster");
            poster->SetActive(level % 2 == 0); // the editor's state must not matter
            posters.push_back({poster, level});
        }
        auto* unlock = holder->AddComponent<TutorialPostersUnlock>();
        unlock->SetUnlockablePosters(posters);
        unlock->SetServices(progression);
        holder->SetActive(true);
        Steps(1);
        for (std::size_t i = 0; i < posters.size(); ++i)
            EXPECT_EQ(posters[i].Poster->activeSelf(), c.active[i]) << "level " << levels[i];
    }
}

TEST_F(TutorialPostersTest, WithoutAProgressionRecordNothingChanges) {
    Engine::LogCapture log;
    SceneObject* poster = Node("Poster");
    auto* unlock = Node("Unlocks")->AddComponent<TutorialPostersUnlock>();
    unlock->SetUnlockablePosters({{poster, 7}});
    Steps(1);
    EXPECT_TRUE(poster->activeSelf());
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
}

} // namespace TutorialPostersTests
