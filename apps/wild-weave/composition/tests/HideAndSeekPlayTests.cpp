// The skull's hide and seek through the game's own composition, on the scripted headset: asked by typed
// voice text in the courtyard, it announces the game, vanishes and lies in deep sleep at one of the
// courtyard's hiding places; the player walks over and looks at it for the find time: it is found,
// awake, and stays where it was found (the courtyard is not a scene it goes back from). Found in the
// tower, it goes back to where it stood.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/CourtyardScene.h"
#include "apps/wild-weave/composition/PlayReport.h"
#include "engine/audio/AudioClip.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/concepts/physics-effects/IsBeingUsedComponent.h"
#include "game/entities/EntitySpeechEvents.h"
#include "game/flow/events/SceneEvents.h"
#include "game/skull/Skull.h"
#include "game/skull/courtyard/BonewickCourtyardSpawner.h"
#include "game/skull/hide-and-seek/BonewickHideAndSeek.h"
#include "game/skull/hide-and-seek/HideAndSeekComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/scene/user/IUserInfo.h"

namespace HideAndSeekPlayTests {

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;

class HideAndSeekPlayTest : public GameTest::GameBoot {
protected:
    // Boots on the headset; in the courtyard, waits for the skull that the spawner makes.
    void Start(bool courtyard) {
        Boot(true);
        TrackNode(Engine::HeadsetNode::Head, Runtime({0.0f, 1.6f, 0.0f}));
        if (courtyard) {
            bonewick = EnterCourtyardWithSkull();
        } else {
            Engine::SceneObject* found = Engine::SceneObject::Find("Bonewick");
            if (found != nullptr) Verrin::Entities::TryGetEntity(*found, bonewick);
        }
        ASSERT_FALSE(bonewick.IsNull());
        object = Verrin::Entities::Components::GetGameObject(bonewick);
        ASSERT_NE(object, nullptr);
        skull = object->GetComponent<WildWeave::Skull>();
        game = object->GetComponent<WildWeave::BonewickHideAndSeek>();
        ASSERT_NE(skull, nullptr);
        ASSERT_NE(game, nullptr) << "the skull's template carries the game";
        skull->LineStarted().Add(WildWeave::Skull::LineEvent::DelegateType::FromLambda(
            this, [this](Engine::AudioClip* clip, std::string_view) { lines.push_back(clip->name()); }));
        report.Poll();
        // Whatever the skull says on arrival is over, and it has come to rest.
        For(4.0f);
        Until([&] { return !skull->IsTalking(); }, 10.0f);
        For(1.0f);
    }
    bool Said(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    Vector3 SkullAt() const { return object->transform().position(); }

    static Engine::Transform& TrackingSpace() { return Engine::SceneObject::Find("TrackingSpace")->transform(); }
    // The player walks (the tracked head moves in the room) to `stand` and looks at `target`.
    static void WalkAndLook(Vector3 stand, Vector3 target) {
        Vector3 local = TrackingSpace().InverseTransformPoint(stand);
        local.y = 1.6f;
        const Vector3 head = TrackingSpace().TransformPoint(local);
        const Vector3 direction = TrackingSpace().InverseTransformDirection(target - head);
        // The head's own node gives the gaze; the eyes' centre places the camera.
        for (const Engine::HeadsetNode node : {Engine::HeadsetNode::Head, Engine::HeadsetNode::EyeCenter})
            TrackNode(node, Runtime(local), Runtime(Quaternion::LookRotation(direction)));
    }
    // Asks for the game and plays until the skull hides; the hiding place it took.
    Vector3 AskAndHide() {
        report.Type("let's play hide and seek");
        Frames(2);
        EXPECT_TRUE(game->preparing());
        Until([&] { return Said("Bonewick Hide And Seek Close Your Eyes"); }, 1.0f);
        EXPECT_TRUE(Said("Bonewick Hide And Seek Close Your Eyes")) << "the announcement";
        // The announcement's 2 s and 1.5 s more.
        const float took = Until([&] { return game->hiding(); }, 5.0f);
        EXPECT_NEAR(took, 3.5f, 0.3f);
        return SkullAt();
    }

    WildWeave::PlayReport report;
    Entity bonewick;
    Engine::SceneObject* object = nullptr;
    WildWeave::Skull* skull = nullptr;
    WildWeave::BonewickHideAndSeek* game = nullptr;
    std::vector<std::string> lines;
};

bool IsHidingPlace(Vector3 at) {
    for (const Entity place : Verrin::Entities::Components::EntityComponentsRegistry<WildWeave::BonewickHidingPlaceComponent>::GetEntities())
        if (Vector3::Distance(Verrin::Entities::Components::GetTransform(place)->position(), at) < 0.05f) return true;
    return false;
}

} // namespace

TEST_F(HideAndSeekPlayTest, AskedInTheCourtyardTheSkullHidesAsleep_ThePlayerWalksOverLooksAndFindsIt) {
    Start(true);
    if (HasFatalFailure()) return;
    const Vector3 start = SkullAt();
    const Vector3 hidden = AskAndHide();
    ASSERT_TRUE(game->hiding());
    EXPECT_TRUE(IsHidingPlace(hidden)) << "it lies at one of the courtyard's hiding places";
    EXPECT_GT(Vector3::Distance(hidden, start), 1.0f);
    ASSERT_TRUE(bonewick.Has<WildWeave::IsSleepingComponent>());
    EXPECT_TRUE(bonewick.Get<WildWeave::IsSleepingComponent>().DeepSleep);
    EXPECT_TRUE(bonewick.Has<WildWeave::IsBeingUsedComponent>()) << "nobody respawns it while it hides";
    EXPECT_TRUE(bonewick.Has<WildWeave::BonewickIsInHideAndSeekComponent>());
    Until([&] { return Said("Bonewick Hide And Seek Hidden"); }, 1.0f);
    EXPECT_TRUE(Said("Bonewick Hide And Seek Hidden"));
    For(1.5f);

    // Looking from where the player stands does not find it; walking up to it and looking does.
    EXPECT_TRUE(game->hiding());
    const Vector3 towardMiddle = Vector3(-hidden.x, 0.0f, -hidden.z).normalized();
    WalkAndLook(hidden + towardMiddle * 1.2f, skull->transform().position());
    const float took = Until([&] { return !game->hiding(); }, 4.0f);
    EXPECT_LT(took, 4.0f) << "found";
    EXPECT_GE(took, 1.5f) << "only after the find time";
    Until([&] { return Said("Bonewick Hide And Seek Found Me"); }, 1.0f);
    EXPECT_TRUE(Said("Bonewick Hide And Seek Found Me"));
    EXPECT_FALSE(bonewick.Has<WildWeave::IsSleepingComponent>());
    EXPECT_FALSE(bonewick.Has<WildWeave::IsBeingUsedComponent>());
    EXPECT_FALSE(bonewick.Has<WildWeave::BonewickIsInHideAndSeekComponent>());
    For(4.0f);
    EXPECT_LT(Vector3::Distance(SkullAt(), hidden), 0.3f) << "in the courtyard it stays where it was found";
}

TEST_F(HideAndSeekPlayTest, FoundInTheTowerTheSkullGoesBackToWhereItStood) {
    Start(false);
    if (HasFatalFailure()) return;
    const Vector3 start = SkullAt();
    const Vector3 hidden = AskAndHide();
    ASSERT_TRUE(game->hiding());
    EXPECT_TRUE(IsHidingPlace(hidden)) << "it lies at one of the tower's hiding places";
    For(1.5f);
    const Vector3 towardMiddle = Vector3(-hidden.x, 0.0f, -hidden.z).normalized();
    WalkAndLook(hidden + towardMiddle * 1.2f, skull->transform().position());
    Until([&] { return !game->hiding(); }, 4.0f);
    ASSERT_FALSE(game->hiding()) << "found";
    EXPECT_TRUE(game->finishing());
    const float back = Until([&] { return Vector3::Distance(SkullAt(), start) < 0.05f; }, 5.0f);
    EXPECT_NEAR(back, 3.0f, 0.3f) << "3 s after it was found";
    EXPECT_FALSE(game->finishing());
}

} // namespace HideAndSeekPlayTests
