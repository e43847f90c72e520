// One generated mural level played through on the scripted headset, as the runner composes it: in the
// start room a hand raises the wall button and the cap's press opens the prison cell; the voice
// crystal is held, armed, spoken to by the scripted microphone and charged; a barrel is blown up and
// pushes the barrel beside it; in a corridor an ice spike trap fires on the player and hurts them; back
// in the start room the health crystal heals them; and the end room's portal, opened by the mural piece,
// leads to the next level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DungeonLevels.h"
#include "GameBoot.h"
#include "engine/audio/Microphone.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/courtyard/ArticulationButtonPress.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "game/damage/types/HealthComponent.h"
#include "game/dungeon/ActiveDungeon.h"
#include "game/dungeon/barrel/ExplosiveBarrel.h"
#include "game/dungeon/crystals/HealthCrystal.h"
#include "game/dungeon/mechanisms/MechanicalButton.h"
#include "game/dungeon/mechanisms/MechanicalCellDoor.h"
#include "game/dungeon/run/DungeonProgressionManager.h"
#include "game/dungeon/run/EndRoomMuralPiece.h"
#include "game/dungeon/run/EndRoomPortalTrigger.h"
#include "game/dungeon/traps/IceSpikeTrap.h"
#include "game/dungeon/traps/TrapTypeObject.h"
#include "game/dungeon/vocryst/Vocryst.h"
#include "game/explosive/ExplosiveTicker.h"
#include "game/flow/events/SceneEvents.h"
#include "game/mural/types/MuralPiece.h"
#include "game/mural/types/MuralSO.h"
#include "game/save/VoiceDisclaimerSaveData.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/scene/user/IUserInfo.h"

namespace DungeonRunPlayTests {

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Input::InputSource;
using Verrin::WildWeave::TESSERA::Prototypes::HealthCrystal;
using Verrin::WildWeave::TESSERA::Prototypes::MechanicalButton;
using Verrin::WildWeave::TESSERA::Prototypes::MechanicalCellDoor;
using Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Explosive_Barrel::ExplosiveBarrel;
using Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::Vocryst::Code::Vocryst;
using WildWeave::Code::Prototypes::IceSpikeTrap;

constexpr const char* Mic = "Headset Microphone";

class DungeonRunPlayTest : public GameTest::DungeonGame {
protected:
    static Engine::Transform& RigRoot() { return Scene().Resolve<Verrin::Scene::User::IUserInfo>()->GameObject()->transform(); }
    static Entity User() { return Scene().Resolve<Verrin::Entities::UserEntities>()->User; }
    static float UserHealth() {
        WildWeave::HealthComponent health;
        return User().TryGet(health) ? health.Current() : -1.0f;
    }
    static const Engine::Transform& StartRoom() { return WildWeave::ActiveDungeon::Dungeon()->mainPathTiles().front()->transform(); }
    static const Engine::Tile& EndRoom() { return *WildWeave::ActiveDungeon::Dungeon()->mainPathTiles().back().Get(); }
    // The player standing on the start room's floor below `point`, facing the room's middle.
    static void StandAt(Vector3 point) {
        RigRoot().SetPosition(Vector3(point.x, StartRoom().position().y, point.z));
        Engine::Physics::SyncTransforms();
    }
    static Vector3 Inward(Vector3 point) {
        Vector3 way = StartRoom().position() - point;
        way.y = 0.0f;
        return way.normalized();
    }
    // Where a controller must be tracked for its hand's point `local` (hand space) to reach `world`.
    static Vector3 ControllerFor(Vector3 world, Vector3 local = {0, 0, 0.05f}) {
        const Engine::Transform& space = SceneObject::Find("TrackingSpace")->transform();
        return space.InverseTransformPoint(world) - local;
    }
    // Moves the player and the right controller so that the right grip is at `point`.
    static void RightHandTo(Vector3 point) {
        StandAt(point + Inward(point) * 0.5f);
        Frames(3);
        const auto grip = Scene().Resolve<Verrin::Interaction::Handlers::UserGrabHandler>(Verrin::Common::Hand::Right);
        Vector3 hand(0.2f, 1.2f, 0.3f);
        hand += point - grip->Transform().position();
        Move(InputSource::RightHand, hand);
        Frames(3);
    }
    // Whether an aiming trap's launch point, for a player looking `side` along its forward, finds ground
    // at its first candidate with a clear line back to the head of a player standing at the trap.
    static bool ClearSide(const IceSpikeTrap& trap, float side) {
        const Vector3 forward = trap.transform().forward() * side;
        const Vector3 candidate = trap.transform().position() + forward * IceSpikeTrap::LaunchDistance + Vector3(0, 0.5f, 0);
        if (!Engine::Physics::Raycast(candidate, Vector3::down(), IceSpikeTrap::GroundRayLength, 1)) return false;
        const Vector3 launch = candidate - forward * 0.5f + Vector3(0, 0.6f, 0);
        return !Engine::Physics::Linecast(trap.transform().position() + Vector3(0, 1.6f, 0), launch);
    }
    template <class T>
    static T& Only() {
        const std::vector<T*> found = Engine::SceneManager::FindObjectsOfType<T>();
        EXPECT_EQ(found.size(), 1u);
        return *found.front();
    }
};

} // namespace

TEST_F(DungeonRunPlayTest, AGeneratedLevelIsPlayedThroughFromTheStartRoomToTheNextLevel) {
    Engine::Microphone::SetDevices(std::vector<std::string>{Mic});
    Boot(true);
    Scene().Resolve<Verrin::WildWeave::Save::VoiceDisclaimerSaveData>()->SetUserConsented(true);
    auto* mural = Verrin::Common::AssetRegistry::Find<Verrin::WildWeave::MuralSO>("Mural");
    ASSERT_NE(mural, nullptr);

    // The first level whose corridors hold an aiming ice spike trap with a clear line to the player.
    int level = 0;
    IceSpikeTrap* trap = nullptr;
    float side = 1.0f;
    for (int l = 1; l <= mural->MaxLevel() && trap == nullptr; ++l) {
        Verrin::Entities::Events::EntityEvents::Invoke(
            Verrin::WildWeave::LoadDungeonSceneEvent(mural, l, Verrin::WildWeave::TeleportEffectType::None));
        For(1.5f);
        if (!WildWeave::ActiveDungeon::IsLoaded()) continue;
        for (IceSpikeTrap* found : Engine::SceneManager::FindObjectsOfType<IceSpikeTrap>()) {
            const WildWeave::Prototypes::TrapTypeObject* type = found->trapTypeObject.Get();
            if (type == nullptr || !type->shouldAimAtUser || found->HasFired()) continue;
            for (const float s : {1.0f, -1.0f})
                if (trap == nullptr && ClearSide(*found, s)) {
                    trap = found;
                    side = s;
                    level = l;
                }
        }
    }
    ASSERT_NE(trap, nullptr) << "some level's corridors hold an aiming trap";
    const Engine::Handle<IceSpikeTrap> trapHandle(trap);
    const auto user = Scene().Resolve<Verrin::Scene::User::IUserInfo>();
    ASSERT_TRUE(user->IsVR());

    // The wall button: the right hand at its front raises it, then pushes its cap in; the press opens
    // the prison cell's door.
    MechanicalButton& button = Only<MechanicalButton>();
    Engine::Transform* cell = button.transform().parent();
    ASSERT_NE(cell, nullptr);
    auto* door = cell->sceneObject().GetComponentInChildren<MechanicalCellDoor>();
    auto* cap = button.sceneObject().GetComponentInChildren<WildWeave::ArticulationButtonPress>(true);
    ASSERT_TRUE(door != nullptr && cap != nullptr);
    EXPECT_EQ(door->ActiveState(), MechanicalCellDoor::States::Close);
    const Vector3 facing = cell->forward();
    const Vector3 front = button.transform().position() + facing * 0.15f;
    RigRoot().SetPosition(RigRoot().position() + front - user->RightHand()->Transform().position());
    For(2.0f);
    ASSERT_TRUE(button.IsOpen()) << "the hand entered the button's trigger";
    ASSERT_TRUE(cap->enabled());
    // The interaction press (what the hand's use of the cap adds to its entity) pushes the cap in.
    const Vector3 controller(0.2f, 1.2f, 0.3f);
    Entity capEntity;
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(cap->transform(), capEntity));
    capEntity.Add(Verrin::Entities::Components::Interaction::IsInteractedComponent(User()));
    For(0.5f);
    EXPECT_TRUE(door->IsMoving() || door->ActiveState() == MechanicalCellDoor::States::Open) << "the press reached the door";
    Move(InputSource::RightHand, controller);
    For(3.0f);
    EXPECT_EQ(door->ActiveState(), MechanicalCellDoor::States::Open);

    // The voice crystal: the left hand takes it, the right palm presses its button, the fuse runs out,
    // the microphone speaks and falls silent, and the charged crystal's blast moves the rubble.
    Vocryst& crystal = Only<Vocryst>();
    StandAt(crystal.transform().position() + Inward(crystal.transform().position()) * 0.4f);
    Frames(3);
    Move(InputSource::LeftHand, ControllerFor(crystal.transform().position() - Vector3(0, 0.1f, 0)));
    For(0.3f);
    Close(InputSource::LeftHand, true);
    For(0.8f);
    ASSERT_TRUE(crystal.sceneObject().GetComponent<Verrin::Interaction::Interactables::Grabbable>()->IsGrabbed());
    Engine::Transform* crystalButton = crystal.sceneObject().transform().Find("Button");
    ASSERT_NE(crystalButton, nullptr);
    for (const float above : {0.2f, 0.082f, 0.3f}) {
        Move(InputSource::RightHand, ControllerFor(crystalButton->position() + Vector3(0, above, 0)));
        For(0.2f);
    }
    ASSERT_TRUE(crystal.Ticker()->IsTicking() || crystal.Ticker()->HasFinishedTicking()) << "the button armed the fuse";
    For(3.5f);
    ASSERT_TRUE(crystal.isRecording()) << "the fuse ran out: waiting for speech";
    const std::vector<float> speech(16000 * 2, 0.05f), silence(16000 * 5, 0.0f);
    Engine::Microphone::WriteInput(Mic, speech, 16000);
    Engine::Microphone::WriteInput(Mic, silence, 16000);
    For(6.0f);
    EXPECT_FALSE(crystal.isRecording()) << "the silence ended the recording";
    EXPECT_NEAR(crystal.actualRecordingTime(), 5.0f, 0.5f) << "two seconds of speech and three of silence";
    For(1.2f);
    EXPECT_TRUE(crystal.canExplode()) << "charged";
    Close(InputSource::LeftHand, false);
    Frames(3);

    // A barrel blown up pushes the barrel beside it; its pieces fly loose.
    const std::vector<ExplosiveBarrel*> barrels = Engine::SceneManager::FindObjectsOfType<ExplosiveBarrel>();
    ASSERT_EQ(barrels.size(), 2u);
    StandAt(barrels[0]->transform().position() + Inward(barrels[0]->transform().position()) * 2.0f);
    For(0.5f);
    auto* other = barrels[1]->sceneObject().GetComponent<Engine::RigidBody>();
    ASSERT_NE(other, nullptr);
    const Vector3 otherBefore = other->velocity();
    const Engine::Handle<SceneObject> blown(&barrels[0]->sceneObject());
    WildWeave::EntityDamageExtensions::DirectDamage(Entity::Null, barrels[0]->sceneObject(), 5.0f, WildWeave::DamageType::Generic);
    Frames(2);
    EXPECT_GT((other->velocity() - otherBefore).magnitude(), 0.5f) << "the blast pushed the other barrel";
    For(0.3f);
    EXPECT_EQ(blown.Get(), nullptr) << "the barrel is gone";

    // The corridor's trap, armed long since: the player walks in looking along the corridor and a spike
    // takes 30 of the player's 100 health.
    ASSERT_TRUE(trapHandle);
    ASSERT_FLOAT_EQ(UserHealth(), 1.0f);
    const Vector3 along = trap->transform().forward() * side;
    const Vector3 at = trap->transform().position();
    Move(InputSource::RightHand, controller);
    RigRoot().SetPositionAndRotation(at - along * 2.5f, Engine::Quaternion::LookRotation(along, Vector3::up()));
    For(0.5f);
    for (int i = 0; i < 40 && !trap->HasFired(); ++i) {
        RigRoot().SetPosition(RigRoot().position() + along * 0.1f);
        Frame();
    }
    ASSERT_TRUE(trap->HasFired()) << "the player set the trap off";
    for (int i = 0; i < 200 && UserHealth() == 1.0f; ++i) Frame();
    EXPECT_NEAR(UserHealth(), 0.7f, 1e-4f) << "a spike hit the player";
    For(3.0f);
    const float hurt = UserHealth();
    ASSERT_LT(hurt, 0.8f);

    // Back in the start room the health crystal heals the hurt player by a fifth, once.
    RigRoot().SetRotation(Engine::Quaternion::identity());
    HealthCrystal& healing = Only<HealthCrystal>();
    RightHandTo(healing.transform().position());
    Close(InputSource::RightHand, true);
    Frames(3);
    EXPECT_TRUE(healing.HasBeenUsed());
    EXPECT_NEAR(UserHealth(), hurt + 0.2f, 1e-3f);
    Close(InputSource::RightHand, false);
    Frames(3);

    // The end room: the mural piece picked up opens the portal, and standing in it leads to the next level.
    auto* holder = EndRoom().sceneObject().GetComponentInChildren<WildWeave::EndRoomMuralPiece>(true);
    ASSERT_NE(holder, nullptr);
    Verrin::WildWeave::MuralPiece* piece = holder->Piece();
    ASSERT_NE(piece, nullptr);
    auto* portal = EndRoom().sceneObject().GetComponentInChildren<WildWeave::EndRoomPortalTrigger>(true);
    ASSERT_NE(portal, nullptr);
    auto* hand = Engine::SceneManager::FindObjectsOfType<Verrin::Interaction::Handlers::UserGrabHandler>().front();
    hand->ForceStartGrab(*piece->sceneObject().GetComponent<Verrin::Interaction::Interactables::Grabbable>());
    hand->ForceStopGrab();
    For(3.5f);
    ASSERT_TRUE(portal->sceneObject().activeInHierarchy()) << "the piece opened the portal";
    RigRoot().SetPosition(portal->transform().position());
    For(1.2f);
    EXPECT_TRUE(portal->EventTriggered());
    For(5.5f);
    auto* manager = SceneObject::Find("Dungeon")->GetComponent<WildWeave::DungeonProgressionManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->CurrentLevel(), level + 1) << "the portal led to the next level";
}

} // namespace DungeonRunPlayTests
