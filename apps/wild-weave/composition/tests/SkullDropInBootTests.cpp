// The courtyard's visiting skull through the game's own composition: the player's arrival brings it to
// its spawn point after the delay, it says its lines in order on its own source while looking at the
// player (and at the well for the line that asks), and it leaves after the last.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/CourtyardScene.h"
#include "apps/wild-weave/composition/MainScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/events/SceneEvents.h"
#include "game/snippets/bonewick/BonewickDropIn.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/scene/user/IUserInfo.h"

namespace SkullDropInBootTests {

namespace {

using Engine::Vector3;
using WildWeave::BonewickDropIn;

class SkullDropInBootTest : public GameTest::GameBoot, public ::testing::WithParamInterface<bool> {
protected:
    static std::vector<BonewickDropIn*> Visitors() { return Engine::SceneManager::FindObjectsOfType<BonewickDropIn>(); }
    // Empty while the source is silent or has no clip, so the caller can tell the pauses between
    // lines from the lines.
    static std::string Saying(BonewickDropIn* visitor) {
        Engine::AudioSource* s = visitor->AudioSource();
        return s != nullptr && s->isPlaying() && s->clip() != nullptr ? s->clip()->name() : "";
    }
    static Vector3 Head() { return Scene().Resolve<Verrin::Scene::User::IUserInfo>()->Head()->Transform().position(); }
    static float AngleTo(const Engine::Transform& t, Vector3 point) {
        const Vector3 to = (point - t.position()).normalized();
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
        // hence the clamp. The factor is 180 / pi: a dot product of 0 gives 90 degrees.
        return std::acos(std::clamp(Vector3::Dot(t.forward().normalized(), to), -1.0f, 1.0f)) * 57.29578f;
    }
};

} // namespace

TEST_P(SkullDropInBootTest, ArrivingInTheCourtyardBringsTheVisitingSkullWhichSpeaksLooksAndLeaves) {
    Boot(GetParam());
    EXPECT_TRUE(Visitors().empty()) << "no visitor in the tower";
    Verrin::Entities::Events::EntityEvents::Invoke(Verrin::WildWeave::LoadCourtyardSceneEvent{});
    Until([] { return Engine::SceneManager::GetActiveScene()->name() == WildWeave::CourtyardSceneName; }, 8.0f);
    ASSERT_EQ(Engine::SceneManager::GetActiveScene()->name(), WildWeave::CourtyardSceneName);

    const float waited = Until([] { return !Visitors().empty(); }, 6.0f);
    ASSERT_EQ(Visitors().size(), 1u) << "one visitor";
    EXPECT_GT(waited, 1.5f) << "it waits out its delay after the arrival";
    BonewickDropIn* visitor = Visitors()[0];
    const Engine::SceneObject* spawn = Engine::SceneObject::Find("Drop In Spawn");
    ASSERT_NE(spawn, nullptr);
    // Compared as soon as the visitor exists, before it has had time to move.
    EXPECT_LT(Vector3::Distance(visitor->transform().position(), spawn->transform().position()), 1e-3f);

    std::vector<std::string> said;
    float farthestFromPlayer = 0.0f;
    // Starts at the widest possible angle, so the check below fails if the second line is never
    // heard.
    float nearestToWell = 180.0f;
    const Vector3 well = Engine::SceneObject::Find("Well Look Point")->transform().position();
    // Kept by value, because the visitor's pointer must not be used once it has left, while the
    // entity can still be asked whether it is destroyed.
    const Verrin::Entities::Entity entity = visitor->Entity();
    // The list is checked before each pass, so the visitor is only touched while it is still
    // there; 12 s bounds the wait if it stays.
    for (float t = 0.0f; t < 12.0f && !Visitors().empty(); t += FrameDelta) {
        const std::string now = Saying(visitor);
        // A line plays over many frames and is noted once, when its name differs from the last one
        // noted. The size of said therefore tells which line is current or was last heard.
        if (!now.empty() && (said.empty() || said.back() != now)) said.push_back(now);
        const Engine::Transform& head = *visitor->_bonewick.Get();
        // The head gets 1.5 s to turn, and from then on the largest angle counts, so one frame of
        // looking away is enough to fail. For the well the smallest counts, so one frame on it is
        // enough.
        if (said.size() == 1 && t > 1.5f) farthestFromPlayer = std::max(farthestFromPlayer, AngleTo(head, Head()));
        if (said.size() == 2) nearestToWell = std::min(nearestToWell, AngleTo(*visitor->_gazeContainer.Get(), well));
        Frame();
    }
    EXPECT_EQ(said, (std::vector<std::string>{"Bonewick Drop In Out Here Too", "Bonewick Drop In Mind The Well",
                                              "Bonewick Drop In Back To The Tower"}));
    EXPECT_LT(farthestFromPlayer, 35.0f) << "the head follows the player within its pitch clamp";
    EXPECT_LT(nearestToWell, 1.0f) << "the eyes turn to the well for the line that asks";
    EXPECT_TRUE(Visitors().empty()) << "gone after the last line";
    EXPECT_TRUE(entity.IsDestroyed());
}

INSTANTIATE_TEST_SUITE_P(Platforms, SkullDropInBootTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Headset" : "FlatScreen"; });

} // namespace SkullDropInBootTests
