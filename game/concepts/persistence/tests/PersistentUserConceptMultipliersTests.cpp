/*
 * Plays scene changes against one session record and checks what reaches the next user and what
 * stays in the record. Each EnterScene tears down the scene before it, makes a new user and
 * enables a new component on the same session, so a value seen on the new user can only have come
 * through the record. The tests cover restoring, a changed path list, a blocked user, a session
 * reset, disabling, and a user destroyed before its component.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/concepts/AbstractConceptInitializer.h"
#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/DefaultMultiplierImplementation.h"
#include "game/concepts/SubConceptComponentExtensions.h"
#include "game/concepts/persistence/PersistentUserConceptMultipliers.h"
#include "game/magic/MagicBlockerComponent.h"
#include "packages/entities/Entities.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityDestroyComponentAdder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/components/StandardComponents.h"

namespace PersistentUserConceptMultipliersTests {

using Verrin::Entities::Entity;
using namespace WildWeave;

namespace {

using Engine::TypeId;
using Persistent = PersistentUserConceptMultipliers;
using Record = Persistent::PersistentSessionData;

// Gives the tests a public way to trigger the session reset, which ends in the record's own Reset.
class Session final : public Record {
public:
    void ResetNow() { ResetSessionData(); }
};

// One scene: a fresh user and the component following the paths given; the record outlives scenes.
class PersistentUserConceptsTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Verrin::Entities::Components::EntityDestroyComponentAdder::OnInitialize();
        AbstractConceptInitializer::OnInitialize();
        Engine::SceneObject::Create("Multipliers")->AddComponent<DefaultMultiplierImplementation>();
    }
    // The order of the paths is the order of the record, so tests read a concept's slot by its
    // place in this list. The blocker is put on the user before the component is enabled, since
    // OnEnable is where it decides whether to restore and follow.
    Persistent* EnterScene(std::vector<std::vector<TypeId>> paths, bool blocked = false) {
        LeaveScene();
        users = std::make_shared<Verrin::Entities::UserEntities>();
        users->User = Entity::CreateEmpty();
        if (blocked) users->User.Add(MagicBlockerComponent{});
        scene = Engine::SceneObject::Create("Persistent User Concepts");
        // Kept inactive while services and paths are filled in; OnEnable reads both, and without
        // services it would only log an error and return.
        scene->SetActive(false);
        auto* persistent = scene->AddComponent<Persistent>();
        persistent->SetServices(users, session);
        for (auto& path : paths) persistent->_userConceptTypes.emplace_back(std::move(path));
        scene->SetActive(true);
        return persistent;
    }
    // Does nothing before the first scene, when users is still null. The component goes before its
    // user, so it has stopped following by the time the user's concepts are destroyed.
    // TheUserGoingBeforeTheComponentLeavesTheRecordAsItWas covers the opposite order.
    void LeaveScene() {
        if (scene == nullptr) return;
        Engine::Object::DestroyImmediate(scene);
        scene = nullptr;
        users->User.Destroy();
    }
    Entity User() const { return users->User; }
    float Size() const { return AbstractEntityConcept::GetMultiplierOfConcept<SizeConcept>(User()); }
    float Speed() const { return AbstractEntityConcept::GetMultiplierOfConcept<SpeedConcept>(User()); }

    static void ListenForSets(Engine::Delegate<void(SetEntityMultiplierEvent&, Entity, Entity)> listener) {
        Verrin::Entities::Events::EntityEvents::SubscribeTo<SetEntityMultiplierEvent>(listener);
    }

    // GoogleTest builds a new fixture for each test, so the record lasts across scenes but not
    // across tests.
    std::shared_ptr<Session> session = std::make_shared<Session>();
    std::shared_ptr<Verrin::Entities::UserEntities> users;
    Engine::SceneObject* scene = nullptr;
};

const std::vector<TypeId> SizePath{TypeId::Of<SizeConcept>()};
const std::vector<TypeId> SpeedPath{TypeId::Of<SpeedConcept>()};

// Whether the user carried the no-effects tag while each restoring set was applied.
std::vector<bool>& TaggedDuringSets() {
    // A function static, because OnSet is a plain function with no fixture to write to. It
    // outlives a test, so it has to be cleared before use.
    static std::vector<bool> seen;
    return seen;
}
// The event's target is the concept entity while the tag sits on the user, hence the climb to the
// root.
void OnSet(SetEntityMultiplierEvent&, Entity target, Entity) {
    TaggedDuringSets().push_back(
        SubConceptComponentExtensions::GetConceptRootParent(target).Has<Verrin::Entities::Components::DontPlayConceptEffectsComponent>());
}

TEST_F(PersistentUserConceptsTest, TheUsersSizeOutlivesTheSceneAndIsRestoredWithoutEffects) {
    EnterScene({SizePath, SpeedPath});
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(User(), 2.0f);
    AbstractEntityConcept::ModifyMultiplierOfConcept<SpeedConcept>(User(), 1.5f);
    ASSERT_EQ(session->UserConceptMultipliers.size(), 2u);
    EXPECT_FLOAT_EQ(session->UserConceptMultipliers[0].Multiplier, 2.0f) << "followed as it changes";

    const Entity before = User();
    // Listening starts after the first scene's own changes, so just the two restoring sets are
    // collected, one for size and one for speed.
    TaggedDuringSets().clear();
    ListenForSets(Engine::Delegate<void(SetEntityMultiplierEvent&, Entity, Entity)>::From(&OnSet));
    EnterScene({SizePath, SpeedPath});
    // A different entity shows that the 2 and 1.5 below were not simply left on the old user.
    ASSERT_NE(User(), before);
    EXPECT_FLOAT_EQ(Size(), 2.0f);
    EXPECT_FLOAT_EQ(Speed(), 1.5f);
    EXPECT_EQ(TaggedDuringSets(), (std::vector<bool>{true, true})) << "restored with effects switched off";
    EXPECT_FALSE(User().Has<Verrin::Entities::Components::DontPlayConceptEffectsComponent>()) << "and back on after";
    EXPECT_FLOAT_EQ(session->UserConceptMultipliers[0].Multiplier, 2.0f)
        << "the old user's concepts going did not overwrite the record";
    Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<SetEntityMultiplierEvent>(
        Engine::Delegate<void(SetEntityMultiplierEvent&, Entity, Entity)>::From(&OnSet));
}

// The record goes from size 2, speed 3 to speed 3 alone, then to speed 0.5 after the change, and
// ends as speed 0.5, size 1 in the third scene.
TEST_F(PersistentUserConceptsTest, TheRecordIsRebuiltFromEachScenesPaths) {
    EnterScene({SizePath, SpeedPath});
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(User(), 2.0f);
    AbstractEntityConcept::SetMultiplierOfConcept<SpeedConcept>(User(), 3.0f);

    EnterScene({SpeedPath});
    EXPECT_FLOAT_EQ(Size(), 2.0f) << "restored once more from the old record";
    EXPECT_FLOAT_EQ(Speed(), 3.0f);
    ASSERT_EQ(session->UserConceptMultipliers.size(), 1u) << "size is no longer kept";
    // Size is 2 on this user but no longer followed, so the 4 goes nowhere; speed has moved from
    // slot 1 to slot 0.
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(User(), 4.0f);
    AbstractEntityConcept::SetMultiplierOfConcept<SpeedConcept>(User(), 0.5f);
    EXPECT_FLOAT_EQ(session->UserConceptMultipliers[0].Multiplier, 0.5f);

    EnterScene({SpeedPath, SizePath});
    EXPECT_FLOAT_EQ(Size(), 1.0f) << "dropped from the record";
    EXPECT_FLOAT_EQ(Speed(), 0.5f);
    ASSERT_EQ(session->UserConceptMultipliers.size(), 2u);
    EXPECT_FLOAT_EQ(session->UserConceptMultipliers[1].Multiplier, 1.0f) << "a new path starts at the current value";
}

// The first scene leaves size 2 in the record. With a blocked user OnEnable returns before
// restoring or rebuilding, so the user stays at 1 and the record at 2, whatever is set afterwards.
TEST_F(PersistentUserConceptsTest, AMagicBlockedUserKeepsNothingAndNothingIsFollowed) {
    EnterScene({SizePath});
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(User(), 2.0f);
    EnterScene({SizePath}, true);
    EXPECT_FLOAT_EQ(Size(), 1.0f) << "nothing restored";
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(User(), 3.0f);
    EXPECT_FLOAT_EQ(session->UserConceptMultipliers[0].Multiplier, 2.0f) << "nothing followed";
    // The concept entity may exist through the set above, so the missing index, not a missing
    // entity, shows that it was not followed.
    EXPECT_FALSE(SubConceptComponentExtensions::GetOrAddSubConcept<SizeConcept>(User()).Entity.Has<Persistent::PersistentConceptIndex>());
}

// The reset comes while the first scene is still enabled; the next enable finds nothing to restore
// and rebuilds the record from the new user's default.
TEST_F(PersistentUserConceptsTest, ASessionResetStartsTheNextSceneAtOne) {
    EnterScene({SizePath});
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(User(), 2.0f);
    session->ResetNow();
    EXPECT_TRUE(session->UserConceptMultipliers.empty());
    EnterScene({SizePath});
    EXPECT_FLOAT_EQ(Size(), 1.0f);
}

TEST_F(PersistentUserConceptsTest, DisablingStopsFollowingAndAChangeWithoutAnIndexOnlyLogs) {
    auto* persistent = EnterScene({SizePath});
    const Entity size = SubConceptComponentExtensions::GetOrAddSubConcept<SizeConcept>(User()).Entity;
    EXPECT_EQ(size.Get<Persistent::PersistentConceptIndex>().Index, 0);
    {
        Engine::LogCapture log;
        // Takes away the tag but leaves the subscription, so the handler still runs, finds no
        // index and logs. The concept itself becomes 2 while the record stays at 1.
        size.Remove<Persistent::PersistentConceptIndex>();
        AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(User(), 2.0f);
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Something went wrong here..."));
        EXPECT_FLOAT_EQ(session->UserConceptMultipliers[0].Multiplier, 1.0f);
    }
    // The enable in the middle writes the recorded 1 over the live 2 and rebuilds the record from
    // that. The last disable then removes the new index, so the 3 set below is not recorded.
    persistent->SetEnabled(false);
    persistent->SetEnabled(true);
    persistent->SetEnabled(false);
    EXPECT_FALSE(size.Has<Persistent::PersistentConceptIndex>());
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(User(), 3.0f);
    EXPECT_FLOAT_EQ(session->UserConceptMultipliers[0].Multiplier, 1.0f)
        << "the re-enable restored the unrecorded 1, and nothing is followed while disabled";
}

TEST_F(PersistentUserConceptsTest, TheUserGoingBeforeTheComponentLeavesTheRecordAsItWas) {
    auto* persistent = EnterScene({SizePath});
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(User(), 2.0f);
    User().Destroy();
    EXPECT_FLOAT_EQ(session->UserConceptMultipliers[0].Multiplier, 2.0f) << "the concept's last change to 1 is not kept";
    // Disabling must not resolve the path again, since resolving makes missing concept entities,
    // here on a user already destroyed.
    persistent->SetEnabled(false);
    EXPECT_FALSE(User().Has<SubConceptComponent<SizeConcept>>()) << "no concept made on the user that went";
}

} // namespace

} // namespace PersistentUserConceptMultipliersTests
