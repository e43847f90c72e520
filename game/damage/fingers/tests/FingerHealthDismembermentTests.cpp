/*
 * Drives the component through health changes and direct finger calls, then compares the finger
 * lists, the blend shapes on both renderers and the contents of the weight buffer. The scene
 * leaves the component uninjected and inactive, so a test calls Wake before using the fingers, and
 * anything that must differ at start-up, such as another mesh, is set before that. Blend shapes
 * are read after stepping frames because they tween; lists and weights can be checked at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/damage/fingers/FingerHealthDismemberment.h"
#include "game/damage/fingers/testing/FingerHandsScene.h"
#include "packages/common/types/Finger.h"

namespace Verrin::WildWeave::Damage {
namespace {

using Common::Finger;
using FingerMesh = FingerHealthDismemberment::FingerMesh;

class FingerDismemberment : public Testing::FingerHandsScene {
protected:
    int Attached() const { return static_cast<int>(fingers->AttachedFingers().size()); }
    // Weight of each bone in the GPU buffer.
    std::vector<float> Uploaded() const { return fingers->BlendWeightsBuffer()->GetData<float>(); }
    // Reads the block back from the renderer, so it tells what the hand was really given rather
    // than what the component holds.
    static Engine::ComputeBuffer* Bound(const Engine::SkinnedMeshRenderer& hand) {
        Engine::MaterialPropertyBlock block;
        hand.GetPropertyBlock(block);
        return block.GetBuffer("_BlendWeights");
    }
    // Missing fingers as the weight buffer shows them, in the notation of Shown.
    std::string ShownByBones() const {
        const std::vector<float> weights = Uploaded();
        std::string shown;
        for (const FingerMesh* finger : {fingers->GetFingerMesh(Finger::Thumb), fingers->GetFingerMesh(Finger::Index),
                                         fingers->GetFingerMesh(Finger::Middle), fingers->GetFingerMesh(Finger::Ring),
                                         fingers->GetFingerMesh(Finger::Little)}) {
            // Weights of 0 and 1 add up exactly, so the comparisons need no tolerance. A thumb
            // with both bones at 1 sums to 2 and shows '-'; a sum in between shows '?'. All five
            // fingers must exist, so both hands have to be bound.
            float sum = 0.0f;
            for (int b = 0; b < finger->BoneCount(); ++b) sum += weights[static_cast<std::size_t>(finger->BoneStartIndex() + b)];
            shown += sum == 0.0f ? static_cast<char>('0' + finger->FingerIndex) : (sum == static_cast<float>(finger->BoneCount()) ? '-' : '?');
        }
        return shown;
    }
};

TEST_F(FingerDismemberment, TheFingerTableNamesEachFingersBonesInTheWeightBuffer) {
    Wake();
    struct Row {
        Finger finger;
        int start, count;
    };
    for (const Row& row : {Row{Finger::Thumb, 2, 2}, Row{Finger::Index, 6, 3}, Row{Finger::Middle, 11, 3},
                           Row{Finger::Ring, 16, 3}, Row{Finger::Little, 21, 3}}) {
        const FingerMesh* finger = fingers->GetFingerMesh(row.finger);
        ASSERT_NE(finger, nullptr);
        EXPECT_EQ(finger->FingerIndex, static_cast<int>(row.finger));
        EXPECT_EQ(finger->BoneStartIndex(), row.start);
        EXPECT_EQ(finger->BoneCount(), row.count);
        EXPECT_TRUE(finger->IsIntact());
    }
    // Count is one past the last finger and matches no entry.
    EXPECT_EQ(fingers->GetFingerMesh(Finger::Count), nullptr);
}

TEST_F(FingerDismemberment, EnablingBindsAZeroedBufferOfTheBonesAndTenMoreToBothHands) {
    Wake();
    Engine::ComputeBuffer* buffer = fingers->BlendWeightsBuffer();
    ASSERT_NE(buffer, nullptr);
    // 26 bones and 10 spare weights make 36 elements, each a 4-byte float.
    EXPECT_EQ(buffer->count(), HandBones + 10);
    EXPECT_EQ(buffer->stride(), 4);
    EXPECT_THAT(Uploaded(), ::testing::Each(0.0f));
    EXPECT_EQ(Bound(*left), buffer);
    EXPECT_EQ(Bound(*right), buffer);
    EXPECT_EQ(Attached(), 5);
}

TEST_F(FingerDismemberment, EveryFifthOfHealthLostTakesAFingerAndHealingBringsThemBack) {
    Wake();
    struct Step {
        float health;
        int fingers;
    };
    // ceil(health x 5): 0.79 -> 3.95 -> 4; a change within a fifth takes nothing more.
    for (const Step& step : {Step{0.79f, 4}, Step{0.61f, 4}, Step{0.6f, 3}, Step{0.41f, 3}, Step{0.2f, 1},
                             Step{0.01f, 1}, Step{0.0f, 0}, Step{0.5f, 3}, Step{0.81f, 5}, Step{1.0f, 5}}) {
        SCOPED_TRACE(step.health);
        SetHealth(step.health);
        EXPECT_EQ(Attached(), step.fingers);
        EXPECT_EQ(static_cast<int>(fingers->DismemberedFingers().size()), 5 - step.fingers);
        for (const FingerMesh* finger : fingers->AttachedFingers()) EXPECT_TRUE(finger->IsIntact());
        for (const FingerMesh* finger : fingers->DismemberedFingers()) EXPECT_TRUE(finger->IsDismembered());
    }
}

TEST_F(FingerDismemberment, BothHandsShowTheSameMissingFingersInBlendShapesAndBoneWeights) {
    // A fixed seed makes the random draws repeatable; the checks below do not depend on which
    // fingers go.
    Engine::Random::InitState(7);
    Wake();
    SetHealth(0.5f); // two fingers go
    ASSERT_EQ(fingers->DismemberedFingers().size(), 2u);
    const FingerMesh* lost = fingers->DismemberedFingers()[0];
    // Only the lost finger's bones were uploaded, to their own place.
    const Engine::ComputeBuffer::Upload upload = fingers->BlendWeightsBuffer()->lastUpload();
    // Lost fingers are appended in order, so the second entry is the last one removed and the one
    // whose upload the buffer reports. Offset and size are in bytes, four per weight.
    const FingerMesh* last = fingers->DismemberedFingers()[1];
    EXPECT_EQ(upload.offset, static_cast<std::size_t>(last->BoneStartIndex()) * 4u);
    EXPECT_EQ(upload.size, static_cast<std::size_t>(last->BoneCount()) * 4u);

    Frames(10); // the 0.25 s tweens end
    const std::string shown = Shown(*left);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '-'), 2);
    EXPECT_EQ(shown[static_cast<std::size_t>(lost->FingerIndex)], '-');
    EXPECT_EQ(Shown(*right), shown);
    EXPECT_EQ(ShownByBones(), shown);

    SetHealth(1.0f);
    Frames(10);
    EXPECT_EQ(Shown(*left), "01234");
    EXPECT_EQ(Shown(*right), "01234");
    EXPECT_EQ(ShownByBones(), "01234");
}

TEST_F(FingerDismemberment, AllFiveGoInOneEventWhenHealthDropsToNothing) {
    Wake();
    // A single event has to take five passes of the removal loop, down to an empty list.
    SetHealth(0.0f);
    EXPECT_EQ(Attached(), 0);
    Frames(10);
    EXPECT_EQ(Shown(*left), "-----");
    EXPECT_EQ(Shown(*right), "-----");
    EXPECT_EQ(ShownByBones(), "-----");
}

TEST_F(FingerDismemberment, AMissingFingerHeldInHealingWaterGrowsBackFirst) {
    Wake();
    SetHealth(0.0f);
    fingers->AddHealingFinger(Finger::Middle);
    fingers->AddHealingFinger(Finger::Middle); // a set: once
    EXPECT_TRUE(fingers->AnyDismemberedHealingFingers());
    // ceil(0.2 x 5) is 1, so one finger returns. Without a held finger the choice would be random.
    SetHealth(0.2f);
    ASSERT_EQ(Attached(), 1);
    EXPECT_EQ(fingers->AttachedFingers()[0]->FingerIndex, static_cast<int>(Finger::Middle));
    // Grown back, it no longer asks for healing, though it is still held.
    EXPECT_FALSE(fingers->AnyDismemberedHealingFingers());
    fingers->RemoveHealingFinger(Finger::Middle);
    // Ring is still missing, so holding it makes the answer true again; releasing it leaves the
    // set empty.
    fingers->AddHealingFinger(Finger::Ring);
    EXPECT_TRUE(fingers->AnyDismemberedHealingFingers());
    fingers->RemoveHealingFinger(Finger::Ring);
    EXPECT_FALSE(fingers->AnyDismemberedHealingFingers());
}

TEST_F(FingerDismemberment, AddAndRemoveChangeTheFingerOnlyWhenItsStateDiffers) {
    Wake();
    FingerMesh* index = fingers->GetFingerMesh(Finger::Index);
    // Enabling has already filled the buffer, so uploads are counted from here instead of from
    // zero.
    const int64_t uploads = fingers->BlendWeightsBuffer()->uploadCount();
    index->Add(); // already intact
    EXPECT_EQ(fingers->BlendWeightsBuffer()->uploadCount(), uploads);
    EXPECT_TRUE(index->Modify(true));
    EXPECT_TRUE(index->IsDismembered());
    EXPECT_EQ(fingers->BlendWeightsBuffer()->uploadCount(), uploads + 1);
    EXPECT_TRUE(index->Modify(true)); // true in every case, nothing shown again
    EXPECT_EQ(fingers->BlendWeightsBuffer()->uploadCount(), uploads + 1);
    index->Modify(0.5f); // an amount shows without changing the state
    EXPECT_TRUE(index->IsDismembered());
    // Weight 6 is the index finger's first bone.
    EXPECT_FLOAT_EQ(fingers->BlendWeights()[6], 0.5f);
}

TEST_F(FingerDismemberment, DisablingReleasesTheBufferAndStopsListeningAndEnablingKeepsLostFingersLost) {
    Wake();
    SetHealth(0.6f); // two gone
    fingers->SetEnabled(false);
    EXPECT_EQ(fingers->BlendWeightsBuffer(), nullptr);
    EXPECT_EQ(Bound(*left), nullptr);
    // Not heard while disabled, so three fingers stay attached although health is now zero.
    SetHealth(0.0f);
    EXPECT_EQ(Attached(), 3);

    fingers->SetEnabled(true);
    EXPECT_EQ(Bound(*left), fingers->BlendWeightsBuffer());
    EXPECT_EQ(Bound(*right), fingers->BlendWeightsBuffer());
    Frames(10);
    // The weights agree with the blend shapes again, not all intact.
    EXPECT_EQ(ShownByBones(), Shown(*left));
    // Enabling does not read the current health, so the count follows only once health is set
    // again, here to the value it already has.
    SetHealth(0.0f);
    EXPECT_EQ(Attached(), 0);
}

TEST_F(FingerDismemberment, WithAHandMissingTheComponentDisablesItselfAndDoesNothing) {
    for (const bool leftThere : {false, true}) {
        SCOPED_TRACE(leftThere);
        // The framework sets the fixture up once per test, so each pass tears the scene down and
        // builds a fresh one. The first pass discards the scene it was given.
        TearDown();
        SetUp();
        Wake(leftThere, !leftThere);
        EXPECT_FALSE(fingers->enabled());
        EXPECT_EQ(fingers->BlendWeightsBuffer(), nullptr);
        EXPECT_EQ(fingers->GetFingerMesh(Finger::Thumb), nullptr);
        // GetFingerMesh gives null without both hands, so this call returns without adding
        // anything.
        fingers->AddHealingFinger(Finger::Thumb);
        SetHealth(0.1f);
        EXPECT_EQ(Attached(), 0);
        EXPECT_EQ(Bound(*right), nullptr);
    }
}

TEST_F(FingerDismemberment, AHandMeshWithoutTheFingersShapesOrBonesGetsWhatFitsAndAnError) {
    Engine::Mesh* bare = new Engine::Mesh("Bare Hand");
    // Swapped before Wake because OnEnable sizes the buffer from the left hand's mesh.
    left->SetSharedMesh(bare);
    right->SetSharedMesh(bare);
    Wake();
    EXPECT_EQ(fingers->BlendWeightsBuffer()->count(), 10); // no bones: the ten spare ones
    // Capturing starts after Wake, so the errors checked below come from the health change.
    Engine::LogCapture log;
    SetHealth(0.0f);
    EXPECT_EQ(Attached(), 0);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "has no blend shape"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "weight buffer holds 10 bones"));
    // The thumb's bones (2, 3) and the index finger's (6..8) fit; the others are not written.
    EXPECT_EQ(fingers->BlendWeights(), std::vector<float>({0, 0, 1, 1, 0, 0, 1, 1, 1, 0}));
    EXPECT_EQ(Uploaded(), fingers->BlendWeights());
    // The fixture's TearDown destroys only its own mesh, so this one is destroyed here.
    Engine::Object::DestroyImmediate(bare);
}

} // namespace
} // namespace Verrin::WildWeave::Damage
