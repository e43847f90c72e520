/*
 * Exercises the reservation registry that gives each entity a set of feature bits: which bits a
 * request takes, who is refused or cancelled on overlap, the order in which listeners hear it, and
 * how bad input is treated. The fixture registers a small family of types and makes an empty
 * entity before each test. Tests reserve through Reserve, while Listen turns change notices into
 * short strings, so an expected sequence can be compared as one ordered list. The registry is
 * static, so it has to be filled before a test and emptied after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "game/concepts/FeatureReservations.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/EntityExceptions.h"

using Verrin::Entities::Entity;
using namespace WildWeave;

namespace {

// Four registered types, bits 0..3: Speech, and Voice and Face (which name Speech as a parent), and
// Lips (which names Voice only).
class FeatureReservationsTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The position in this list becomes the type's bit. The vector may grow while it is
        // filled, but that moves only the owning pointers, so the raw pointers used as parents and
        // registry entries stay valid.
        for (const char* name : {"Speech", "Voice", "Face", "Lips"}) types.push_back(std::make_unique<FeatureType>(name));
        Voice()->_parentFeatures = {Speech()};
        Face()->_parentFeatures = {Speech()};
        Lips()->_parentFeatures = {Voice()};
        FeatureReservations::Initialize({Speech(), Voice(), Face(), Lips()});
        entity = Entity::CreateEmpty();
    }
    void TearDown() override {
        // Empties the registry while `types` is still alive. The fixture's members are destroyed
        // after TearDown, and a registry still filled would then hold pointers to freed types.
        FeatureReservations::Initialize({});
        Engine::Resources::Reset();
        EngineFixture::TearDown();
    }
    FeatureType* Speech() { return types[0].get(); }
    FeatureType* Voice() { return types[1].get(); }
    FeatureType* Face() { return types[2].get(); }
    FeatureType* Lips() { return types[3].get(); }

    // Records "<type>+" or "<type>-" for each notice on `entity`.
    void Listen(FeatureType* type) {
        FeatureReservations::SubscribeToFeatureReservationChangedEvent(entity, type, Handler());
    }
    // The `this` argument identifies the handler: one built by a later call matches one subscribed
    // earlier, which is how the overlap test unsubscribes from Voice without having kept the first
    // object.
    FeatureReservationChangedEventHandler Handler() {
        return FeatureReservationChangedEventHandler::FromLambda(
            this, [this](Entity, FeatureType* type, bool reserved, FeatureReservation* reservation) {
                notices.push_back(type->name() + (reserved ? "+" : "-"));
                EXPECT_EQ(reserved, reservation != nullptr);
                // Asked from inside the callback, so the registry must change its state before it
                // tells anyone. When a holder is cancelled in favour of a new one, the "-" notice
                // must still find the bit free, so the new holder's bits may be set only after
                // that.
                EXPECT_EQ(reserved, FeatureReservations::IsFeatureReserved(entity, type)) << "the new state is seen";
            });
    }
    // A refusal marks the test as failed but does not stop it; the caller then receives whatever
    // TryReserve left in `made`.
    std::shared_ptr<FeatureReservation> Reserve(FeatureReservationRequest request) {
        std::shared_ptr<FeatureReservation> made;
        EXPECT_TRUE(FeatureReservations::TryReserve(entity, request, made));
        return made;
    }

    std::vector<std::unique_ptr<FeatureType>> types;
    Entity entity;
    std::vector<std::string> notices;
};

} // namespace

TEST_F(FeatureReservationsTest, AParentReservesItsDirectSubFeaturesOnly) {
    for (FeatureType* type : {Speech(), Voice(), Face(), Lips()}) Listen(type);
    // Speech is bit 0 and brings in bits 1 and 2, whose types name it as a parent, so the mask is
    // binary 0111. Lips, bit 3, is two steps away and stays free.
    auto speech = Reserve(FeatureReservationRequest{}.With(Speech()));
    EXPECT_EQ(notices, (std::vector<std::string>{"Speech+", "Voice+", "Face+"})) << "Lips names only Voice";
    EXPECT_FALSE(FeatureReservations::IsFeatureReserved(entity, Lips()));
    EXPECT_TRUE(FeatureReservations::IsSubFeature(Voice(), Speech()));
    EXPECT_FALSE(FeatureReservations::IsSubFeature(Lips(), Speech())) << "not transitive";
    EXPECT_TRUE(FeatureReservations::IsSubFeature(Lips(), Lips()));
    notices.clear();
    speech->Dispose();
    speech->Dispose();
    EXPECT_EQ(notices, (std::vector<std::string>{"Speech-", "Voice-", "Face-"})) << "a second dispose tells nobody";
    EXPECT_FALSE(speech->IsActive());
    EXPECT_FALSE(FeatureReservations::IsFeatureReserved(entity, Speech()));
}

TEST_F(FeatureReservationsTest, AnOverlapThatMayNotBeCancelledRefusesAndChangesNothing) {
    auto held = Reserve(FeatureReservationRequest{}.With(Voice()));
    Listen(Voice());
    Listen(Face());
    // Starts out non-null, so that the null check below proves a refusal clears the out parameter.
    std::shared_ptr<FeatureReservation> refused = held;
    // Cancellable describes the reservation being asked for and gives it no power over the present
    // holder, which was made without it. Face is free, but the request is granted whole or not at
    // all, so Face is not taken either.
    EXPECT_FALSE(FeatureReservations::TryReserve(entity, FeatureReservationRequest{}.With(Face()).With(Voice()).Cancellable(true),
                                                 refused));
    EXPECT_EQ(refused, nullptr);
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(held->IsActive());
    // Availability depends on who asks: a feature counts as available to its own holder, while
    // null stands for a caller that holds nothing.
    EXPECT_TRUE(FeatureReservations::IsFeatureAvailableTo(held.get(), entity, Voice()));
    EXPECT_FALSE(FeatureReservations::IsFeatureAvailableTo(nullptr, entity, Voice()));
    EXPECT_TRUE(FeatureReservations::IsFeatureAvailableTo(nullptr, entity, Face())) << "free";
}

TEST_F(FeatureReservationsTest, OverlappingCancellableHoldersAreReleasedWholeThenTheNewOneIsTold) {
    for (FeatureType* type : {Speech(), Voice(), Face(), Lips()}) Listen(type);
    auto lipsAndFace = Reserve(FeatureReservationRequest{}.With(Lips()).With(Face()).Cancellable(true));
    // Voice alone would also bring in Lips, which names it as a parent, and so collide with the
    // first holder. Except leaves just bit 1, and the two reservations can coexist.
    auto voice = Reserve(FeatureReservationRequest{}.With(Voice()).Except(Lips()).Cancellable(true));
    std::vector<std::string> cancelled;
    const auto lipsSub = lipsAndFace->CancelledEvent().Subscribe(
        Engine::Action::FromLambda(&cancelled, [&cancelled] { cancelled.push_back("lips and face"); }));
    const auto voiceSub =
        voice->CancelledEvent().Subscribe(Engine::Action::FromLambda(&notices, [&cancelled] { cancelled.push_back("voice"); }));
    notices.clear();

    // Asks for bits 1 and 3. Bit 3 hits the first holder, which loses bits 2 and 3 (Face-, Lips-);
    // bit 1 hits the second (Voice-). Then the new holder is told as Voice+ and Lips+.
    auto both = Reserve(FeatureReservationRequest{}.With(Lips()).With(Voice()));
    EXPECT_EQ(notices, (std::vector<std::string>{"Face-", "Lips-", "Voice-", "Voice+", "Lips+"}))
        << "the older holders in order, each for all its bits, then the new one lowest bit first";
    EXPECT_EQ(cancelled, (std::vector<std::string>{"lips and face", "voice"}));
    EXPECT_FALSE(lipsAndFace->IsActive());
    EXPECT_FALSE(FeatureReservations::IsFeatureReserved(entity, Face())) << "the bit not asked for goes too";
    notices.clear();
    lipsAndFace->Dispose();
    EXPECT_TRUE(notices.empty()) << "disposing a cancelled reservation does nothing";

    FeatureReservations::UnsubscribeFromFeatureReservationChangedEvent(entity, Voice(), Handler());
    both->Dispose();
    EXPECT_EQ(notices, (std::vector<std::string>{"Lips-"})) << "unsubscribed from Voice";
}

TEST_F(FeatureReservationsTest, AThrowingHandlerIsLoggedAndTheNextBitIsStillTold) {
    // Speech is the lowest bit and is told first, so the exception is thrown before Voice's turn.
    // Reserving Speech takes Voice as well, which gives a second notice to look for.
    FeatureReservations::SubscribeToFeatureReservationChangedEvent(
        entity, Speech(),
        FeatureReservationChangedEventHandler::FromLambda(
            &notices, [](Entity, FeatureType*, bool, FeatureReservation*) { throw std::runtime_error("boom"); }));
    Listen(Voice());
    Engine::LogCapture log;
    auto made = Reserve(FeatureReservationRequest{}.With(Speech()));
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "boom"));
    EXPECT_EQ(notices, (std::vector<std::string>{"Voice+"}));
}

TEST_F(FeatureReservationsTest, ProgrammingErrorsThrowAndUnknownTypesAreLogged) {
    std::shared_ptr<FeatureReservation> made;
    EXPECT_THROW(FeatureReservations::TryReserve(Entity::Null, FeatureReservationRequest{}.With(Speech()), made),
                 Verrin::Entities::NullEntityException);
    EXPECT_THROW(FeatureReservations::TryReserve(entity, FeatureReservationRequest{}, made), Engine::ArgumentException);
    EXPECT_THROW(FeatureReservations::IsFeatureReserved(entity, nullptr), Engine::ArgumentNullException);
    FeatureType stranger("Stranger");
    // For a type that was never registered, the two state queries answer as if it were free,
    // whereas subscribing or asking about its parent throws.
    EXPECT_FALSE(FeatureReservations::IsFeatureReserved(entity, &stranger));
    EXPECT_TRUE(FeatureReservations::IsFeatureAvailableTo(nullptr, entity, &stranger));
    EXPECT_THROW(Listen(&stranger), Engine::ArgumentException);
    EXPECT_THROW(FeatureReservations::IsSubFeature(&stranger, Speech()), Engine::ArgumentException);

    // Capture starts only here, so the two errors counted below come from the mask calls: one from
    // With, which leaves the mask unchanged, and one from Contains.
    Engine::LogCapture log;
    FeatureMask mask = FeatureMask(1).With(&stranger);
    EXPECT_EQ(mask, FeatureMask(1));
    EXPECT_FALSE(mask.Contains(&stranger));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Unknown FeatureType 'Stranger'. Make sure it's in 'Resources/FeatureTypes'."));
}

TEST_F(FeatureReservationsTest, TheResourcesFolderGivesAtMost64TypesInLoaderOrder) {
    std::vector<FeatureType*> loaded;
    // One type more than the limit: indices 0 to 63 fit, and the type at 64 is dropped with a
    // single error.
    for (int i = 0; i < 65; ++i) {
        auto* type = new FeatureType("Feature " + std::to_string(i));
        loaded.push_back(type);
        Engine::Resources::Add(FeatureReservations::FolderName, type);
    }
    Engine::LogCapture log;
    FeatureReservations::Initialize();
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "More than 64 FeatureTypes. This is not supported."));
    int32_t index = -1;
    EXPECT_TRUE(FeatureReservations::TryGetFeatureIndex(loaded[63], index));
    EXPECT_EQ(index, 63);
    EXPECT_FALSE(FeatureReservations::TryGetFeatureIndex(loaded[64], index));
    EXPECT_FALSE(FeatureReservations::TryGetFeatureIndex(Speech(), index)) << "the registry was rebuilt";
    std::shared_ptr<FeatureReservation> last;
    // Reserves the highest bit, which would be lost if the mask were narrower than 64 bits or
    // built by shifting a 32-bit integer.
    EXPECT_TRUE(FeatureTypeExtensions::TryReserve(loaded[63], entity, last));
    EXPECT_TRUE(FeatureTypeExtensions::IsReserved(loaded[63], entity));
}
