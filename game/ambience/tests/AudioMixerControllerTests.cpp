// The snapshot stack: the first entry is heard, the default when there is none.
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/ambience/AudioMixerController.h"

namespace {

using WildWeave::AudioMixerController;

class SnapshotStack : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::SceneManager::RegisterScene("Level", [](Engine::Scene&) {});
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Level"));
        mixer = Engine::AudioMixer::Create("Mixer");
        def = mixer->AddSnapshot("Default");
        a = mixer->AddSnapshot("A");
        b = mixer->AddSnapshot("B");
        c = mixer->AddSnapshot("C");
        Engine::SceneObject* o = Engine::SceneObject::Create("Mixer Controller");
        // The object stays inactive until the settings are in place, so the controller already
        // knows its default snapshot when it is enabled.
        o->SetActive(false);
        controller = o->AddComponent<AudioMixerController>();
        WildWeave::BonewickAudioSettings settings;
        settings.DefaultAudioMixerSnapshot = Engine::Handle<Engine::AudioMixerSnapshot>(def);
        controller->SetBonewickAudioSettings(settings);
        o->SetActive(true);
    }
    void TearDown() override {
        Engine::Object::DestroyImmediate(mixer);
        Engine::Application::Reset();
    }
    // The snapshot last transitioned to and over how long.
    Engine::AudioMixerSnapshot* Heard() const { return mixer->lastTransition().snapshots.at(0); }
    float Time() const { return mixer->lastTransition().timeToReach; }

    Engine::AudioMixer* mixer = nullptr;
    Engine::AudioMixerSnapshot *def = nullptr, *a = nullptr, *b = nullptr, *c = nullptr;
    AudioMixerController* controller = nullptr;
    // Only the addresses matter: they stand for two different owners of snapshots.
    int ownerA = 0, ownerB = 0;
};

TEST_F(SnapshotStack, EqualPrioritiesKeepTheirOrderAndTheDefaultComesBackWhenEmpty) {
    // Activating the controller with an empty stack has already applied the default, with a
    // transition time of 0.
    EXPECT_EQ(Heard(), def);
    EXPECT_FLOAT_EQ(Time(), 0.0f);

    controller->AddSnapshot(a, &ownerA, 1, 0.5f);
    EXPECT_EQ(Heard(), a);
    EXPECT_FLOAT_EQ(Time(), 0.5f);
    // At equal priority the newcomer goes behind the entry already there. B is stored, but the
    // mixer's last transition is still A's, over 0.5 s.
    controller->AddSnapshot(b, &ownerB, 1, 0.7f);
    EXPECT_EQ(Heard(), a); // not first: nothing audible
    EXPECT_FLOAT_EQ(Time(), 0.5f);

    // B moves up to first place and is heard over the 0.25 s given to the removal, not over the
    // 0.7 s it was added with.
    controller->RemoveSnapshot(a, &ownerA, 0.25f);
    EXPECT_EQ(Heard(), b);
    EXPECT_FLOAT_EQ(Time(), 0.25f);
    // Removing the last entry brings back the default, again over the time passed to the removal.
    controller->RemoveSnapshot(b, &ownerB, 2.0f);
    EXPECT_EQ(Heard(), def);
    EXPECT_FLOAT_EQ(Time(), 2.0f);
    EXPECT_TRUE(controller->Snapshots().empty());
}

TEST_F(SnapshotStack, AHigherPriorityIsHeardAtOnceAndOnlyTheExactPairRemoves) {
    controller->AddSnapshot(a, &ownerA, 1, 0.5f);
    // Priority 2 goes ahead of the earlier entry with priority 1 and is heard at once, over its
    // own 0.3 s.
    controller->AddSnapshot(c, &ownerA, 2, 0.3f);
    EXPECT_EQ(Heard(), c);

    // An entry is found only by snapshot and owner together. C belongs to owner A, and B was never
    // added, so both calls leave the stack and the mixer as they were.
    controller->RemoveSnapshot(c, &ownerB, 1.0f); // another owner's pair: not there
    controller->RemoveSnapshot(b, &ownerA, 1.0f);
    EXPECT_EQ(Heard(), c);
    ASSERT_EQ(controller->Snapshots().size(), 2u);

    // A lies behind C, so it leaves the stack without a transition; the last time on the mixer is
    // still C's 0.3 s and not the 1 s passed here.
    controller->RemoveSnapshot(a, &ownerA, 1.0f); // not first: nothing audible
    EXPECT_EQ(Heard(), c);
    EXPECT_FLOAT_EQ(Time(), 0.3f);
    // Removing a pair a second time is allowed and does nothing.
    controller->RemoveSnapshot(a, &ownerA, 1.0f); // already gone
    ASSERT_EQ(controller->Snapshots().size(), 1u);
    EXPECT_EQ(controller->Snapshots()[0].Priority, 2);
}

TEST(MixerSnapshotValue, EqualWhenBothMembersAreAndHashedFromBoth) {
    Engine::Application::Reset();
    Engine::AudioMixer* mixer = Engine::AudioMixer::Create("Mixer");
    Engine::AudioMixerSnapshot* s = mixer->startSnapshot();
    int k1 = 0, k2 = 0;
    using Value = AudioMixerController::MixerSnapshot;
    const Value a{Engine::Handle<Engine::AudioMixerSnapshot>(s), &k1};
    // A separately built handle to the same snapshot compares equal; a different owner address or
    // an empty handle does not.
    EXPECT_EQ(a, (Value{Engine::Handle<Engine::AudioMixerSnapshot>(s), &k1}));
    EXPECT_FALSE(a == (Value{Engine::Handle<Engine::AudioMixerSnapshot>(s), &k2}));
    EXPECT_FALSE(a == (Value{{}, &k1}));
    // Two empty members hash to 0, and an empty snapshot adds nothing to the owner's hash, which
    // therefore comes through unchanged in the next check.
    EXPECT_EQ((Value{}).GetHashCode(), 0u);
    EXPECT_EQ((Value{{}, &k1}).GetHashCode(), std::hash<const void*>{}(&k1));
    Engine::Object::DestroyImmediate(mixer);
    Engine::Application::Reset();
}

} // namespace
