// The voice ring's small pieces on real wearables and slots: it shows up once the tutorial is done,
// jumps onto the grabbing hand's finger slot and draws over the hand while worn on the flat screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/XRManager.h"
#include "engine/platform/Permission.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/concepts/components/IsBeingWornComponent.h"
#include "game/save/MicSaveData.h"
#include "game/scavenger/ForceEquipVoiceRingToHandOnGrab.h"
#include "game/scavenger/ForceEquipWearableEvent.h"
#include "game/scavenger/RingOfVoice.h"
#include "game/scavenger/RingOfVoiceActivateIfUnlocked.h"
#include "game/scavenger/RingOfVoiceFixDepthWhenWorn.h"
#include "game/scavenger/RingOfVoiceForceEquip.h"
#include "game/scavenger/tests/WearableTestScene.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/components/MultiComponentExtensions.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/hierarchy/ParentEntityComponent.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/scene/user/UserInfo.h"

namespace ScavengerTests::RingOfVoicePiecesTests {
namespace {

using namespace Scavenger_Update;
using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::Save::MicSaveData;

// An empty tag: the ring gets its type through SetExcludeComponent, so only its presence on a slot
// entity matters.
struct ExcludedSlotMark {};

class RingOfVoicePiecesTest : public WearableScene {
protected:
    // The permission and the effects flag are static, so they are put back here. Otherwise a grant
    // or a cleared flag from an earlier test would decide the outcome of this one.
    void SetUp() override {
        WearableScene::SetUp();
        Engine::Permission::Reset();
        Verrin::Entities::Components::ParentEntityComponent::OnInitialize();
        Verrin::Common::CoroutineStarter::Initialize();
        RingOfVoice::SetShouldPlayEffects(true);
        // The ring's jumping piece learns from this object who the user is and which hand is the
        // right one, so it has to be filled before a test builds a ring.
        users->User = playerEntity;
        users->RightHand = rightHandEntity;
    }
    void TearDown() override {
        Engine::Permission::Reset();
        WearableScene::TearDown();
    }

    // The ring fits finger slots; its jumping piece is added before it wakes.
    WearableObject* Ring(Vector3 position, Engine::TypeId exclude = {}) {
        // The trailing false keeps the object from waking inside Wearable, which leaves time to
        // attach the jumping piece and give it its references.
        WearableObject* ring = Wearable("Voice Ring", position, {Engine::TypeId::Of<FingerEquippableSlotComponent>()},
                                        0.1f, false);
        auto* jump = ring->sceneObject().AddComponent<RingOfVoiceForceEquip>();
        jump->SetReferences(mic, users);
        jump->SetExcludeComponent(exclude);
        // Activation comes last, so the jumping piece has its save data, users and excluded type
        // by the time it wakes.
        ring->sceneObject().SetActive(true);
        return ring;
    }

    // gtest builds a new fixture for each test, so the flags start fresh there. Within a test they
    // carry over from one loop round to the next, which is why each round sets the ones it depends
    // on.
    std::shared_ptr<MicSaveData> mic = std::make_shared<MicSaveData>();
    std::shared_ptr<Verrin::Entities::UserEntities> users = std::make_shared<Verrin::Entities::UserEntities>();
};

TEST_F(RingOfVoicePiecesTest, TheRingIsSwitchedOnAsItIsCreatedOnlyOnceTheTutorialIsFinished) {
    for (const bool finished : {false, true}) {
        SCOPED_TRACE(finished);
        mic->SetTutorialFinished(finished);
        Engine::SceneObject* voiceRing = Engine::SceneObject::Create("Voice Ring");
        // The ring starts switched off, so finding it on in the finished round can only be the
        // activator's work.
        voiceRing->SetActive(false);
        Engine::SceneObject* holder = Engine::SceneObject::Create("Ring Activator");
        // The holder sleeps while its component is wired. Waking it with the ring or the save data
        // still unset would run the activator without them.
        holder->SetActive(false);
        auto* activator = holder->AddComponent<RingOfVoiceActivateIfUnlocked>();
        activator->SetVoiceRing(voiceRing);
        activator->SetMicSaveData(mic);
        holder->SetActive(true);
        // No frame runs before this check: the ring has to be switched on within the holder's
        // SetActive call.
        EXPECT_EQ(voiceRing->activeSelf(), finished);
        // In the finished round this takes the unlock away again, and the ring must stay on
        // through two more frames. In the other round the flag is already false and the ring
        // simply stays off.
        mic->SetTutorialFinished(false);
        Frames(2);
        EXPECT_EQ(voiceRing->activeSelf(), finished) << "never switched off";
    }
}

// Grabbing jumps the ring onto a finger slot of the grabbing hand: the nearest while it floats, the
// last free one in the hand's descendant order with ForceEquipVoiceRingToHandOnGrab, none otherwise;
// occupied and excluded slots are passed over. The slots stand farther from the ring the later they
// come in that order, so the nearest and the last differ.
TEST_F(RingOfVoicePiecesTest, AGrabPutsTheRingOnTheGrabbingHandsFingerSlot) {
    enum class Expect { NotWorn, Nearest, Last };
    struct Case {
        const char* name;
        bool floats;
        bool handForces;
        bool excludeLast;
        Expect expected;
    };
    const Engine::TypeId finger = Engine::TypeId::Of<FingerEquippableSlotComponent>();
    // Each row switches floating, the hand's forcing component and the exclusion separately. The
    // row with both set shows that the forcing component wins over floating, since it expects the
    // last slot and not the nearest.
    for (const Case& c : std::vector<Case>{{"neither", false, false, false, Expect::NotWorn},
                                           {"floating: the nearest", true, false, false, Expect::Nearest},
                                           {"the hand forces: the last free", false, true, false, Expect::Last},
                                           {"both: still the last", true, true, false, Expect::Last},
                                           {"the last is excluded", false, true, true, Expect::Last}}) {
        SCOPED_TRACE(c.name);
        Engine::SceneObject* hand = EntityObject("Hand", Vector3(0.3f, 1.0f, 0.0f), player);
        const Entity handEntity = EntityOf(*hand);
        handEntity.MakeChildOf(playerEntity);
        // The zero positions are placeholders. The real ones are given below, once the descendant
        // order is known.
        Slot<FingerEquippableSlotComponent>("Index", Vector3::zero(), hand, "index");
        Slot<FingerEquippableSlotComponent>("Middle", Vector3::zero(), hand, "middle");
        // The palm adds a second level: two of the four slots hang below it, so a search of the
        // hand's direct children alone would miss them.
        Engine::SceneObject* palm = EntityObject("Palm", Vector3(0.3f, 1.0f, 0.0f), hand);
        EntityOf(*palm).MakeChildOf(handEntity);
        Slot<FingerEquippableSlotComponent>("Ring", Vector3::zero(), palm, "ring");
        Slot<FingerEquippableSlotComponent>("Little", Vector3::zero(), palm, "little");

        const Vector3 ringPosition(1.0f, 2.0f, 0.0f);
        std::vector<Entity> slots;
        std::vector<Entity> descendants;
        // The order is read from the hierarchy and not assumed from the order of creation, so the
        // expected last slot follows the walk itself. The palm comes up in the walk too and is
        // filtered out by its missing slot component.
        handEntity.GetAllChildrenRecursively(descendants);
        for (const Entity e : descendants)
            if (e.Has<FingerEquippableSlotComponent>()) slots.push_back(e);
        ASSERT_EQ(slots.size(), 4u);
        // With the ring at x = 1.0, the slots land at x = 1.2, 1.4, 1.6 and 1.8, which is 0.2 to
        // 0.8 away from it.
        for (std::size_t i = 0; i < slots.size(); ++i)
            Verrin::Entities::Components::GetGameObject(slots[i])->transform().SetPosition(
                ringPosition + Vector3(0.2f * static_cast<float>(i + 1), 0.0f, 0.0f));
        // The nearest is occupied; the last may be excluded.
        slots[0].AddOrReplace<WearableObject::IsOccupied>(Verrin::Entities::ObjectKey(finger), WearableObject::IsOccupied(Entity::Null));
        if (c.excludeLast) slots[3].Add<ExcludedSlotMark>();
        const Entity nearest = slots[1];
        // With slots[3] excluded, the last usable slot moves up to slots[2], at 0.6.
        const Entity last = c.excludeLast ? slots[2] : slots[3];
        if (c.handForces) handEntity.Add<ForceEquipVoiceRingToHandOnGrab>();

        WearableObject* ring = Ring(ringPosition, Engine::TypeId::Of<ExcludedSlotMark>());
        if (c.floats) ring->WearableEntity().Add<Verrin::Entities::Components::MakeFloatableComponent>();
        // The grab is simulated by setting the component directly, with the hand as the grabber.
        // It comes after the floatable and forcing components, so these are already in place when
        // the ring notices the grab.
        ring->WearableEntity().Set(Verrin::Entities::Components::Interaction::IsGrabbedComponent(handEntity));
        EXPECT_FALSE(ring->IsBeingWorn()) << "it jumps on the next frame";
        Frames(2);
        if (c.expected == Expect::NotWorn) {
            EXPECT_FALSE(ring->IsBeingWorn());
        } else {
            ASSERT_TRUE(ring->IsBeingWorn());
            EXPECT_EQ(ring->EntityEquippedOn(), c.expected == Expect::Nearest ? nearest : last);
        }
        // The rounds share one scene, so this round's hand and ring are switched off before the
        // next round builds its own.
        hand->SetActive(false);
        ring->sceneObject().SetActive(false);
    }
}

TEST_F(RingOfVoicePiecesTest, OnItsFirstFrameARingWornBeforeGoesBackOnTheRightHandWithoutItsEffects) {
    struct Case {
        const char* name;
        bool finished;
        bool wasEquipped;
        bool permission;
        bool expectWorn;
        bool wornFirst = false; // put on another finger before its first frame
    };
    // Finished tutorial, worn before and microphone permission are each missing in one row, and
    // each missing one alone must keep the ring off. The last row has all three, but the ring
    // already sits on another finger.
    for (const Case& c : std::vector<Case>{{"all three", true, true, true, true},
                                           {"tutorial not finished", false, true, true, false},
                                           {"never worn", true, false, true, false},
                                           {"no permission", true, true, false, false},
                                           {"worn already", true, true, true, false, true}}) {
        SCOPED_TRACE(c.name);
        // The first row leaves this flag false, so it is raised again for each round.
        RingOfVoice::SetShouldPlayEffects(true);
        mic->SetTutorialFinished(c.finished);
        mic->SetRingOfVoiceWasEquipped(c.wasEquipped);
        Engine::Permission::SetAuthorized(Engine::Permission::Microphone, c.permission);
        const Entity slot = Slot<FingerEquippableSlotComponent>("Finger", Vector3(0.3f, 1.0f, 0.0f), rightHand, "finger");
        const Entity other = Slot<FingerEquippableSlotComponent>("Other Finger", Vector3(-0.3f, 1.0f, 0.0f), player, "other");
        // The ring starts several units from both slots, so closeness cannot explain where it ends
        // up.
        WearableObject* ring = Ring(Vector3(5.0f, 5.0f, 5.0f));
        // This has to run before Frames, as the ring's first frame is the one that decides whether
        // it goes back on the hand.
        if (c.wornFirst) EntityEvents::Invoke(ForceEquipWearableEvent(other), ring->WearableEntity(), Entity::Null);
        Frames(3);
        EXPECT_EQ(ring->IsBeingWorn(), c.expectWorn || c.wornFirst);
        if (c.expectWorn || c.wornFirst) {
            EXPECT_EQ(ring->EntityEquippedOn(), c.wornFirst ? other : slot) << "a worn ring stays on its finger";
        }
        // The effects are turned off only when the ring puts itself back on. In the row where it
        // was worn first, expectWorn is false and the flag must still be true.
        EXPECT_EQ(RingOfVoice::ShouldPlayEffects(), !c.expectWorn);
        // The ring comes off and both slots lose their slot component, so the next round finds
        // only the slots it creates itself.
        ring->WearableObjectUnequipped(true);
        ring->sceneObject().SetActive(false);
        slot.Remove<FingerEquippableSlotComponent>();
        other.Remove<FingerEquippableSlotComponent>();
    }
}

TEST_F(RingOfVoicePiecesTest, OnTheFlatScreenTheWornRingIsDrawnBehindItsDepthMaterial) {
    auto* ringMaterial = new Engine::Material("Ring");
    auto* depth = new Engine::Material("Depth");
    const int defaultQueue = ringMaterial->renderQueue();
    auto makeRing = [&] {
        Engine::SceneObject* ring = EntityObject("Ring", Vector3::zero());
        ring->SetActive(false);
        // The renderer sits on a child object, so the depth piece on the ring has to reach down
        // the hierarchy to find it.
        Engine::SceneObject* model = Engine::SceneObject::Create("Model", &ring->transform());
        auto* renderer = model->AddComponent<Engine::MeshRenderer>();
        renderer->SetSharedMaterial(ringMaterial);
        auto* fix = ring->AddComponent<RingOfVoiceFixDepthWhenWorn>();
        auto user = std::make_shared<Verrin::Scene::User::UserInfo>();
        fix->SetUserInfo(user);
        fix->SetDepthQueueMaterial(depth);
        ring->SetActive(true);
        return std::pair{fix, renderer};
    };

    auto [fix, renderer] = makeRing();
    const Entity ringEntity = EntityOf(fix->sceneObject());
    // The material is read back after the ring woke and not taken to be ringMaterial, so the
    // checks below follow whatever the renderer really holds.
    Engine::Material* worn = renderer->sharedMaterial();
    // The checks follow with no frame in between, so the materials must change while the component
    // is being added, and change back while it is removed.
    ringEntity.Add<::WildWeave::IsBeingWornComponent>(::WildWeave::IsBeingWornComponent{playerEntity});
    ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->sharedMaterials()[0].Get(), depth);
    EXPECT_EQ(renderer->sharedMaterials()[1].Get(), worn);
    EXPECT_EQ(worn->renderQueue(), 3502);
    ringEntity.Remove<::WildWeave::IsBeingWornComponent>();
    ASSERT_EQ(renderer->sharedMaterials().size(), 1u);
    EXPECT_EQ(renderer->sharedMaterials()[0].Get(), worn);
    EXPECT_EQ(worn->renderQueue(), defaultQueue);

    // The loader runs before the second ring is built, because that ring's depth piece has to find
    // the headset when it wakes. It then disables itself, and wearing the ring leaves its single
    // material alone.
    Engine::XRManager::AddLoader("Test Loader");
    Engine::XRManager::InitializeLoader();
    auto [headsetFix, headsetRenderer] = makeRing();
    EXPECT_FALSE(headsetFix->enabled());
    EntityOf(headsetFix->sceneObject()).Add<::WildWeave::IsBeingWornComponent>(::WildWeave::IsBeingWornComponent{playerEntity});
    EXPECT_EQ(headsetRenderer->sharedMaterials().size(), 1u);
    // The XR state is static, so a loader left running would make later tests see a headset.
    Engine::XRManager::Reset();
    Engine::Object::Destroy(depth);
    Engine::Object::Destroy(ringMaterial);
}

} // namespace
} // namespace ScavengerTests::RingOfVoicePiecesTests
