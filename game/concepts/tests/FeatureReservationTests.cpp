/*
 * Tests the reservation of features, such as speech or eyes, on an entity. Feature assets are
 * indexed by Initialize, a request turns them into a mask that also covers direct sub-features,
 * and TryReserve either hands out a reservation or fails. A new request cancels overlapping
 * holders that allow it and is refused by one that does not. Listeners subscribe per entity and
 * feature and hear each switch on or off. The assets must be in the resources before Initialize
 * runs, because features added later have no index.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/concepts/features/FeatureReservationMagicImmunity.h"
#include "game/concepts/features/FeatureReservations.h"
#include "packages/entities/Entities.h"
#include "packages/entities/components/ImmuneToMagicComponentExtensions.h"
#include "packages/entities/core/EntityExceptions.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace FeatureReservationTests {

using Verrin::Entities::Entity;
using namespace WildWeave;

namespace {

// Sets up a small family of features: voice is below speech, lips is below voice, and eyes stands
// alone. Most expectations follow from the fact that only one level counts.
class ReservationTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The resources are shared between tests, so they are emptied first and the feature
        // indexes start from a known state.
        Engine::Resources::Reset();
        speech = Feature("Speech");
        voice = Feature("Voice", {speech});
        lips = Feature("Lips", {voice}); // a grandchild of speech only
        eyes = Feature("Eyes");
        // Has to come last, since this is where the registry picks up and indexes the features
        // created above.
        FeatureReservations::Initialize();
    }
    // The feature assets go with the resources, before the engine's tables.
    void TearDown() override {
        Engine::Resources::Reset();
        EngineFixture::TearDown();
    }
    // A feature asset outside the registry's folder.
    static FeatureType* Stranger() {
        auto* type = new FeatureType("Stranger");
        Engine::Resources::Add("Elsewhere", type);
        return type;
    }
    // The parents are given as pointers, so they must be created before their children. The
    // resources take over the new asset, which is why nothing here deletes it.
    FeatureType* Feature(const char* name, std::vector<FeatureType*> parents = {}) {
        auto* type = new FeatureType(name);
        for (FeatureType* p : parents) type->_parentFeatures.emplace_back(p);
        Engine::Resources::Add("FeatureTypes", type);
        return type;
    }
    static FeatureReservationRequest Request(std::initializer_list<const FeatureType*> types, bool cancellable) {
        FeatureReservationRequest request;
        for (const FeatureType* t : types) request.With(t);
        return request.Cancellable(cancellable);
    }
    // Records every notification of (entity, feature) as "<feature> on|off".
    void Listen(Entity e, const FeatureType* type) {
        FeatureReservations::SubscribeToFeatureReservationChangedEvent(e, type, Recorder());
    }
    // Each call builds a new delegate for the same owner, and it must match an earlier one when
    // unsubscribing.
    FeatureReservationChangedEventHandler Recorder() {
        return FeatureReservationChangedEventHandler::FromLambda(
            this, [this](Entity, const FeatureType* t, bool reserved, FeatureReservation* r) {
                heard.push_back(t->name() + (reserved ? " on" : " off"));
                // Only a switch to reserved has to bring its reservation along. For a release the
                // pointer is not checked.
                if (reserved) {
                    EXPECT_NE(r, nullptr);
                }
            });
    }

    FeatureType *speech = nullptr, *voice = nullptr, *lips = nullptr, *eyes = nullptr;
    std::vector<std::string> heard;
};

} // namespace

TEST_F(ReservationTest, MasksCoverDirectSubFeaturesOnly) {
    FeatureMask mask;
    // Sets speech and its direct child voice, but not the grandchild lips.
    mask.With(speech);
    EXPECT_TRUE(mask.Contains(speech));
    EXPECT_TRUE(mask.Contains(voice));
    EXPECT_FALSE(mask.Contains(lips)) << "not transitive";
    // Takes a sub-feature out again although its parent stays in the mask, so the order of With
    // and Except matters.
    mask.Except(voice);
    EXPECT_FALSE(mask.Contains(voice));
    EXPECT_TRUE(FeatureReservations::IsSubFeature(voice, speech));
    EXPECT_FALSE(FeatureReservations::IsSubFeature(lips, speech));
    EXPECT_TRUE(FeatureReservations::IsSubFeature(eyes, eyes));

    Engine::LogCapture log;
    FeatureType& stranger = *Stranger();
    const FeatureMask before = mask;
    // An unknown feature is logged as an error and leaves the mask as it was, while IsSubFeature
    // below throws for the same asset.
    EXPECT_EQ(mask.With(&stranger), before);
    EXPECT_FALSE(mask.Contains(&stranger));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Unknown FeatureType 'Stranger'. Make sure it's in 'Resources/FeatureTypes'."));
    EXPECT_THROW(FeatureReservations::IsSubFeature(&stranger, speech), Engine::ArgumentException);
    EXPECT_THROW(FeatureReservations::IsSubFeature(nullptr, speech), Engine::ArgumentNullException);

    std::vector<int32_t> bits;
    // Bits 0, 5 and 7 are set (1 + 32 + 128), and the enumerator gives their positions in rising
    // order.
    FeatureMask set(0b1010'0001);
    for (auto e = set.GetEnumerator(); e.MoveNext();) bits.push_back(e.Current);
    EXPECT_EQ(bits, (std::vector<int32_t>{0, 5, 7}));
}

TEST_F(ReservationTest, ANonCancellableHolderMakesOverlappingRequestsFail) {
    const Entity skull = Entity::CreateEmpty();
    Listen(skull, voice);
    std::shared_ptr<FeatureReservation> held, refused;
    // Reserves speech and with it voice, which is why the request for voice below overlaps.
    ASSERT_TRUE(FeatureTypeExtensions::TryReserve(speech, skull, held));
    // Drops the "Voice on" of this first reservation, so that the list shows only what the refused
    // request causes.
    heard.clear();
    EXPECT_FALSE(FeatureReservations::TryReserve(skull, Request({voice}, true), refused));
    EXPECT_EQ(refused, nullptr);
    // A refused request must not release or announce anything, even for a moment.
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(held->IsActive());
    EXPECT_TRUE(FeatureReservations::IsFeatureReserved(skull, voice));
    EXPECT_FALSE(FeatureReservations::IsFeatureAvailableTo(nullptr, skull, voice));
    // The holder's own reservation does not stand in its way, while passing null asks on behalf of
    // nobody.
    EXPECT_TRUE(FeatureReservations::IsFeatureAvailableTo(held.get(), skull, voice));
    EXPECT_TRUE(FeatureReservations::IsFeatureAvailableTo(nullptr, skull, eyes));
}

TEST_F(ReservationTest, OverlappingCancellableHoldersAreCancelledWhole) {
    const Entity skull = Entity::CreateEmpty();
    for (const FeatureType* t : {speech, voice, lips, eyes}) Listen(skull, t);
    std::shared_ptr<FeatureReservation> first, second, third;
    ASSERT_TRUE(FeatureReservations::TryReserve(skull, Request({voice}, true), first)); // voice, lips
    ASSERT_TRUE(FeatureReservations::TryReserve(skull, Request({eyes}, true), second));
    int cancelled = 0;
    std::vector<std::string> atCancel;
    // Copies the notifications heard so far, to show what had already happened when the cancel
    // event was raised.
    first->AddCancelledEvent(Engine::Delegate<void()>::FromLambda(this, [&] {
        ++cancelled;
        atCancel = heard;
    }));
    second->AddCancelledEvent(Engine::Delegate<void()>::FromLambda(&cancelled, [&] { ++cancelled; }));
    heard.clear();
    // Overlaps the first holder only in lips and the second in eyes. Both are cancellable, so both
    // go, and the new reservation itself cannot be cancelled.
    ASSERT_TRUE(FeatureReservations::TryReserve(skull, Request({lips, eyes}, false), third));
    EXPECT_EQ(cancelled, 2);
    EXPECT_EQ(atCancel, (std::vector<std::string>{"Voice off", "Lips off"})) << "released before its CancelledEvent";
    // The old holders are released one after the other before the new features are switched on, so
    // a listener never hears "on" twice without an "off" between.
    EXPECT_EQ(heard, (std::vector<std::string>{"Voice off", "Lips off", "Eyes off", "Lips on", "Eyes on"}));
    EXPECT_FALSE(first->IsActive());
    EXPECT_FALSE(FeatureReservations::IsFeatureReserved(skull, voice)) << "the whole older reservation went";

    heard.clear();
    // Already cancelled, so this must not release lips, which the third reservation holds by now.
    first->Dispose();
    third->Dispose();
    third->Dispose();
    EXPECT_EQ(heard, (std::vector<std::string>{"Lips off", "Eyes off"})) << "a second dispose and one after cancelling do nothing";
    EXPECT_EQ(cancelled, 2) << "a plain dispose raises no CancelledEvent";
}

TEST_F(ReservationTest, BadArgumentsFailClearly) {
    const Entity skull = Entity::CreateEmpty();
    std::shared_ptr<FeatureReservation> r;
    EXPECT_THROW(FeatureReservations::TryReserve(Entity::Null, Request({speech}, false), r), Verrin::Entities::NullEntityException);
    try {
        // Caught by hand and not with EXPECT_THROW, because the message and the parameter name are
        // checked too.
        FeatureReservations::TryReserve(skull, FeatureReservationRequest{}, r);
        ADD_FAILURE();
    } catch (const Engine::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Request is empty.");
        EXPECT_EQ(e.ParamName(), "request");
    }
    EXPECT_THROW(FeatureReservations::IsFeatureReserved(skull, nullptr), Engine::ArgumentNullException);
    FeatureType& stranger = *Stranger();
    EXPECT_THROW(FeatureReservations::SubscribeToFeatureReservationChangedEvent(skull, &stranger, Recorder()),
                 Engine::ArgumentException);
    // Asking about an unknown feature is answered with false, although subscribing to it throws.
    EXPECT_FALSE(FeatureReservations::IsFeatureReserved(skull, &stranger));
    // The last call decides, so a request made cancellable can be turned back.
    EXPECT_FALSE(FeatureReservationRequest{}.Cancellable(true).Cancellable(false).CanBeCancelled);

    SerializedFeatureReservationRequest serialized;
    serialized.CanBeCancelled = true;
    // Without any reserved features the conversion gives an empty request and does not carry the
    // cancellable flag over either.
    EXPECT_EQ(static_cast<FeatureReservationRequest>(serialized).FeatureMask, FeatureMask::Empty);
    EXPECT_FALSE(static_cast<FeatureReservationRequest>(serialized).CanBeCancelled);
    // Speech brings voice in, and the excepted features take it out again, so the exceptions have
    // to be applied last.
    serialized.ReservedFeatures = std::vector<Engine::Handle<FeatureType>>{speech};
    serialized.ExceptedFeatures = std::vector<Engine::Handle<FeatureType>>{voice};
    const FeatureReservationRequest converted = serialized;
    EXPECT_TRUE(converted.FeatureMask.Contains(speech));
    EXPECT_FALSE(converted.FeatureMask.Contains(voice));
    EXPECT_TRUE(converted.CanBeCancelled);
}

TEST_F(ReservationTest, SubscriptionsAreCountedPerPairAndAFailingHandlerIsLogged) {
    const Entity skull = Entity::CreateEmpty();
    Listen(skull, speech);
    // Uses another owner than the recorder, so both can be subscribed to the same entity and
    // feature and be removed separately.
    const auto failing = FeatureReservationChangedEventHandler::FromLambda(
        &heard, [](Entity, const FeatureType*, bool, FeatureReservation*) { throw Engine::InvalidOperationException("boom"); });
    FeatureReservations::SubscribeToFeatureReservationChangedEvent(skull, speech, failing);
    Listen(skull, voice);
    Engine::LogCapture log;
    std::shared_ptr<FeatureReservation> r;
    ASSERT_TRUE(FeatureTypeExtensions::TryReserve(speech, skull, r));
    // The exception from the speech handler is logged and swallowed, and the voice listener still
    // gets its turn.
    EXPECT_EQ(heard, (std::vector<std::string>{"Speech on", "Voice on"}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "boom"));
    FeatureReservations::UnsubscribeFromFeatureReservationChangedEvent(skull, speech, failing);
    FeatureReservations::UnsubscribeFromFeatureReservationChangedEvent(skull, speech, Recorder());
    // Both speech handlers are gone, so the voice subscription is the one that remains.
    EXPECT_EQ(FeatureReservations::SubscriptionCount(), 1);
}

TEST_F(ReservationTest, ADestroyedEntitysReservationsEndAndItsSubscriptionsGo) {
    const Entity skull = Entity::CreateEmpty();
    Listen(skull, speech);
    std::shared_ptr<FeatureReservation> r;
    ASSERT_TRUE(FeatureTypeExtensions::TryReserve(speech, skull, r));
    heard.clear();
    // Ends the reservation and drops the subscriptions without a notification, since the entity it
    // would name no longer exists.
    skull.Destroy();
    EXPECT_FALSE(r->IsActive());
    EXPECT_EQ(FeatureReservations::SubscriptionCount(), 0);
    // The reservation object outlives its entity through the shared pointer, so a late dispose
    // must do nothing.
    r->Dispose();
    EXPECT_TRUE(heard.empty()) << "nobody is told about a gone entity";
}

TEST_F(ReservationTest, The65thFeatureIsIgnoredWithOneError) {
    // Removes the fixture's own features, so that the ones created below take the indexes from 0
    // on. The fixture's pointers must not be used after this.
    Engine::Resources::Reset();
    std::vector<FeatureType*> types;
    for (int i = 0; i < 66; ++i) types.push_back(Feature(("F" + std::to_string(i)).c_str()));
    Engine::LogCapture log;
    FeatureReservations::Initialize();
    // Two features are over the limit, yet the error is logged once and not for each of them.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "More than 64 FeatureTypes. This is not supported."));
    int32_t index = -1;
    // Index 63 is the last one that fits, and types[64] gets none.
    EXPECT_TRUE(FeatureReservations::TryGetFeatureIndex(types[63], index));
    EXPECT_EQ(index, 63);
    EXPECT_FALSE(FeatureReservations::TryGetFeatureIndex(types[64], index));
    const Entity e = Entity::CreateEmpty();
    std::shared_ptr<FeatureReservation> r;
    // Uses the highest bit of the mask, which would be lost if the mask were built in fewer than
    // 64 bits.
    EXPECT_TRUE(FeatureTypeExtensions::TryReserve(types[63], e, r));
    EXPECT_TRUE(FeatureReservations::IsFeatureReserved(e, types[63]));
}

TEST_F(ReservationTest, MagicImmunityWhileAFeatureIsReserved) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Skull");
    // Inactive until the immunity list is filled, because the component subscribes to those
    // features when it is enabled.
    object->SetActive(false);
    object->AddComponent<Verrin::Entities::EntityBehavior>();
    auto* immunity = object->AddComponent<FeatureReservationMagicImmunity>();
    using Verrin::Entities::Components::MagicImmunities;
    immunity->_featureTypeImmunities = {{speech, MagicImmunities::Transmutation}, {eyes, MagicImmunities::Locomotion}};
    object->SetActive(true);
    Entity skull;
    Verrin::Entities::TryGetEntity(*object, skull);
    using Verrin::Entities::Components::ImmuneToMagicComponentExtensions;

    std::shared_ptr<FeatureReservation> a, b;
    ASSERT_TRUE(FeatureTypeExtensions::TryReserve(speech, skull, a));
    // Each feature grants only the immunity paired with it, so reserving speech must not bring the
    // one for eyes.
    EXPECT_TRUE(ImmuneToMagicComponentExtensions::IsImmuneToMagicAny(skull, MagicImmunities::Transmutation));
    EXPECT_FALSE(ImmuneToMagicComponentExtensions::IsImmuneToMagicAny(skull, MagicImmunities::Locomotion));
    ASSERT_TRUE(FeatureTypeExtensions::TryReserve(eyes, skull, b));
    EXPECT_TRUE(ImmuneToMagicComponentExtensions::IsImmuneToMagicAny(skull, MagicImmunities::Locomotion));
    a->Dispose();
    b->Dispose();
    // Asks for any immunity at all, so one left behind by either feature would show.
    EXPECT_FALSE(ImmuneToMagicComponentExtensions::IsImmuneToMagicAny(skull, MagicImmunities::Everything));
    // Deactivating the object must take back both subscriptions the component made, which the
    // count of 0 confirms.
    object->SetActive(false);
    EXPECT_EQ(FeatureReservations::SubscriptionCount(), 0);
}

} // namespace FeatureReservationTests
