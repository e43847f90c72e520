// The voice crystal on its pedestal in a mural level's start room, played with the scripted headset:
// the left hand takes it, the right hand's finger presses its button, the fuse runs out, the scripted
// microphone speaks and falls silent, and once charged a hit sets off the blast that moves the rubble
// beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DungeonLevels.h"
#include "engine/audio/Microphone.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "game/dungeon/ActiveDungeon.h"
#include "game/dungeon/vocryst/Vocryst.h"
#include "game/explosive/ExplosiveTicker.h"
#include "game/flow/events/SceneEvents.h"
#include "game/mural/types/MuralSO.h"
#include "game/save/VoiceDisclaimerSaveData.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/interaction/interactables/Grabbable.h"

namespace VocrystPlayTests {

namespace {

using Engine::Vector3;
using Verrin::Input::InputSource;
using Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::Vocryst::Code::Vocryst;

constexpr const char* Mic = "Headset Microphone";

class VocrystPlayTest : public GameTest::DungeonGame {
protected:
    // Where a controller must be tracked for its hand's point `local` (hand space) to reach `world`.
    static Vector3 ControllerFor(Vector3 world, Vector3 local) {
        Engine::SceneObject* tracking = Engine::SceneObject::Find("TrackingSpace");
        const Engine::Transform& space = tracking->transform();
        return space.InverseTransformPoint(world) - local;
    }
};

TEST_F(VocrystPlayTest, HeldPressedSpokenToAndStruckTheCrystalBlastsTheRubbleAway) {
    Engine::Microphone::SetDevices(std::vector<std::string>{Mic});
    Boot(true);
    Scene().Resolve<Verrin::WildWeave::Save::VoiceDisclaimerSaveData>()->SetUserConsented(true);
    auto* mural = Verrin::Common::AssetRegistry::Find<Verrin::WildWeave::MuralSO>("Mural");
    ASSERT_NE(mural, nullptr);
    Verrin::Entities::Events::EntityEvents::Invoke(Verrin::WildWeave::LoadDungeonSceneEvent(mural, 1, Verrin::WildWeave::TeleportEffectType::None));
    for (int frame = 0; frame < 150 && !WildWeave::ActiveDungeon::IsLoaded(); ++frame) Frame();
    ASSERT_TRUE(WildWeave::ActiveDungeon::IsLoaded());
    For(0.5f);
    const auto crystals = Engine::SceneManager::FindObjectsOfType<Vocryst>();
    ASSERT_EQ(crystals.size(), 1u) << "the start room's crystal";
    Vocryst* crystal = crystals.front();
    Engine::SceneObject* rubble = Engine::SceneObject::Find("Rubble a");
    ASSERT_NE(rubble, nullptr);
    Engine::RigidBody* rubbleBody = rubble->GetComponent<Engine::RigidBody>();

    // The left palm (0.05 ahead of the hand) just under the crystal, away from the button on its top.
    Move(InputSource::LeftHand, ControllerFor(crystal->transform().position() - Vector3(0, 0.1f, 0), {0, 0, 0.05f}));
    For(0.3f);
    Close(InputSource::LeftHand, true);
    For(0.8f);
    auto* grabbable = crystal->sceneObject().GetComponent<Verrin::Interaction::Interactables::Grabbable>();
    ASSERT_TRUE(grabbable->IsGrabbed()) << "held in the left hand";

    // The right palm (its 8 cm trigger sphere, 0.05 ahead of the hand) pressed onto the button from
    // above, then lifted.
    Engine::Transform* button = crystal->sceneObject().transform().Find("Button");
    ASSERT_NE(button, nullptr);
    const Vector3 palm{0, 0, 0.05f};
    Move(InputSource::RightHand, ControllerFor(button->position() + Vector3(0, 0.2f, 0), palm));
    For(0.2f);
    Move(InputSource::RightHand, ControllerFor(button->position() + Vector3(0, 0.082f, 0), palm));
    For(0.2f);
    Move(InputSource::RightHand, ControllerFor(button->position() + Vector3(0, 0.3f, 0), palm));
    For(0.2f);
    ASSERT_TRUE(crystal->Ticker()->IsTicking() || crystal->Ticker()->HasFinishedTicking()) << "the button armed the fuse";

    For(3.5f);
    ASSERT_TRUE(crystal->isRecording()) << "the fuse ran out: waiting for speech";
    std::vector<float> speech(16000 * 2, 0.05f), silence(16000 * 5, 0.0f);
    Engine::Microphone::WriteInput(Mic, speech, 16000);
    Engine::Microphone::WriteInput(Mic, silence, 16000);
    For(6.0f);
    EXPECT_FALSE(crystal->isRecording()) << "the silence ended the recording";
    EXPECT_NEAR(crystal->actualRecordingTime(), 5.0f, 0.5f);
    For(1.2f);
    ASSERT_TRUE(crystal->canExplode()) << "charged";

    const Vector3 rubbleAt = rubble->transform().position();
    WildWeave::EntityDamageExtensions::DirectDamage(Verrin::Entities::Entity::Null, crystal->ThisEntity(), 0.05f,
                                                    WildWeave::DamageType::Kinetic);
    float fastest = 0.0f;
    for (int frame = 0; frame < 150; ++frame) {
        Frame();
        fastest = std::max(fastest, rubbleBody->velocity().magnitude());
    }
    EXPECT_GT(fastest, 0.05f) << "the blast pushed the rubble";
    EXPECT_GT(Vector3::Distance(rubble->transform().position(), rubbleAt), 0.01f);
}

} // namespace
} // namespace VocrystPlayTests
