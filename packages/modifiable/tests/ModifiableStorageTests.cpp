/*
 * Exercises Modifiable<float> as stored data and as an injected member. The storage tests send
 * configured modifier lists through JSON and through copying, then compare object identity, the
 * computed value and the logged errors. The injection tests put a value in a holder, inject it
 * from a container and count the calls its modifiers receive, with and without a pool kernel. Both
 * groups share one fixture, which registers the modifier types before a test body runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Kernel.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/scene-objects/PoolInterfaceKernel.h"
#include "packages/common/scene-objects/PoolManagerBinding.h"
#include "packages/modifiable/Modifiable.h"
#include "packages/modifiable/tests/ModifierDoubles.h"

namespace ModifiableStorageTests {

using namespace Verrin::ModifiableVars;
using namespace ModifierDoubles;
using nlohmann::json;

namespace {

// A settings record holding two values, as a data asset would.
struct Settings {
    Modifiable<float> speed;
    Modifiable<float> damage;
};
// Opens no scope, unlike from_json below, so the two fields number their references independently.
void to_json(json& j, const Settings& s) { j = json{{"speed", s.speed}, {"damage", s.damage}}; }
void from_json(const json& j, Settings& s) {
    SerializedReferenceScope asset; // one scope per asset: references shared across fields stay shared
    j.at("speed").get_to(s.speed);
    j.at("damage").get_to(s.damage);
}

// The expected form of a first appearance. By default "fields" is an empty object, which is what a
// type without fields of its own is written with.
json Entry(const std::string& type, int id, json fields = json::object()) {
    return json{{"type", type}, {"id", id}, {"fields", std::move(fields)}};
}

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Several tests provoke errors on purpose; this keeps them out of the stderr output.
        Engine::Log::SetEchoToStderr(false);
        RegisterKinds();
    }
};

} // namespace

TEST_F(StorageTest, StoredFieldsRoundTrip) {
    auto shared = MakeAddAmount(5.0f);
    Modifiable<float> value(10.0f);
    // The list mixes the cases that matter for storage: a repeated object, an empty slot, a type
    // without fields and a modifier for another value type, which must survive storing although it
    // adds nothing to the result.
    value.SetSerializedModifiers({shared, nullptr, std::make_shared<Doubles>(), shared, std::make_shared<AddsOneToInt>()});
    EXPECT_FLOAT_EQ(value.Value(), 35.0f); // in array order: (10 + 5) * 2 + 5; the int modifier is skipped

    json stored = Engine::Json::Serialize(value);
    EXPECT_EQ(stored["_baseValue"], 10.0f);
    const json& list = stored["_serializedModifiers"];
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0], Entry("Tests.AddAmount, Tests", 1, {{"amount", 5.0f}}));
    EXPECT_TRUE(list[1].is_null());
    // The empty entry before it uses up no number, so this second distinct object gets 2.
    EXPECT_EQ(list[2], Entry("Tests.Doubles, Tests", 2));
    EXPECT_EQ(list[3], (json{{"type", "Tests.AddAmount, Tests"}, {"id", 1}})); // written once
    EXPECT_EQ(list[4]["type"], "Tests.AddsOneToInt, Tests");

    Modifiable<float> loaded;
    Engine::Json::Deserialize(stored, loaded);
    EXPECT_FLOAT_EQ(loaded.BaseValue(), 10.0f);
    EXPECT_FLOAT_EQ(loaded.Value(), value.Value());
    const auto& modifiers = loaded.SerializedModifiers();
    ASSERT_EQ(modifiers.size(), 5u);
    EXPECT_EQ(modifiers[1], nullptr);
    // Entry 3 carries only the number 1, so it can be resolved only through the object already
    // read for entry 0.
    EXPECT_EQ(modifiers[0], modifiers[3]); // one object, as stored
    EXPECT_NE(modifiers[0], shared);
    // Numbers are given afresh by order of appearance on each save, so saving the loaded list
    // yields the same JSON.
    EXPECT_EQ(Engine::Json::Serialize(loaded)["_serializedModifiers"], list);
}

TEST_F(StorageTest, LoadingReplacesModifiersAddedInCodeWithTheConfiguredOnesAtOrderZero) {
    Modifiable<float> value(1.0f);
    auto inCode = Adds(100.0f);
    value.AddModifier(inCode, -5.0f);
    EXPECT_FLOAT_EQ(value.Value(), 101.0f);

    Engine::Json::Deserialize(json{{"_baseValue", 3.0f}, {"_serializedModifiers", json::array({Entry("Tests.Doubles, Tests", 1)})}}, value);
    // Loading must also unsubscribe from the modifier it drops, or that modifier could still
    // signal this value.
    EXPECT_EQ(inCode->subscriberCount(), 0u);
    EXPECT_FLOAT_EQ(value.Value(), 6.0f);

    // Code added after loading sorts around the configured ones by order.
    value.AddModifier(Adds(1.0f), -1.0f);
    // Shares order 0 with the configured doubling and was added later, so it applies after it.
    // Applied before, the result would be (3 + 1 + 10) * 2 = 28.
    value.AddModifier(Adds(10.0f), 0.0f);
    EXPECT_FLOAT_EQ(value.Value(), 18.0f); // (3 + 1) * 2 + 10

    // An absent or null list counts as empty.
    Engine::Json::Deserialize(json{{"_serializedModifiers", nullptr}}, value);
    // The missing base value keeps 3, while the null list clears the configured doubling and both
    // modifiers added in code.
    EXPECT_FLOAT_EQ(value.Value(), 3.0f);
}

TEST_F(StorageTest, BadEntriesAreLoggedAndReadAsEmpty) {
    // The cases are a name that does not exist, a type that is no modifier, an entry without a
    // type name and an entry that is not an object.
    const json cases[] = {
        Entry("Tests.NoSuchModifier, Tests", 1),
        Entry("Tests.NotAModifier, Tests", 1),
        json{{"id", 1}},
        json(42),
    };
    for (const json& bad : cases) {
        Engine::LogCapture log;
        Modifiable<float> value(2.0f);
        Engine::Json::Deserialize(json{{"_serializedModifiers", json::array({bad, Entry("Tests.Doubles, Tests", 2)})}}, value);
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1u) << bad.dump();
        // The bad entry keeps its slot as null, so the good one stays at index 1 and still doubles
        // 2 to 4.
        ASSERT_EQ(value.SerializedModifiers().size(), 2u);
        EXPECT_EQ(value.SerializedModifiers()[0], nullptr) << bad.dump();
        EXPECT_FLOAT_EQ(value.Value(), 4.0f) << bad.dump();
    }
}

TEST_F(StorageTest, FieldsThatDoNotFitThrowAndChangeNothing) {
    Modifiable<float> value(2.0f);
    value.SetSerializedModifiers({std::make_shared<Doubles>()});
    // The last two cases carry a valid base value of 7 ahead of the faulty list. They would expose
    // a load that assigned the base before the whole list had been read.
    const json cases[] = {
        json{{"_baseValue", "fast"}},
        json{{"_baseValue", 7.0f}, {"_serializedModifiers", "none"}},
        json{{"_baseValue", 7.0f}, {"_serializedModifiers", json::array({Entry("Tests.AddAmount, Tests", 1, {{"amount", "lots"}})})}},
    };
    for (const json& bad : cases) {
        EXPECT_THROW(Engine::Json::Deserialize(bad, value), json::exception) << bad.dump();
        EXPECT_FLOAT_EQ(value.BaseValue(), 2.0f) << bad.dump();
        EXPECT_EQ(value.SerializedModifiers().size(), 1u) << bad.dump();
        EXPECT_FLOAT_EQ(value.Value(), 4.0f) << bad.dump();
    }
}

TEST_F(StorageTest, ReferencesSharedAcrossAnAssetStayShared) {
    Settings settings;
    auto boost = MakeAddAmount(1.0f);
    settings.speed.SetSerializedModifiers({boost});
    settings.damage.SetSerializedModifiers({boost});
    json stored = Engine::Json::Serialize(settings);
    // Without a scope around the whole asset each field is a scope of its own.
    EXPECT_TRUE(stored["damage"]["_serializedModifiers"][0].contains("fields"));

    json shared = stored;
    // Each field numbered its references from 1, so without its fields the damage entry simply
    // points at number 1, the object read for speed. This works because from_json for Settings
    // holds one scope around both fields.
    shared["damage"]["_serializedModifiers"][0].erase("fields");
    Settings loaded;
    Engine::Json::Deserialize(shared, loaded);
    // Two null entries would also compare equal below, so the object must be shown to exist first.
    ASSERT_NE(loaded.speed.SerializedModifiers()[0], nullptr);
    EXPECT_EQ(loaded.speed.SerializedModifiers()[0], loaded.damage.SerializedModifiers()[0]);
}

TEST_F(StorageTest, CopiesGetTheirOwnConfiguredModifiers) {
    auto shared = MakeAddAmount(2.0f);
    Modifiable<float> original(1.0f);
    original.SetSerializedModifiers({shared, std::make_shared<Doubles>(), shared});
    Modifiable<float> copy = original;
    const auto& copied = copy.SerializedModifiers();
    ASSERT_EQ(copied.size(), 3u);
    EXPECT_NE(copied[0], shared);
    EXPECT_EQ(copied[0], copied[2]);
    EXPECT_FLOAT_EQ(copy.Value(), original.Value());

    // Changing the original's modifier leaves the copy alone.
    shared->amount = 100.0f;
    // Assigning the amount is a plain field write, so the change is announced by hand. If the copy
    // held the same object, it would now give (1 + 100) * 2 + 100 = 302.
    shared->RaiseDirtied();
    EXPECT_FLOAT_EQ(copy.Value(), 8.0f); // (1 + 2) * 2 + 2
}

// ---- injection ------------------------------------------------------------------------------

namespace {

// Stands for an injected object with a value as a member: injecting the holder passes the value on
// to the injector.
struct Holder {
    Modifiable<float> value{1.0f};
    void InjectMembers(Engine::DI::Injector& in) { in.Into(value); }
};

class InjectionTest : public StorageTest {
protected:
    // Resets the application before and after a test so that scene objects made in one do not
    // reach the next. The base set-up has to be called explicitly, since this override replaces
    // it.
    void SetUp() override {
        StorageTest::SetUp();
        Engine::Application::Reset();
    }
    void TearDown() override { Engine::Application::Reset(); }
};

} // namespace

TEST_F(InjectionTest, OutsideAPoolTheValueInjectsItsModifiersInitialisesAndIsDisposedWithTheContainer) {
    auto first = MakeAddAmount(1.0f);
    auto second = MakeAddAmount(2.0f);
    Holder holder;
    holder.value.SetSerializedModifiers({first, nullptr, second});

    auto container = Engine::DI::DiContainer::Create();
    container->Bind<float>().WithId("Bonus").FromInstance(10.0f);
    Engine::LogCapture log;
    container->Inject(holder);

    // The null entry is reported, yet the modifier after it is still injected and initialised.
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Serialized modifier in Modifiable is null!"));
    EXPECT_EQ(first->injections, 1);
    EXPECT_EQ(second->injections, 1);
    // Checked before the kernel's Initialize runs, so these calls must come from the injection
    // itself.
    EXPECT_EQ(first->initializeCalls, 1);
    EXPECT_EQ(second->initializeCalls, 1);
    EXPECT_FLOAT_EQ(holder.value.Value(), 24.0f); // 1 + (1 + 10) + (2 + 10)

    container->GetKernel().Initialize();
    container->GetKernel().Dispose();
    EXPECT_EQ(first->disposeCalls, 1);
    EXPECT_EQ(second->disposeCalls, 1);
}

// The holder is destroyed while the container lives on. The later Dispose must not reach the dead
// value, and the value's own destruction does not dispose its modifiers either.
TEST_F(InjectionTest, AValueThatGoesAwayFirstIsNotDisposedLater) {
    auto modifier = MakeAddAmount(1.0f);
    auto container = Engine::DI::DiContainer::Create();
    {
        Holder holder;
        holder.value.SetSerializedModifiers({modifier});
        container->Inject(holder);
    }
    container->GetKernel().Dispose();
    EXPECT_EQ(modifier->disposeCalls, 0);
}

TEST_F(InjectionTest, InsideAPoolTheValueWaitsForTheSpawnAndDisposesAtTheDespawn) {
    auto* kernel = Engine::SceneObject::Create("pooled")->AddComponent<Verrin::Common::PoolInterfaceKernel>();
    auto modifier = MakeAddAmount(1.0f);
    auto container = Engine::DI::DiContainer::Create();
    // Both bindings are needed for the value to join the kernel; the last test leaves this one
    // out.
    container->Bind<Verrin::Common::PoolManagerBinding>().FromInstance(std::make_shared<Verrin::Common::PoolManagerBinding>());
    container->Bind<Verrin::Common::PoolInterfaceKernel>().FromInstance(kernel);

    {
        Holder holder;
        holder.value.SetSerializedModifiers({modifier});
        container->Inject(holder);
        EXPECT_EQ(modifier->injections, 1);
        EXPECT_EQ(modifier->initializeCalls, 0);
        ASSERT_EQ(kernel->Spawnables.size(), 1u);
        ASSERT_EQ(kernel->Despawnables.size(), 1u);

        // Spawn, despawn, spawn gives two initialisations and one disposal, and leaves the holder
        // spawned when it is destroyed at the end of the block.
        kernel->OnSpawned(true);
        kernel->OnDespawned();
        kernel->OnSpawned(false);
        EXPECT_EQ(modifier->initializeCalls, 2);
        EXPECT_EQ(modifier->disposeCalls, 1);
    }
    // Gone with its holder: the kernel no longer reaches it.
    EXPECT_TRUE(kernel->Spawnables.empty());
    EXPECT_TRUE(kernel->Despawnables.empty());
    // A value still listed here would be called after its destruction. The count staying at 1 also
    // shows that destroying a spawned holder disposes nothing.
    kernel->OnDespawned();
    EXPECT_EQ(modifier->disposeCalls, 1);
}

TEST_F(InjectionTest, AKernelWithoutThePoolBindingIsNotJoined) {
    auto* kernel = Engine::SceneObject::Create("not pooled")->AddComponent<Verrin::Common::PoolInterfaceKernel>();
    auto modifier = MakeAddAmount(1.0f);
    auto container = Engine::DI::DiContainer::Create();
    container->Bind<Verrin::Common::PoolInterfaceKernel>().FromInstance(kernel);
    Holder holder;
    holder.value.SetSerializedModifiers({modifier});
    container->Inject(holder);
    // With the kernel not joined, initialisation happens during injection, as it does outside a
    // pool, instead of waiting for a spawn.
    EXPECT_EQ(modifier->initializeCalls, 1);
    EXPECT_TRUE(kernel->Spawnables.empty());
}

} // namespace ModifiableStorageTests
