/*
 * Exercises the attribute registry through a minimal interactable and an attribute whose priority
 * number identifies it in the results, then the fallback scoring, cycle check and scale rule of
 * the grab offset assets. Registry results are often compared as lists of priorities, so order and
 * duplicates count as well as membership. The asset tests share a fixture that resets the engine
 * application first; the registry tests run without it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/Application.h"
#include "packages/interaction/contracts/AttributeKinds.h"
#include "packages/interaction/contracts/AttributesHandler.h"
#include "packages/interaction/contracts/GrabOffsetSO.h"
#include "packages/interaction/contracts/GrabOffsetType.h"

namespace InteractionContractsTests {

using namespace Verrin::Interaction;
using Attributes::AttributesHandler;

namespace {

// An attribute of two kinds at once, to show that look-ups go by the kind it was added under. An engine
// object, as the handler keeps checked references.
class TestAttribute final : public Engine::Object, public Attributes::IGrabPriorityAttribute, public Attributes::IStickyAttribute {
public:
    explicit TestAttribute(int priority, bool enabled = true) : _priority(priority), _enabled(enabled) {}
    bool IsEnabled() const override { return _enabled; }
    void SetIsEnabled(bool value) override { _enabled = value; }
    // No event is ever raised from here, so a look-up that notices a change of state must have
    // asked IsEnabled itself.
    void SubscribeIsEnabledChangedEvent(const Attributes::IsEnabledChangedHandler&) override {}
    void UnsubscribeIsEnabledChangedEvent(const Attributes::IsEnabledChangedHandler&) override {}
    Interactables::IGrabbable* Interactable() const override { return nullptr; }
    int Priority() const override { return _priority; }

private:
    int _priority;
    bool _enabled;
};

class TestInteractable final : public Engine::Object, public Interactables::IInteractable<> {
public:
    bool IsEnabled() const override { return true; }
    void SetIsEnabled(bool) override {}
    Attributes::AttributesHandler& AttributesHandler() override { return _handler; }

private:
    // Built from the interactable while that is still under construction; its base classes are
    // already complete at this point.
    Attributes::AttributesHandler _handler{*this};
};

// Walks the sequence at the moment of the call and keeps its order, so a stored view can be read
// again after an attribute has changed.
std::vector<int> Priorities(const Attributes::AttributeSequence<Attributes::IGrabPriorityAttribute>& sequence) {
    std::vector<int> out;
    for (Attributes::IGrabPriorityAttribute* attribute : sequence) out.push_back(attribute->Priority());
    return out;
}

// Gives each test a reset application and a log that does not echo to stderr. The types belong to
// the test through unique_ptr: fallback lists hold handles, which do not keep a type alive, so the
// pointers must outlive the scoring.
class GrabOffsetTypeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
    }
    std::unique_ptr<GrabOffset::GrabOffsetType> Make(const char* name) {
        return std::make_unique<GrabOffset::GrabOffsetType>(name);
    }
};

} // namespace

// The attribute also implements IStickyAttribute and the general IAttribute<>, yet only the kind
// named in AddAttribute finds it. A kind that was never added yields a null sequence and a count
// of 0.
TEST(AttributesHandler, FindsAttributesOnlyUnderTheKindTheyWereAddedWith) {
    TestInteractable interactable;
    AttributesHandler& handler = interactable.AttributesHandler();
    TestAttribute first(1);
    handler.AddAttribute<Attributes::IGrabPriorityAttribute>(first);
    EXPECT_EQ(handler.GetAttribute<Attributes::IGrabPriorityAttribute>(), &first);
    EXPECT_EQ(handler.GetAttribute<Attributes::IStickyAttribute>(), nullptr);
    EXPECT_EQ(handler.GetAttribute<Attributes::IAttribute<>>(), nullptr);
    EXPECT_TRUE(handler.GetAttributes<Attributes::IStickyAttribute>().IsNull());
    EXPECT_EQ(handler.GetAttributeCount<Attributes::IStickyAttribute>(), 0);
}

TEST(AttributesHandler, LookUpsSkipDisabledAttributesUnlessAsked) {
    TestInteractable interactable;
    AttributesHandler& handler = interactable.AttributesHandler();
    // The disabled attribute is added first, so a look-up that forgot to test IsEnabled would
    // return it instead of the second.
    TestAttribute disabled(1, false), second(2), third(3);
    using Kind = Attributes::IGrabPriorityAttribute;
    handler.AddAttribute<Kind>(disabled);
    handler.AddAttribute<Kind>(second);
    handler.AddAttribute<Kind>(third);
    handler.AddAttribute<Kind>(second); // added twice: listed twice

    EXPECT_EQ(handler.GetAttribute<Kind>(), &second);
    EXPECT_EQ(handler.GetAttribute<Kind>(true), &disabled);
    EXPECT_EQ(Priorities(handler.GetAttributes<Kind>()), (std::vector<int>{2, 3, 2}));
    EXPECT_EQ(handler.GetAttributeCount<Kind>(true), 4);

    // The filtered view tests IsEnabled while it is walked.
    const auto view = handler.GetAttributes<Kind>();
    // The view was taken while the third was enabled; walking it again gives 2, 2 instead of 2, 3,
    // 2.
    third.SetIsEnabled(false);
    EXPECT_EQ(Priorities(view), (std::vector<int>{2, 2}));

    // One call removes one listing, the first: 1, 2, 3, 2 becomes 1, 3, 2. Disabled ones are asked
    // for because 1 and 3 are both disabled by now.
    EXPECT_TRUE(handler.RemoveAttribute<Kind>(second));
    EXPECT_EQ(Priorities(handler.GetAttributes<Kind>(true)), (std::vector<int>{1, 3, 2}));
    // The second was never added under this kind, so there is nothing to remove, although the
    // object implements it.
    EXPECT_FALSE(handler.RemoveAttribute<Attributes::IStickyAttribute>(second));
}

// Separates three cases: a kind never added, a list without an enabled attribute, and a list
// emptied by removal. All three make TryGetAttributes return false, but GetAttributes gives a null
// sequence only for the first.
TEST(AttributesHandler, TryGetAttributesNeedsAnEnabledOne) {
    TestInteractable interactable;
    AttributesHandler& handler = interactable.AttributesHandler();
    using Kind = Attributes::IGrabPriorityAttribute;
    Attributes::AttributeSequence<Kind> sequence;
    EXPECT_FALSE(handler.TryGetAttributes<Kind>(sequence)); // never added
    TestAttribute disabled(1, false);
    handler.AddAttribute<Kind>(disabled);
    EXPECT_FALSE(handler.TryGetAttributes<Kind>(sequence));
    EXPECT_TRUE(sequence.IsNull());
    EXPECT_TRUE(handler.TryGetAttributes<Kind>(sequence, true));
    handler.RemoveAttribute<Kind>(disabled);
    EXPECT_FALSE(handler.TryGetAttributes<Kind>(sequence, true)); // an empty list
    EXPECT_FALSE(handler.GetAttributes<Kind>().IsNull());         // but a list all the same
    // Starts as a valid pointer so that the check for null proves a failed look-up clears the
    // caller's variable.
    Kind* found = &disabled;
    EXPECT_FALSE(handler.TryGetAttribute<Kind>(found));
    EXPECT_EQ(found, nullptr);
}

TEST(AttributesHandler, AnAttributeGoneWithoutBeingRemovedIsSkippedAndAPlainOneNeedsItsSharedPtr) {
    TestInteractable interactable;
    AttributesHandler& handler = interactable.AttributesHandler();
    using Kind = Attributes::IGrabPriorityAttribute;
    // Allocated on the heap because DestroyImmediate ends it, not the end of the scope. It is
    // never removed from the handler, so its entry outlives it.
    auto* destroyed = new TestAttribute(1);
    TestAttribute kept(2);
    handler.AddAttribute<Kind>(*destroyed);
    handler.AddAttribute<Kind>(kept);
    Engine::Object::DestroyImmediate(destroyed);
    EXPECT_EQ(handler.GetAttribute<Kind>(true), &kept);
    EXPECT_EQ(handler.GetAttributeCount<Kind>(true), 1);
    EXPECT_EQ(Priorities(handler.GetAttributes<Kind>(true)), (std::vector<int>{2}));

    // Removing the survivor beside the dead entry must bring the count to 0, and the list must
    // still accept it again afterwards.
    EXPECT_TRUE(handler.RemoveAttribute<Kind>(kept));
    EXPECT_EQ(handler.GetAttributeCount<Kind>(true), 0);
    handler.AddAttribute<Kind>(kept);

    // Not an engine object: refused as a reference, kept weakly through its shared_ptr.
    struct Plain final : Kind {
        bool IsEnabled() const override { return true; }
        void SetIsEnabled(bool) override {}
        void SubscribeIsEnabledChangedEvent(const Attributes::IsEnabledChangedHandler&) override {}
        void UnsubscribeIsEnabledChangedEvent(const Attributes::IsEnabledChangedHandler&) override {}
        Interactables::IGrabbable* Interactable() const override { return nullptr; }
        int Priority() const override { return 9; }
    };
    Plain onStack;
    EXPECT_THROW(handler.AddAttribute<Kind>(onStack), Engine::ArgumentException);
    auto shared = std::make_shared<Plain>();
    handler.AddAttribute<Kind>(shared);
    EXPECT_EQ(Priorities(handler.GetAttributes<Kind>()), (std::vector<int>{2, 9}));
    // This was the last owner, so the attribute dies here and 9 drops out of the next walk.
    shared.reset();
    EXPECT_EQ(Priorities(handler.GetAttributes<Kind>()), (std::vector<int>{2}));
    // An empty shared_ptr is refused with its own exception type, distinct from the one for a
    // plain reference.
    EXPECT_THROW(handler.AddAttribute<Kind>(std::shared_ptr<Plain>()), Engine::ArgumentNullException);
}

// The hand scores 100 for itself, 50 for a type it lists directly and 25 for one listed by its
// fallback. A type nobody lists gives -1, and the link does not work backwards from other to hand.
TEST_F(GrabOffsetTypeTest, MatchScoresHalveThroughEachFallbackDepthFirst) {
    auto hand = Make("hand"), a = Make("a"), b = Make("b"), aFallback = Make("a's fallback"), other = Make("other");
    a->SetFallbackTypes({aFallback.get()});
    hand->SetFallbackTypes({a.get(), b.get()});
    EXPECT_EQ(hand->GetMatchScore(hand.get()), 100.0f);
    EXPECT_EQ(hand->GetMatchScore(a.get()), 50.0f);
    EXPECT_EQ(hand->GetMatchScore(aFallback.get()), 25.0f);
    EXPECT_EQ(hand->GetMatchScore(b.get()), 50.0f);
    EXPECT_EQ(hand->GetMatchScore(other.get()), -1.0f);
    EXPECT_EQ(other->GetMatchScore(hand.get()), -1.0f);

    // b reached through a first scores lower than b listed directly after a.
    a->SetFallbackTypes({aFallback.get(), b.get()});
    // The hand asks a first, and a now leads to b: 100 at b, 50 at a, 25 at the hand. The direct
    // listing worth 50 is never reached.
    EXPECT_EQ(hand->GetMatchScore(b.get()), 25.0f);
}

// Builds the chain a, b, c and then tries to close it from c, and to list a under itself. Both
// calls must throw and leave the lists untouched, so a still scores c at 100 * 0.5 * 0.5 = 25.
TEST_F(GrabOffsetTypeTest, FallbacksThatWouldFormACycleAreRefused) {
    auto a = Make("a"), b = Make("b"), c = Make("c");
    b->SetFallbackTypes({c.get()});
    a->SetFallbackTypes({b.get()});
    EXPECT_THROW(c->SetFallbackTypes({a.get()}), Engine::ArgumentException);
    EXPECT_THROW(a->SetFallbackTypes({a.get()}), Engine::ArgumentException);
    EXPECT_EQ(c->FallbackTypes().size(), 0u);
    EXPECT_EQ(a->GetMatchScore(c.get()), 25.0f); // a kept its list
}

TEST_F(GrabOffsetTypeTest, GrabOffsetAssetsKeepAPositiveScale) {
    GrabOffset::GrabOffsetSO offset("offset");
    offset.SetPosition({0, 0.1f, 0});
    offset.SetScale(2.0f);
    EXPECT_THROW(offset.SetScale(0.0f), Engine::ArgumentOutOfRangeException);
    // The refused 0 leaves the earlier 2 in place.
    EXPECT_EQ(offset.Scale(), 2.0f);
    // Transform() is built from position and rotation alone, so its scale stays 1 although Scale()
    // is 2.
    EXPECT_EQ(offset.Transform().localScale().x, 1.0f);
    EXPECT_EQ(offset.Transform().position().y, 0.1f);
}

} // namespace InteractionContractsTests
