/*
 * Tests two things: references to types that are saved as a name and looked up again on reading,
 * and enum-like objects that can be found by run-time type and id for as long as they live. A
 * reference goes through JSON as a name string, and its type is found later through the type
 * registry. Type registrations are shared by the whole process and nothing here removes them, so
 * it matters which test registers a type and when. Enum values are local objects instead, and each
 * leaves its registry when its scope ends.
 */
#include "packages/common/types/TypeReference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "packages/common/types/EnumClass.h"
#include "packages/common/types/EnumClassValues.h"

namespace TypeReferenceTest {

struct IEvent {
    virtual ~IEvent() = default;
};
struct DoorOpened : IEvent {};
// Registered only partway through the second test, whose earlier look-ups must fail. Registering
// it anywhere before that would break them.
struct LateEvent : IEvent {};
// Must stay without a TypeBuilder call: a test needs a type that has a TypeId but no stored name.
struct NeverRegistered : IEvent {};

// The static local runs its lambda on the first call only, so each test that needs DoorOpened can
// call this, whichever test runs first.
void RegisterTypes() {
    static const bool once = [] {
        Engine::TypeBuilder<DoorOpened>("Verrin.Tests.DoorOpened", "Verrin.Tests").Register();
        return true;
    }();
    (void)once;
}

using Verrin::Common::TypeReference;

TEST(TypeReference, ATypeIsStoredByItsStoredNameAndResolvesFromIt) {
    RegisterTypes();
    TypeReference<IEvent> reference = Engine::TypeId::Of<DoorOpened>();
    // The stored name joins the two builder arguments with a comma and a space, while ToString()
    // gives the first argument alone.
    EXPECT_EQ(reference.SerializedTypeName(), "Verrin.Tests.DoorOpened, Verrin.Tests");
    EXPECT_EQ(reference.Type(), Engine::TypeId::Of<DoorOpened>());
    EXPECT_EQ(reference.ToString(), "Verrin.Tests.DoorOpened");

    const nlohmann::json saved = Engine::Json::Serialize(reference);
    EXPECT_EQ(saved, (nlohmann::json{{"_typeName", "Verrin.Tests.DoorOpened, Verrin.Tests"}}));
    TypeReference<IEvent> loaded;
    Engine::Json::Deserialize(saved, loaded);
    EXPECT_TRUE(loaded._type.IsNull()); // resolved on first read
    const Engine::TypeId converted = loaded;
    EXPECT_EQ(converted, Engine::TypeId::Of<DoorOpened>());
    EXPECT_TRUE(loaded._type.IsNull()); // the conversion read a copy
    // Type() called on the object itself keeps what it finds, so _type is filled from here on.
    EXPECT_EQ(loaded.Type(), Engine::TypeId::Of<DoorOpened>());
    EXPECT_EQ(loaded._type, Engine::TypeId::Of<DoorOpened>());

    // Assigning a null type must clear the stored name as well, or the next read could resolve the
    // old type again.
    reference = Engine::TypeId();
    EXPECT_EQ(reference.SerializedTypeName(), "");
    EXPECT_EQ(reference.ToString(), "Null");
}

TEST(TypeReference, ANameOfNoRegisteredTypeReadsAsNullEveryTimeAndIsKept) {
    RegisterTypes();
    // Four ways to miss: a stored name nobody registered, two C++ names, which are not stored
    // names, and the right stored name of a type that is not registered yet.
    for (const char* name : {"Verrin.Tests.Missing, Verrin.Tests", "TypeReferenceTest::NeverRegistered",
                             "TypeReferenceTest::LateEvent", "Verrin.Tests.LateEvent, Verrin.Tests"}) {
        TypeReference<IEvent> reference;
        Engine::Json::Deserialize(nlohmann::json{{"_typeName", name}}, reference);
        EXPECT_TRUE(reference.Type().IsNull()) << name;
        EXPECT_TRUE(reference.Type().IsNull()) << name;
        EXPECT_EQ(reference.ToString(), "Null");
        // The unresolved name is written back unchanged, so loading and saving does not lose a
        // reference to a type that is unknown at the moment.
        EXPECT_EQ(Engine::Json::Serialize(reference)["_typeName"], name);
    }

    // Looked up again at each read: it resolves once the type is registered.
    TypeReference<IEvent> late;
    Engine::Json::Deserialize(nlohmann::json{{"_typeName", "Verrin.Tests.LateEvent, Verrin.Tests"}}, late);
    ASSERT_TRUE(late.Type().IsNull());
    Engine::TypeBuilder<LateEvent>("Verrin.Tests.LateEvent", "Verrin.Tests").Register();
    EXPECT_EQ(late.Type(), Engine::TypeId::Of<LateEvent>());

    // The name must sit in an object under _typeName; a bare string is an error, not a null
    // reference.
    TypeReference<IEvent> malformed;
    EXPECT_THROW(Engine::Json::Deserialize(nlohmann::json("Verrin.Tests.LateEvent"), malformed), nlohmann::json::exception);
}

TEST(TypeReference, AnUnregisteredTypeReadsBackButCannotBeStored) {
    // The reference is given the type itself, so reading it back needs no name. Only storing does.
    TypeReference<IEvent> reference = Engine::TypeId::Of<NeverRegistered>();
    EXPECT_EQ(reference.Type(), Engine::TypeId::Of<NeverRegistered>());
    EXPECT_EQ(reference.SerializedTypeName(), "");

    Engine::Log::SetEchoToStderr(false);
    // The capture has to exist before Serialize, which reports the missing name as an error and
    // still writes an empty string.
    Engine::LogCapture log;
    EXPECT_EQ(Engine::Json::Serialize(reference)["_typeName"], "");
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "NeverRegistered"));
}

class Element final : public Verrin::Common::EnumClass<Element> {
public:
    Element(int32_t id, std::string name) : EnumClass(id, std::move(name)) {}
};
class Rune final : public Verrin::Common::EnumClass<Rune> {
public:
    Rune(int32_t id, std::string name) : EnumClass(id, std::move(name)) {}
};

using Verrin::Common::EnumClassValues;

TEST(EnumClass, TheFirstValueOfAnIdIsRegisteredAndFoundByIt) {
    Engine::TypeBuilder<Element>("Verrin.Tests.Element", "Verrin.Tests").Register();
    // Construction order decides who owns an id: fire takes 1, so blaze, made later with the same
    // id, is not entered. fireRune also has id 1 but belongs to another type, so the two do not
    // collide.
    const Element fire(1, "Fire");
    const Element water(2, "Water");
    const Element blaze(1, "Blaze");
    const Rune fireRune(1, "FireRune");

    EXPECT_EQ(&Element::FromId(1), &fire);
    EXPECT_EQ(Element::FromId(1).Name(), "Fire");
    EXPECT_FALSE(EnumClassValues::AddValue(blaze));
    const std::vector<const Element*> values = EnumClassValues::GetValues<Element>();
    EXPECT_EQ(values, (std::vector<const Element*>{&fire, &water}));
    EXPECT_EQ(EnumClassValues::GetValues(Engine::TypeId::Of<int>()).size(), 0u);

    // Starts out non-null to show that a failed look-up overwrites the pointer with null.
    const Element* found = &water;
    EXPECT_FALSE(EnumClassValues::TryGetValue<Element>(3, found));
    EXPECT_EQ(found, nullptr);
    const Verrin::Common::IEnumClass* untyped = nullptr;
    EXPECT_TRUE(EnumClassValues::TryGetValue(Engine::TypeId::Of<Rune>(), 1, untyped));
    EXPECT_EQ(untyped, &fireRune);

    try {
        Element::FromId(9);
        ADD_FAILURE() << "no error";
    } catch (const Engine::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "No Element enum found with value of 9");
    }

    // Equal only with the same run-time type and id; ordered and hashed by id; text is the name.
    EXPECT_TRUE(fire.Equals(blaze));
    // Both have id 1, so only the type tells them apart.
    EXPECT_FALSE(fire.Equals(fireRune));
    EXPECT_FALSE(fire.Equals(water));
    EXPECT_LT(fire, water);
    EXPECT_EQ(water.CompareTo(fire), 1);
    EXPECT_EQ(water.GetHashCode(), 2);
    EXPECT_EQ(water.ToString(), "Water");
    EXPECT_EQ(static_cast<int32_t>(water), 2);
}

TEST(EnumClass, AValueLeavesTheRegistryWhenItIsDestroyed) {
    {
        const Element temporary(5, "Temporary");
        ASSERT_EQ(&Element::FromId(5), &temporary);
    }
    // The id is free again once its owner is gone, so a later object can take 5 and be found under
    // it.
    const Element* found = nullptr;
    EXPECT_FALSE(EnumClassValues::TryGetValue<Element>(5, found));
    const Element replacement(5, "Replacement");
    EXPECT_EQ(&Element::FromId(5), &replacement);
}

} // namespace TypeReferenceTest
