/*
 * Checks the null handler, the typed look-ups over a handler, the stop reason flags and the
 * highlight component. Interaction counts its starts and stops, and its subclasses Throw and Cast
 * give the look-ups two types to tell apart. ScriptedHandler returns whatever running interactions
 * and lists a test puts in its fields, so each look-up order can be set up without a real handler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packages/interaction-indirect/EmptyIndirectInteractionHandler.h"
#include "packages/interaction-indirect/IndirectInteractionHandlerExtensions.h"
#include "packages/interaction-indirect/IsReachInteractHighlightedComponent.h"

namespace IndirectInteractionTests {

namespace {

using namespace Verrin::Interaction::Indirect;
using Verrin::Entities::Entity;
namespace Ext = Verrin::Interaction::Indirect::IndirectInteractionHandlerExtensions;

// Offers no input and no target, so a test places it in a handler's fields by hand rather than
// having it selected.
class Interaction : public IIndirectInteraction {
public:
    // The selection type is just reported back; the look-ups go by C++ type and do not read it.
    explicit Interaction(IndirectInteractionSelectionType type = IndirectInteractionSelectionType::Custom)
        : _type(type) {}
    Verrin::Input::IInputAction_Boolean* InputAction() const override { return nullptr; }
    IndirectInteractionSelectionType InteractionSelectionType() const override { return _type; }
    bool TryGetCustomSelectedEntity(IIndirectInteractionHandler&, Entity&, std::string&) override { return false; }
    bool IsValidForReachSelection(Entity, IIndirectInteractionHandler&, Engine::Ray, std::string&) override {
        return false;
    }
    void StartInteraction(Entity, IIndirectInteractionHandler&, InteractionInputStartType,
                          InteractionInputType&) override {
        // The input type is left unchanged, so a call shows up in the counter alone.
        ++starts;
    }
    void StopInteraction(Entity, IIndirectInteractionHandler&, InteractionStopReason&) override { ++stops; }

    int starts = 0;
    int stops = 0;

private:
    IndirectInteractionSelectionType _type;
};
// Throw and Cast add nothing but a distinct type. Neither derives from the other, so a
// dynamic_cast from one to the other gives null.
class Throw : public Interaction {
public:
    using Interaction::Interaction;
};
class Cast : public Interaction {
public:
    using Interaction::Interaction;
};

// A handler whose running interactions and lists the test sets.
class ScriptedHandler : public EmptyIndirectInteractionHandler {
public:
    // Overrides just the four queries the look-ups read; everything else keeps the null handler's
    // behaviour.
    IIndirectInteraction* CurrentlyActiveReachInteraction() const override { return activeReach; }
    IIndirectInteraction* CurrentlyActiveCustomInteraction() const override { return activeCustom; }
    const std::vector<AvailableReachInteraction>& AvailableReachInteractions() const override { return reach; }
    const std::vector<CustomInteractionTarget>& AllValidCustomInteractions() const override { return valid; }

    // Raw pointers that own nothing: the interactions are locals of the test and must live as long
    // as the handler is queried.
    IIndirectInteraction* activeReach = nullptr;
    IIndirectInteraction* activeCustom = nullptr;
    std::vector<AvailableReachInteraction> reach;
    std::vector<CustomInteractionTarget> valid;
};

TEST(EmptyIndirectInteractionHandler, OffersNothingRaisesNothingAndOnlyStoresIsEnabled) {
    EmptyIndirectInteractionHandler handler;
    Interaction interaction;
    // One counter serves all the delegates below, so an event of any kind would make the final
    // check fail.
    int raised = 0;
    const auto onInteraction = IIndirectInteractionHandler::InteractionEventHandler::FromLambda(
        &raised, [&raised](IIndirectInteraction&) { ++raised; });
    const auto onStart = IIndirectInteractionHandler::InteractionStartEventHandler::FromLambda(
        &raised, [&raised](IIndirectInteraction&, Entity, InteractionInputType) { ++raised; });
    const auto onStop = IIndirectInteractionHandler::InteractionStopEventHandler::FromLambda(
        &raised, [&raised](IIndirectInteraction&, Entity, InteractionInputType, InteractionStopReason) { ++raised; });
    handler.SubscribeInteractionEnabledEvent(onInteraction);
    handler.SubscribeInteractionDisabledEvent(onInteraction);
    handler.SubscribeOnReachInteractionStartEvent(onStart);
    handler.SubscribeOnCustomInteractionStartEvent(onStart);
    handler.SubscribeOnReachInteractionStopEvent(onStop);
    handler.SubscribeOnCustomInteractionStopEvent(onStop);

    // Runs a full cycle of offer, start, stop and withdraw, with a real entity, so that a handler
    // that did act would move one of the counters.
    handler.EnableInteraction(interaction, 5);
    handler.ForceStartInteraction(interaction, InteractionInputStartType::InputAction, Entity(7));
    handler.ForceStopInteraction(interaction, true);
    handler.DisableInteraction(interaction);

    EXPECT_EQ(raised, 0);
    EXPECT_EQ(interaction.starts, 0);
    EXPECT_EQ(interaction.stops, 0);
    EXPECT_TRUE(handler.AvailableReachInteractions().empty());
    EXPECT_TRUE(handler.AvailableCustomInteractions().empty());
    EXPECT_TRUE(handler.AllValidCustomInteractions().empty());
    EXPECT_EQ(handler.CurrentlyActiveReachInteraction(), nullptr);
    EXPECT_EQ(handler.CurrentlyActiveCustomInteraction(), nullptr);
    EXPECT_TRUE(handler.Entity().IsNull());
    EXPECT_TRUE(handler.HoveredReachEntity().IsNull());
    EXPECT_EQ(handler.ReachInteractionInputType(), InteractionInputType::Press);
    EXPECT_EQ(handler.CustomInteractionInputType(), InteractionInputType::Press);

    // Starts non-null to prove that a failed look-up clears the pointer instead of leaving the old
    // value.
    Interaction* found = &interaction;
    EXPECT_FALSE(Ext::TryGetCustomInteraction(handler, found));
    EXPECT_EQ(found, nullptr);
    // Set again because the custom look-up has just cleared it.
    found = &interaction;
    EXPECT_FALSE(Ext::TryGetReachInteraction(handler, found));
    EXPECT_EQ(found, nullptr);

    // Checked last, so the default of true is also shown to survive the calls above.
    EXPECT_TRUE(handler.IsEnabled());
    handler.SetIsEnabled(false);
    EXPECT_FALSE(handler.IsEnabled());
}

TEST(IndirectInteractionHandlerExtensions, TheRunningCustomInteractionWinsOverAnEarlierValidOne) {
    ScriptedHandler handler;
    Throw listed, running;
    Cast other;
    // The Cast comes first in the list, so the look-up has to skip an entry of the wrong type to
    // reach the Throw.
    handler.valid = {{&other, Entity(3), "other"}, {&listed, Entity(4), "listed"}};
    handler.activeCustom = &running;

    Throw* found = nullptr;
    ASSERT_TRUE(Ext::TryGetCustomInteraction(handler, found));
    // The running Throw is not in the list at all, so it can come only from the active pointer.
    EXPECT_EQ(found, &running);

    // Without one running (or with one of another type), the first of its type in list order.
    handler.activeCustom = &other;
    // The running Cast fails the cast to Throw, which sends the look-up on to the list instead of
    // ending it.
    ASSERT_TRUE(Ext::TryGetCustomInteraction(handler, found));
    EXPECT_EQ(found, &listed);
    // The running reach interaction is not a custom one.
    handler.activeCustom = nullptr;
    // The active reach interaction is a Throw and the list now holds just a Cast, so a look-up
    // that mixed up the two kinds would wrongly succeed.
    handler.activeReach = &running;
    handler.valid = {{&other, Entity(3), "other"}};
    EXPECT_FALSE(Ext::TryGetCustomInteraction(handler, found));
    EXPECT_EQ(found, nullptr);
}

TEST(IndirectInteractionHandlerExtensions, ReachLookUpUsesTheRunningReachInteractionThenTheAvailableOnes) {
    ScriptedHandler handler;
    Throw first(IndirectInteractionSelectionType::Reach), second(IndirectInteractionSelectionType::Reach);
    Cast cast(IndirectInteractionSelectionType::Reach);
    // Two entries are of type Throw, with priorities 5 and 1. The look-up does not read
    // priorities; the first wins by its place in the list.
    handler.reach = {{{10, &cast}, "cast"}, {{5, &first}, "first"}, {{1, &second}, "second"}};

    Throw* found = nullptr;
    ASSERT_TRUE(Ext::TryGetReachInteraction(handler, found));
    EXPECT_EQ(found, &first);
    // The last entry becomes the running one, so getting it back shows that running outranks list
    // order.
    handler.activeReach = &second;
    ASSERT_TRUE(Ext::TryGetReachInteraction(handler, found));
    EXPECT_EQ(found, &second);
    Cast* castFound = nullptr;
    // The Cast runs as a custom interaction, while the running reach interaction is still a Throw
    // and the list is emptied, so no reach source can supply a Cast.
    handler.activeCustom = &cast;
    handler.reach.clear();
    EXPECT_FALSE(Ext::TryGetReachInteraction(handler, castFound));
}

TEST(IndirectInteractionTypes, StopReasonsAreFlagsAndTheHighlightNamesItsInteractor) {
    const InteractionStopReason both = InteractionStopReason::Forced | InteractionStopReason::Cancelled;
    // Forced is 2 and Cancelled is 4, so together they give 6 with no bit shared.
    EXPECT_EQ(static_cast<int>(both), 6);
    // 6 & 1 is 0, which has no named enumerator, hence the cast.
    EXPECT_EQ(both & InteractionStopReason::UserInput, static_cast<InteractionStopReason>(0));
    EXPECT_EQ(IsReachInteractHighlightedComponent(Entity(9)).Interactor, Entity(9));
    // A default highlight names the null entity, not some valid user.
    EXPECT_TRUE(IsReachInteractHighlightedComponent().Interactor.IsNull());
}

} // namespace

} // namespace IndirectInteractionTests
