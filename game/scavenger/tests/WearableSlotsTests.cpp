#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/crypto/Guid.h"
#include "game/damage/explosions/WearablePutOnEvent.h"
#include "game/damage/explosions/WearableTakenOffEvent.h"
#include "game/scavenger/EquipWearableOnAwake.h"
#include "game/scavenger/EquippableSlotUseCylinderDistance.h"
#include "game/scavenger/ForceEquipWearableEvent.h"
#include "game/scavenger/ForceWearableUnequipEvent.h"
#include "game/scavenger/tests/WearableTestScene.h"
#include "packages/entities/components/MultiComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/speech/MicrophoneEvents.h"

namespace ScavengerTests::WearableSlotsTests {
namespace {

using namespace Scavenger_Update;
using Verrin::Entities::ObjectKey;
using Verrin::Entities::Events::EntityEvents;

class WearableSlotsTest : public WearableScene {};

// Where each raise of the put-on and taken-off events went: "<event> <target> <source>".
struct EventLog {
    std::vector<std::string> lines;
    std::string Name(Entity e) const {
        for (const auto& [entity, name] : names)
            if (entity == e) return name;
        return e.IsNull() ? "null" : "?";
    }
    void OnPutOn(::WildWeave::WearablePutOnEvent&, Entity target, Entity source) {
        lines.push_back("put-on " + Name(target) + " " + Name(source));
    }
    void OnTakenOff(::WildWeave::WearableTakenOffEvent& e, Entity target, Entity source) {
        lines.push_back(std::string(e.WasForced ? "forced-off " : "off ") + Name(target) + " " + Name(source));
    }
    std::vector<std::pair<Entity, std::string>> names;
};

// Every slot kind is found by its run-time type, scales a wearable worn there by its Scale (0.5 halves
// it, the default 1 keeps it), is marked occupied under its kind only, and has a default Scale of 1.
TEST_F(WearableSlotsTest, EveryKindIsFoundByItsTypeAndScalesWhatIsWornThere) {
    struct Case {
        const char* name;
        Engine::TypeId type;
        float defaultScale;
        Entity (*make)(WearableSlotsTest&, const std::string&, float);
    };
    auto maker = []<class T>(T*) {
        return +[](WearableSlotsTest& self, const std::string& name, float scale) {
            return self.Slot<T>(name, Vector3(0.0f, 1.6f, 0.0f), self.player, name + "-id", scale);
        };
    };
    const Case cases[] = {
        {"Ear", Engine::TypeId::Of<EarEquippableSlotComponent>(), EarEquippableSlotComponent::Default.Scale, maker((EarEquippableSlotComponent*)nullptr)},
        {"Eyes", Engine::TypeId::Of<EyesEquippableSlotComponent>(), EyesEquippableSlotComponent::Default.Scale, maker((EyesEquippableSlotComponent*)nullptr)},
        {"Finger", Engine::TypeId::Of<FingerEquippableSlotComponent>(), FingerEquippableSlotComponent::Default.Scale, maker((FingerEquippableSlotComponent*)nullptr)},
        {"Forehead", Engine::TypeId::Of<ForeheadEquippableSlotComponent>(), ForeheadEquippableSlotComponent::Default.Scale, maker((ForeheadEquippableSlotComponent*)nullptr)},
        {"Head", Engine::TypeId::Of<HeadEquippableSlotComponent>(), HeadEquippableSlotComponent::Default.Scale, maker((HeadEquippableSlotComponent*)nullptr)},
        {"Helmet", Engine::TypeId::Of<HelmetEquippableSlotComponent>(), HelmetEquippableSlotComponent::Default.Scale, maker((HelmetEquippableSlotComponent*)nullptr)},
        {"Mouth", Engine::TypeId::Of<MouthEquippableSlotComponent>(), MouthEquippableSlotComponent::Default.Scale, maker((MouthEquippableSlotComponent*)nullptr)},
        {"Teeth", Engine::TypeId::Of<TeethEquippableSlotComponent>(), TeethEquippableSlotComponent::Default.Scale, maker((TeethEquippableSlotComponent*)nullptr)},
    };
    ASSERT_EQ(EquippableSlotKinds::All().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(c.defaultScale, 1.0f);
        const EquippableSlotKind* kind = EquippableSlotKinds::Find(c.type);
        ASSERT_NE(kind, nullptr);
        const Entity half = c.make(*this, std::string(c.name) + " half", 0.5f);
        const Entity whole = c.make(*this, std::string(c.name) + " whole", 1.0f);
        EXPECT_TRUE(kind->Has(half));
        EXPECT_FLOAT_EQ(kind->GetScale(half), 0.5f);
        int found = 0;
        for (auto e = kind->Entities().GetEnumerator(); e.MoveNext();) found += e.Current() == half || e.Current() == whole;
        EXPECT_EQ(found, 2);

        // The wearable's default scale is the one it wakes with.
        Engine::SceneObject* object = Engine::SceneObject::Create(std::string(c.name) + " scaled item");
        object->SetActive(false);
        object->AddComponent<Verrin::Entities::EntityBehavior>();
        object->transform().SetLocalScale(Vector3(1.0f, 2.0f, 3.0f));
        auto* scaled = object->AddComponent<WearableObject>();
        scaled->SetWearableTypes({c.type});
        object->SetActive(true);

        scaled->WearableObjectEquipped(half, c.type);
        EXPECT_EQ(scaled->transform().localScale(), Vector3(0.5f, 1.0f, 1.5f));
        EXPECT_EQ(&scaled->transform().parent()->sceneObject(), Verrin::Entities::Components::GetGameObject(half));
        EXPECT_TRUE(WearableObject::IsSlotOccupied(half, c.type));
        EXPECT_FALSE(WearableObject::IsSlotOccupied(half, Engine::TypeId::Of<int>()));
        EXPECT_EQ(half.Get<WearableObject::IsOccupied>(ObjectKey(c.type)).WornEntity, scaled->WearableEntity());

        scaled->WearableObjectEquipped(whole, c.type);
        EXPECT_EQ(scaled->transform().localScale(), Vector3(1.0f, 2.0f, 3.0f));
        EXPECT_FALSE(WearableObject::IsSlotOccupied(half)) << "moving on frees the first slot";
        scaled->WearableObjectUnequipped(false);
        EXPECT_EQ(scaled->transform().localScale(), Vector3(1.0f, 2.0f, 3.0f));
        EXPECT_FALSE(WearableObject::IsSlotOccupied(whole));
    }
}

// Held near slots, the nearest one within the attach distance times the player's scale wins, over all
// kinds; a slot without an identifier is never chosen however close (nothing is then worn); a slot of
// the holding hand is skipped; with the cylinder distance the segment along the wearable counts.
TEST_F(WearableSlotsTest, TheNearestSlotWithAnIdentifierWithinReachIsChosen) {
    // The wearable sits at the origin, facing +z.
    WearableObject* hat = Wearable("Hat", Vector3::zero(),
                                   {Engine::TypeId::Of<HeadEquippableSlotComponent>(), Engine::TypeId::Of<EarEquippableSlotComponent>()},
                                   0.12f);
    const Entity far = Slot<HeadEquippableSlotComponent>("Far head", Vector3(0.1f, 0.0f, 0.0f), player, "far");
    const Entity nameless = Slot<HeadEquippableSlotComponent>("Nameless head", Vector3(0.05f, 0.0f, 0.0f), player, "");
    const Entity ownHand = Slot<EarEquippableSlotComponent>("Hand's ear", Vector3(0.01f, 0.0f, 0.0f), rightHand, "hand");
    Hold(*hat);
    Frames(2);
    EXPECT_FALSE(hat->IsBeingWorn()) << "the nearest slot has no identifier, so nothing is worn";

    nameless.Add<EquippableSlotIDComponent>(EquippableSlotIDComponent("nameless"));
    Frames(1);
    EXPECT_TRUE(hat->IsBeingWorn());
    EXPECT_EQ(hat->EntityEquippedOn(), nameless) << "not the hand's own slot, not the farther one";
    EXPECT_FALSE(hat->WearableEntity().Has<Verrin::Entities::Components::Interaction::IsGrabbedComponent>())
        << "the hand let go";
    (void)far;
    (void)ownHand;
}

TEST_F(WearableSlotsTest, ReachGrowsWithThePlayersScaleAndTheCylinderReachesAlongTheWearable) {
    struct Case {
        const char* name;
        Vector3 slotAt;
        float userScale;
        float cylinder; // 0: none
        bool worn;
    };
    const Case cases[] = {
        {"0.08 m at scale 1", Vector3(0.08f, 0.0f, 0.0f), 1.0f, 0.0f, true},
        {"0.08 m at scale 0.5", Vector3(0.08f, 0.0f, 0.0f), 0.5f, 0.0f, false},
        {"0.04 m at scale 0.5", Vector3(0.04f, 0.0f, 0.0f), 0.5f, 0.0f, true},
        {"0.15 m ahead without the cylinder", Vector3(0.0f, 0.0f, -0.15f), 1.0f, 0.0f, false},
        {"0.15 m behind, cylinder 0.1 ahead", Vector3(0.0f, 0.0f, -0.15f), 1.0f, 0.1f, true},
        {"0.15 m ahead, cylinder 0.1 further ahead", Vector3(0.0f, 0.0f, 0.15f), 1.0f, 0.1f, false},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Application::Reset();
        SetUp();
        auto user = std::make_shared<Verrin::Scene::User::UserInfo>();
        user->SetScale(c.userScale);
        WearableObject* ring = Wearable("Ring " + std::to_string(i++), Vector3::zero(),
                                        {Engine::TypeId::Of<FingerEquippableSlotComponent>()}, 0.1f, false);
        ring->SetReferences(user, record);
        ring->sceneObject().SetActive(true);
        const Entity slot = Slot<FingerEquippableSlotComponent>("Finger", c.slotAt, player, "finger");
        if (c.cylinder > 0.0f) slot.Add<EquippableSlotUseCylinderDistance>(EquippableSlotUseCylinderDistance(c.cylinder));
        Hold(*ring);
        Frames(1);
        EXPECT_EQ(ring->IsBeingWorn(), c.worn);
    }
}

// Worn by the player: the put-on event goes to the item (no source), then to the slot with the item
// as source; the record maps the item's name to the slot's identifier. A grab takes it off: the
// taken-off event goes to the slot (source the item), then to the item; the record forgets it; the
// item goes back under its first parent and does not attach again for 0.25 s of game time.
TEST_F(WearableSlotsTest, PutOnAndTakeOffRaiseTheirEventsKeepTheRecordAndWaitBeforeAttachingAgain) {
    Engine::SceneObject* shelf = Engine::SceneObject::Create("Shelf");
    Engine::SceneObject* object = Engine::SceneObject::Create("Glasses", &shelf->transform());
    object->SetActive(false);
    object->AddComponent<Verrin::Entities::EntityBehavior>();
    auto* glasses = object->AddComponent<WearableObject>();
    glasses->SetWearableTypes({Engine::TypeId::Of<EyesEquippableSlotComponent>()});
    glasses->SetReferences(nullptr, record);
    object->SetActive(true);
    const Entity eyes = Slot<EyesEquippableSlotComponent>("Eyes", Vector3(0.0f, 0.0f, 0.05f), player, "eyes");

    EventLog log;
    log.names = {{eyes, "eyes"}, {glasses->WearableEntity(), "glasses"}};
    using PutOn = Engine::Delegate<void(::WildWeave::WearablePutOnEvent&, Entity, Entity)>;
    using Off = Engine::Delegate<void(::WildWeave::WearableTakenOffEvent&, Entity, Entity)>;
    EntityEvents::SubscribeTo<::WildWeave::WearablePutOnEvent>(PutOn::From<&EventLog::OnPutOn>(&log));
    EntityEvents::SubscribeTo<::WildWeave::WearableTakenOffEvent>(Off::From<&EventLog::OnTakenOff>(&log));

    Hold(*glasses);
    Frames(1);
    ASSERT_TRUE(glasses->IsBeingWorn());
    EXPECT_TRUE(glasses->IsEquippedOnPlayer());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"put-on glasses null", "put-on eyes glasses"}));
    EXPECT_EQ(record->EquippedWearables(), (std::map<std::string, std::string>{{"Glasses", "eyes"}}));
    log.lines.clear();

    Hold(*glasses);
    EXPECT_FALSE(glasses->IsBeingWorn());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"off eyes glasses", "off glasses null"}));
    EXPECT_TRUE(record->EquippedWearables().empty());
    EXPECT_EQ(glasses->transform().parent(), &shelf->transform());
    EXPECT_FALSE(WearableObject::IsSlotOccupied(eyes));

    Frames(10, 0.02f); // 0.2 s, still held against the slot
    EXPECT_FALSE(glasses->IsBeingWorn());
    Frames(4, 0.02f);
    EXPECT_TRUE(glasses->IsBeingWorn());
}

// ForceEquipWearableEvent puts an item that is not held on the named slot; a slot without an
// identifier, or the null entity, is ignored.
TEST_F(WearableSlotsTest, ForceEquipPutsTheItemOnTheNamedSlotOnlyWhenItHasAnIdentifier) {
    WearableObject* ring = Wearable("Ring", Vector3(3.0f, 0.0f, 0.0f), {Engine::TypeId::Of<FingerEquippableSlotComponent>()});
    const Entity nameless = Slot<FingerEquippableSlotComponent>("Nameless finger", Vector3::zero(), rightHand, "");
    const Entity finger = Slot<FingerEquippableSlotComponent>("Finger", Vector3::zero(), rightHand, "ring-finger");
    EntityEvents::Invoke(ForceEquipWearableEvent(nameless), ring->WearableEntity(), Entity::Null);
    EntityEvents::Invoke(ForceEquipWearableEvent(Entity::Null), ring->WearableEntity(), Entity::Null);
    EXPECT_FALSE(ring->IsBeingWorn());
    EntityEvents::Invoke(ForceEquipWearableEvent(finger), ring->WearableEntity(), Entity::Null);
    EXPECT_TRUE(ring->IsBeingWorn());
    EXPECT_EQ(ring->EntityEquippedOn(), finger);
    EXPECT_EQ(finger.GetDirectParent(), rightHandEntity) << "the slot's direct parent is the hand that wears it";

    // A slot entity without a scene object cannot hold it: the ring stays where it is worn.
    const Entity bodiless = Entity::CreateEmpty();
    bodiless.Add<FingerEquippableSlotComponent>(FingerEquippableSlotComponent(1.0f));
    bodiless.Add<EquippableSlotIDComponent>(EquippableSlotIDComponent("ghost-finger"));
    EntityEvents::Invoke(ForceEquipWearableEvent(bodiless), ring->WearableEntity(), Entity::Null);
    EXPECT_TRUE(ring->IsBeingWorn());
    EXPECT_EQ(ring->EntityEquippedOn(), finger);
    EXPECT_TRUE(WearableObject::IsSlotOccupied(finger));
    EXPECT_EQ(&ring->transform().parent()->sceneObject(), Verrin::Entities::Components::GetGameObject(finger));
}

// The player's refusal of the microphone raised on a worn item takes it off, forced, as
// ForceWearableUnequipEvent does; raised on another entity, or on an item not worn, it changes nothing.
TEST_F(WearableSlotsTest, ARefusalOfTheMicrophoneOnTheItemTakesItOffForced) {
    const Entity finger = Slot<FingerEquippableSlotComponent>("Finger", Vector3::zero(), player, "finger");
    for (const bool refusal : {true, false}) {
        SCOPED_TRACE(refusal ? "refusal" : "force unequip");
        WearableObject* ring = Wearable(refusal ? "Ring" : "Other Ring", Vector3(3.0f, 0.0f, 0.0f),
                                        {Engine::TypeId::Of<FingerEquippableSlotComponent>()});
        EventLog log;
        log.names = {{finger, "finger"}, {ring->WearableEntity(), "ring"}};
        using Off = Engine::Delegate<void(::WildWeave::WearableTakenOffEvent&, Entity, Entity)>;
        const Off off = Off::From<&EventLog::OnTakenOff>(&log);
        EntityEvents::SubscribeTo<::WildWeave::WearableTakenOffEvent>(off);
        const auto takeOff = [&](Entity target) {
            if (refusal) EntityEvents::Invoke(Verrin::Speech::UserDeniedMicUsageEvent{}, target, Entity::Null);
            else EntityEvents::Invoke(ForceWearableUnequipEvent{}, target, Entity::Null);
        };
        takeOff(ring->WearableEntity());
        EXPECT_TRUE(log.lines.empty()) << "not worn: nothing to take off";
        EntityEvents::Invoke(ForceEquipWearableEvent(finger), ring->WearableEntity(), Entity::Null);
        ASSERT_TRUE(ring->IsBeingWorn());
        takeOff(finger);
        EXPECT_TRUE(ring->IsBeingWorn()) << "raised on the slot, not the item";
        takeOff(ring->WearableEntity());
        EXPECT_FALSE(ring->IsBeingWorn());
        EXPECT_FALSE(WearableObject::IsSlotOccupied(finger));
        EXPECT_EQ(log.lines, (std::vector<std::string>{"forced-off finger ring", "forced-off ring null"}));
        EntityEvents::UnsubscribeFrom<::WildWeave::WearableTakenOffEvent>(off);
    }
}

// Put on before it starts (a forced put-on as its scene begins, here on another body than the
// player's, which leaves the record as it is), an item named in the record of worn items stays where it
// was put and is not moved to the recorded slot.
TEST_F(WearableSlotsTest, AnItemPutOnBeforeItStartsStaysOnItsSlotWhateverTheRecordSays) {
    const Entity recorded = Slot<FingerEquippableSlotComponent>("Recorded finger", Vector3::zero(), player, "recorded");
    Engine::SceneObject* skull = EntityObject("Skull", Vector3(2.0f, 0.0f, 0.0f));
    const Entity chosen = Slot<FingerEquippableSlotComponent>("Chosen finger", Vector3::zero(), skull, "chosen");
    record->EquippedWearables()["Ring"] = "recorded";
    WearableObject* ring = Wearable("Ring", Vector3(3.0f, 0.0f, 0.0f), {Engine::TypeId::Of<FingerEquippableSlotComponent>()});
    EventLog log;
    using Off = Engine::Delegate<void(::WildWeave::WearableTakenOffEvent&, Entity, Entity)>;
    const Off off = Off::From<&EventLog::OnTakenOff>(&log);
    EntityEvents::SubscribeTo<::WildWeave::WearableTakenOffEvent>(off);
    EntityEvents::Invoke(ForceEquipWearableEvent(chosen), ring->WearableEntity(), Entity::Null);
    Frames(1);
    EXPECT_EQ(ring->EntityEquippedOn(), chosen);
    EXPECT_FALSE(WearableObject::IsSlotOccupied(recorded));
    EXPECT_TRUE(log.lines.empty()) << "never taken off to be put on again";
    EntityEvents::UnsubscribeFrom<::WildWeave::WearableTakenOffEvent>(off);
}

// Two slots left at the Default identifier share one (a canonical GUID of this run), so a saved entry
// cannot tell them apart: the item recorded on the second goes on the first free one when it starts.
TEST_F(WearableSlotsTest, SlotsAtTheDefaultIdentifierShareItAndTheRecordCannotTellThemApart) {
    const std::string id = EquippableSlotIDComponent::Default().SlotID();
    EXPECT_EQ(Engine::Guid::Parse(id).ToString(), id);
    EXPECT_EQ(EquippableSlotIDComponent::Default().SlotID(), id) << "made once per run";
    const Entity first = Slot<HeadEquippableSlotComponent>("First head", Vector3(0.0f, 1.6f, 0.0f), player, id);
    const Entity second = Slot<HeadEquippableSlotComponent>("Second head", Vector3(0.0f, 1.6f, 0.2f), player, id);

    WearableObject* hat = Wearable("Hat", Vector3(9.0f, 0.0f, 0.0f), {Engine::TypeId::Of<HeadEquippableSlotComponent>()});
    hat->WearableObjectEquipped(second, Engine::TypeId::Of<HeadEquippableSlotComponent>());
    EXPECT_EQ(record->EquippedWearables().at("Hat"), id);

    // The next scene: a new hat of that name starts on the first free slot with that identifier.
    Engine::Object::DestroyImmediate(&hat->sceneObject());
    EXPECT_FALSE(WearableObject::IsSlotOccupied(second));
    WearableObject* again = Wearable("Hat", Vector3(9.0f, 0.0f, 0.0f), {Engine::TypeId::Of<HeadEquippableSlotComponent>()});
    Frames(1);
    ASSERT_TRUE(again->IsBeingWorn());
    EXPECT_EQ(again->EntityEquippedOn(), first);
}

// EquipWearableOnAwake enters the slot in the record when it is created, before the wearable starts;
// of two naming the same wearable the one created last decides, and the wearable starts in that slot.
TEST_F(WearableSlotsTest, EquipWearableOnAwakeMakesTheWearableStartInTheSlotTheLastOneNames) {
    const Entity left = Slot<FingerEquippableSlotComponent>("Left finger", Vector3::zero(), player, "left-finger");
    const Entity right = Slot<FingerEquippableSlotComponent>("Right finger", Vector3::zero(), rightHand, "right-finger");
    WearableObject* ring = Wearable("Ring", Vector3(4.0f, 0.0f, 0.0f), {Engine::TypeId::Of<FingerEquippableSlotComponent>()},
                                    0.1f, false);
    for (const char* slot : {"left-finger", "right-finger"}) {
        Engine::SceneObject* object = Engine::SceneObject::Create(std::string("Equip ") + slot);
        object->SetActive(false);
        auto* equip = object->AddComponent<EquipWearableOnAwake>();
        equip->SetSaveData(record);
        equip->SetWearable(&ring->sceneObject(), slot);
        object->SetActive(true);
    }
    EXPECT_EQ(record->EquippedWearables().at("Ring"), "right-finger");
    ring->sceneObject().SetActive(true);
    Frames(1);
    ASSERT_TRUE(ring->IsBeingWorn());
    EXPECT_EQ(ring->EntityEquippedOn(), right);
    EXPECT_FALSE(WearableObject::IsSlotOccupied(left));
}

} // namespace
} // namespace ScavengerTests::WearableSlotsTests
