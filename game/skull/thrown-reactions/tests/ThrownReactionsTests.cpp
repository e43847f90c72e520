// The skull's thrown reactions on a speaking skull: the line chosen by release speed (bounds excluded,
// carried components first, forbidden components silencing), the remark on repeated throws and its
// rescheduling, and the line when the user catches the skull soon after the armour threw it.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/FrameLoop.h"
#include "game/courtyard/armor-catcher/ArmorCatcherComponents.h"
#include "game/skull/reactions/testing/ReactionTestSkull.h"
#include "game/skull/thrown-reactions/BonewickThrownReactions.h"
#include "game/skull/thrown-reactions/CaughtAfterThrownByArmorCatcherReaction.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/interaction/artificial/ArtificialGrabHandler.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/interaction/processors/BaseGrabProcessor.h"

namespace ThrownReactionsTests {

namespace {

using ReactionTest::Spoken;
using Verrin::Entities::BoxedValue;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::Interaction::IsGrabbedComponent;
using WildWeave::BonewickThrownReactions;
using WildWeave::CaughtAfterThrownByArmorCatcherReaction;

// A component the skull carries while transformed, and one that silences its throws.
struct TransformedComponent {};
struct SilencedComponent {};

class ThrownReactionsTest : public ReactionTest::SkullFixture {
protected:
    void SetUp() override {
        SkullFixture::SetUp();
        // Both marker types are local to this test, so they are registered here before being boxed
        // or added to an entity.
        Verrin::Entities::Components::EntityComponentsRegistry<TransformedComponent>::RegisterType();
        Verrin::Entities::Components::EntityComponentsRegistry<SilencedComponent>::RegisterType();
        object->AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
        body = object->AddComponent<Engine::RigidBody>();
        body->SetUseGravity(false);
        grabbable = object->AddComponent<Verrin::Interaction::Interactables::Grabbable>();
        thrown = object->AddComponent<BonewickThrownReactions>();
        // The two ranges meet at 5 with both bounds excluded, so a throw at exactly 5 falls in
        // neither.
        thrown->_baseThrowAudios = {{{1.0f, 5.0f}, Line("Careful")}, {{5.0f, 20.0f}, Line("Whoa")}};
        thrown->_repeatedThrowsReactionAudio = Line("Stop Throwing Me", 0.5f);
        BonewickThrownReactions::ComponentBasedThrowAudio transformed;
        transformed.RequiredComponent = BoxedValue::Of(TransformedComponent{});
        transformed.VelocityRanges = {{{1.0f, 20.0f}, Line("Transformed Whee")}};
        // The first entry names no required component and has no ranges filled in; it stands ahead
        // of the real one to show that such an entry is passed over and does not end the search.
        thrown->_componentBasedThrowAudios = {BonewickThrownReactions::ComponentBasedThrowAudio{}, transformed};
        thrown->_forbiddenComponents = {BoxedValue::Of(SilencedComponent{})};
        caught = object->AddComponent<CaughtAfterThrownByArmorCatcherReaction>();
        caught->_caughtAfterArmorCatchThrowReaction = Line("Nice Catch");
        hand = Node("Hand")->AddComponent<Verrin::Interaction::Handlers::ArtificialGrabHandler>();
        object->SetActive(true);
        // The grab's own processor would hand the body the scripted hand's zero throwing speed.
        object->GetComponent<Verrin::Interaction::Processors::BaseGrabProcessor<>>()->SetEnabled(false);
        Seconds(0.05f);
    }
    // Held and let go at `speed`.
    void Release(float speed) {
        hand->ForceStartGrab(*grabbable);
        body->SetVelocity(Engine::Vector3(0.0f, 0.0f, speed));
        hand->ForceStopGrab();
        Engine::FrameLoop::Step(0.01f);
    }
    bool Said(const std::string& line) const {
        return std::find(Spoken().begin(), Spoken().end(), line) != Spoken().end();
    }

    Engine::RigidBody* body = nullptr;
    Verrin::Interaction::Interactables::Grabbable* grabbable = nullptr;
    BonewickThrownReactions* thrown = nullptr;
    CaughtAfterThrownByArmorCatcherReaction* caught = nullptr;
    Verrin::Interaction::Handlers::ArtificialGrabHandler* hand = nullptr;
};

} // namespace

// Walks both ranges, 1 to 5 and 5 to 20, by points inside, below and on the bounds: 3 draws
// Careful and 7 draws Whoa, while 0.5, 1, 5 and 20 draw nothing. A throw with no line is not
// counted toward the repeated-throw remark either, so the count is compared with the one taken
// just before the release.
TEST_F(ThrownReactionsTest, TheReleaseSpeedChoosesTheLineWithItsBoundsExcluded) {
    struct Case {
        float speed;
        const char* line; // null: nothing said and not counted
    };
    for (const Case c : {Case{0.5f, nullptr}, Case{1.0f, nullptr}, Case{3.0f, "Careful"}, Case{5.0f, nullptr},
                         Case{7.0f, "Whoa"}, Case{20.0f, nullptr}}) {
        SCOPED_TRACE(c.speed);
        Spoken().clear();
        const size_t counted = thrown->timeOfThrows().size();
        Release(c.speed);
        if (c.line == nullptr) {
            EXPECT_TRUE(Spoken().empty());
            EXPECT_EQ(thrown->timeOfThrows().size(), counted);
        } else {
            EXPECT_TRUE(Said(c.line));
            EXPECT_EQ(thrown->timeOfThrows().size(), counted + 1);
        }
        Silence();
    }
}

// A speed of 3 fits both the component's range of 1 to 20 and the base range of 1 to 5, so the
// result shows which list is asked first. In the second throw the transformed marker is still on
// the skull, and the forbidden one silences its line too. The count stays at 1 because the
// silenced throw is not recorded.
TEST_F(ThrownReactionsTest, ACarriedComponentsLinesComeFirstAndAForbiddenOneSilencesTheThrow) {
    skullEntity.Add(TransformedComponent{});
    Release(3.0f);
    EXPECT_TRUE(Said("Transformed Whee"));
    EXPECT_FALSE(Said("Careful"));
    Silence();

    Spoken().clear();
    skullEntity.Add(SilencedComponent{});
    Release(3.0f);
    EXPECT_TRUE(Spoken().empty());
    EXPECT_EQ(thrown->timeOfThrows().size(), 1u);
}

TEST_F(ThrownReactionsTest, FiveQuickThrowsDrawTheRemarkASecondAfterTheLastAndASixthReschedulesIt) {
    for (int i = 0; i < 5; ++i) {
        Release(3.0f);
        Seconds(1.5f);
    }
    // The fifth came 1.5 s ago: the test ran 1 s after it, with the first 7.5 s back.
    EXPECT_TRUE(Said("Stop Throwing Me"));
    // The remark clears the list, so the next five throws start counting from nothing.
    EXPECT_TRUE(thrown->timeOfThrows().empty());

    Spoken().clear();
    // The fifth throw is followed by the sixth after 0.5 s, before its 1 s test is due. The check
    // at 0.7 s after the sixth is 1.2 s after the fifth, when an uncancelled test would have
    // spoken; at 1.1 s after the sixth the moved test has run.
    for (int i = 0; i < 5; ++i) {
        Release(3.0f);
        Seconds(i < 4 ? 1.5f : 0.5f);
    }
    Release(3.0f);
    Seconds(0.7f);
    EXPECT_FALSE(Said("Stop Throwing Me")) << "the sixth throw cancelled the pending test";
    Seconds(0.4f);
    EXPECT_TRUE(Said("Stop Throwing Me"));
}

TEST_F(ThrownReactionsTest, TheUserCatchingTheSkullWithinThreeSecondsOfTheArmoursThrowDrawsTheLine) {
    // A grab counts as the user's when the grabbing hand belongs to the user's entity tree, so the
    // hand is made a child entity of one with UserComponent; the stranger stands outside it.
    Engine::SceneObject* player = Node("Player");
    const Entity user = EntityOf(player);
    user.Add(Verrin::Entities::Components::UserComponent{});
    Engine::SceneObject* handObject = Node("Player Hand", Engine::Vector3::zero(), player);
    const Entity userHand = EntityOf(handObject);
    userHand.MakeChildOf(user);
    const Entity stranger = EntityOf(Node("Stranger"));
    ASSERT_TRUE(userHand.IsPartOfUser());

    struct Case {
        float after;
        bool byUser;
        bool said;
    };
    for (const Case c : {Case{1.0f, true, true}, Case{3.05f, true, false}, Case{1.0f, false, false}}) {
        SCOPED_TRACE(c.after);
        Spoken().clear();
        // Adding and removing the armour's mark plays a throw by the armour: the removal starts
        // the time that is measured up to the next grab.
        skullEntity.Add(WildWeave::GrabbedByArmorCatcherComponent{});
        skullEntity.Remove<WildWeave::GrabbedByArmorCatcherComponent>();
        Seconds(c.after);
        skullEntity.Add(IsGrabbedComponent(c.byUser ? userHand : stranger));
        Engine::FrameLoop::Step(0.01f);
        EXPECT_EQ(Said("Nice Catch"), c.said);
        EXPECT_FALSE(caught->wasThrownByArmorCatcher()) << "only the first grab after a throw counts";
        skullEntity.Remove<IsGrabbedComponent>();
        Silence();
    }
    // A grab with no throw before it says nothing.
    Spoken().clear();
    skullEntity.Add(IsGrabbedComponent(userHand));
    Engine::FrameLoop::Step(0.01f);
    EXPECT_TRUE(Spoken().empty());
}

} // namespace ThrownReactionsTests
