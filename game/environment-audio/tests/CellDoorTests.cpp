// Prison cell doors: who gets a voice, the knocking while the player is at the door, the voice line.
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/environment-audio/CellAudioClips.h"
#include "game/environment-audio/tests/EnvironmentAudioFixture.h"

namespace CellDoorTests {

using namespace EnvironmentAudioTests;
using namespace Engine;
using namespace WildWeave;

namespace {

constexpr int PlayerLayer = 3;

// Puts a player five metres from the origin, where the doors stand, and calls the doors' trigger
// callbacks by hand. Each test therefore picks the frame of entering and leaving itself.
class CellDoorTest : public EnvironmentSoundsTest {
protected:
    void SetUp() override {
        EnvironmentSoundsTest::SetUp();
        // The count of voiced doors is static, so an earlier test would otherwise use up this
        // one's share.
        CellAudioClips::ResetDoorsWithVoice();
        player = SceneObject::Create("Player");
        player->SetLayer(PlayerLayer);
        player->transform().SetPosition({5, 0, 0});
        playerCollider = player->AddComponent<SphereCollider>();
    }
    CellAudioClips* Door(bool skipRandomCheck = false) {
        SceneObject* o = SceneObject::Create("Cell door");
        // The source does not play by itself, so Speaking is true only once something has started
        // it.
        o->AddComponent<AudioSource>()->SetPlayOnAwake(false);
        o->AddComponent<BoxCollider>()->SetIsTrigger(true);
        auto* door = o->AddComponent<CellAudioClips>();
        door->_cellVoiceAudioClips = {clip};
        door->_knockAudioAsset = collection;
        // Layer 3 gives the mask 1 << 3 = 8.
        door->_layersToTrigger = LayerMask(1 << PlayerLayer);
        door->_skipRandomCheck = skipRandomCheck;
        return door;
    }
    // Sets the generator so that its next integer draws in 0..9 are `draws`.
    static void NextDraws(const std::vector<int32_t>& draws) {
        // Three wanted draws match about one seed in 10 × 10 × 10 = 1000, so 100000 seeds are
        // plenty.
        for (int32_t seed = 0; seed < 100000; ++seed) {
            Random::InitState(seed);
            bool match = true;
            for (int32_t d : draws) match = match && Random::Range(0, 10) == d;
            if (match) {
                // The check has used up the draws, so the seed is set again to have them come
                // next.
                Random::InitState(seed);
                return;
            }
        }
        // FAIL ends just this helper, not the test that called it.
        FAIL() << "no seed gives those draws";
    }
    void Enter(CellAudioClips* door) const { static_cast<SceneComponent*>(door)->OnTriggerEnter(*playerCollider); }
    void Leave(CellAudioClips* door) const { static_cast<SceneComponent*>(door)->OnTriggerExit(*playerCollider); }
    static bool Speaking(CellAudioClips* door) { return door->sceneObject().GetComponent<AudioSource>()->isPlaying(); }

    SceneObject* player = nullptr;
    SphereCollider* playerCollider = nullptr;
};

TEST_F(CellDoorTest, AtMostTwoDoorsOfADungeonGetAVoiceAndANewDungeonCountsAgain) {
    // Three draws for four doors: once the doors with 2 and 1 have a voice, the fourth is expected
    // to keep the number 0 and be silent from the start.
    NextDraws({2, 7, 1});
    std::vector<CellAudioClips*> doors;
    for (int i = 0; i < 4; ++i) doors.push_back(Door());
    Frames(1);
    EXPECT_EQ(CellAudioClips::CountOfDoorsWithVoice(), 2);
    struct Expect {
        int32_t draw;
        bool silentAtStart;
        bool silentAfterEntry;
    };
    // The door with 7 shows it only on entry: HasSpoken is false before and true after, which here
    // means that it has no voice and does not knock.
    const Expect expected[] = {{2, false, false}, {7, false, true}, {1, false, false}, {0, true, true}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(doors[i]->RandomNumber(), expected[i].draw);
        EXPECT_EQ(doors[i]->HasSpoken(), expected[i].silentAtStart);
        Enter(doors[i]);
        EXPECT_EQ(doors[i]->HasSpoken(), expected[i].silentAfterEntry);
        EXPECT_EQ(doors[i]->IsKnocking(), !expected[i].silentAfterEntry);
        Leave(doors[i]);
    }

    CellAudioClips::ResetDoorsWithVoice();
    NextDraws({3});
    CellAudioClips* next = Door();
    Frames(1);
    EXPECT_FALSE(next->HasSpoken());
    EXPECT_EQ(CellAudioClips::CountOfDoorsWithVoice(), 1);
}

TEST_F(CellDoorTest, KnockingStartsASecondAfterEnteringStopsOnLeavingAndStartsAgainOnReturn) {
    CellAudioClips* door = Door(true);
    Frames(1);
    Enter(door);
    // Three frames of 0.25 s make 0.75 s, just short of the first knock.
    Frames(3);
    EXPECT_EQ(SoundsSpawned(), 0);
    Frames(1); // 1 s
    EXPECT_EQ(SoundsSpawned(), 1);
    Frames(16); // 4 s more: the next knock comes 4 to 7 s later
    EXPECT_LE(SoundsSpawned(), 2);
    Leave(door);
    const int knocks = SoundsSpawned();
    // Ten seconds, longer than the longest gap of 7 s between knocks.
    Frames(40);
    EXPECT_EQ(SoundsSpawned(), knocks);
    Enter(door);
    Frames(3);
    EXPECT_EQ(SoundsSpawned(), knocks);
    Frames(1);
    EXPECT_EQ(SoundsSpawned(), knocks + 1);
}

TEST_F(CellDoorTest, ComingWithinOneAndAHalfMetresSpeaksOnceAndEndsTheKnocking) {
    CellAudioClips* door = Door(true);
    Frames(1);
    // Just outside the limit of 1.5, with the door at the origin.
    player->transform().SetPosition({1.51f, 0, 0});
    Enter(door);
    Frames(2);
    EXPECT_FALSE(Speaking(door));
    player->transform().SetPosition({1.5f, 0, 0});
    Frames(1);
    EXPECT_TRUE(Speaking(door));
    EXPECT_TRUE(door->HasSpoken());
    EXPECT_FALSE(door->IsKnocking());
    // The voice line began by 0.75 s, before the knock due at 1 s; these 2 s more would have shown
    // that knock.
    Frames(8);
    EXPECT_EQ(SoundsSpawned(), 0); // the knock never came

    // Spent: a new entry after the line has ended does nothing.
    door->sceneObject().GetComponent<AudioSource>()->Stop();
    Leave(door);
    Enter(door);
    Frames(8);
    EXPECT_FALSE(Speaking(door));
    EXPECT_EQ(SoundsSpawned(), 0);
}

} // namespace

} // namespace CellDoorTests
