// The debris spawner's rays and placements, the debris asset's reading, and the variant group's choice,
// on small scenes built in code (the shipped tiles are played by the runner's boot tests).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/core/RandomScope.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/runtime/InjectingTemplateInstantiator.h"
#include "engine/runtime/ObjectTemplateInstantiator.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/PhysicsFixture.h"
#include "game/dungeon/dressing/DebrisSO.h"
#include "game/dungeon/dressing/DebrisSpawner.h"
#include "game/dungeon/dressing/RandomObjectEnabler.h"
#include "packages/common/assets/AssetRegistry.h"

namespace DressingTests {

using Engine::Vector3;
using WildWeave::Code::Spawners::DebrisSO;
using WildWeave::Code::Spawners::DebrisSpawner;
using WildWeave::Code::Spawners::RandomObjectEnabler;

namespace {

// Counts the injections it gets, so a test sees that a piece was made through the container.
class InjectionProbe final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    InjectionProbe() {
        // Registered by the first constructed probe, so the type has a copy function by the time a
        // template holding one is instantiated.
        static const bool registered = (Engine::ComponentTypes::Register<InjectionProbe>(&InjectionProbe::CopyFields), true);
        (void)registered;
    }
    // Copies nothing, so each cloned piece starts at 0 and its count covers its own injections
    // alone.
    static void CopyFields(const InjectionProbe&, InjectionProbe&) {}
    void InjectMembers(Engine::DI::Injector& in) override { in.Method(this, &InjectionProbe::Construct); }
    int injected = 0;

private:
    void Construct(Engine::DI::DiContainer&) { ++injected; }
};

// Provides a "Stone" template carrying a probe and a debris asset whose only entry is that
// template, so whichever entry is drawn the piece is the same and only its placement is random.
class DressingTest : public PhysicsTest::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        piece = Engine::ObjectTemplate::Create("Stone");
        piece->root().AddComponent<InjectionProbe>();
        debris = new DebrisSO();
        debris->_DebrisObjects.push_back({Engine::Handle<Engine::ObjectTemplate>(piece)});
    }
    void TearDown() override {
        if (DebrisSO* alive = Engine::Handle<DebrisSO>(debris).Get()) Engine::Object::DestroyImmediate(alive);
        // Empties the registry so that a key registered by one test can't be found by the next.
        Verrin::Common::AssetRegistry::Clear();
        PhysicsFixture::TearDown();
    }

    // A spawner at `position` looking along `forward`, made inactive and woken by switching it on, so
    // that it scatters as a tile's copy does when it wakes.
    DebrisSpawner& Spawner(Vector3 position, Vector3 forward, int32_t count = 5, int32_t mask = Engine::Physics::AllLayers,
                           bool inject = false) {
        Engine::SceneObject* holder = Engine::SceneObject::Create("Debris Spawner");
        // Inactive before the component is added, because Awake would otherwise run at once,
        // without asset, count or mask.
        holder->SetActive(false);
        holder->transform().SetPosition(position);
        // LookRotation needs an up hint that isn't parallel to the view direction. For straight up
        // or down, |y| is 1 and above 0.9, so world forward serves as the hint instead of world
        // up.
        holder->transform().SetRotation(Engine::Quaternion::LookRotation(forward, std::abs(forward.y) > 0.9f ? Vector3::forward() : Vector3::up()));
        auto* spawner = holder->AddComponent<DebrisSpawner>();
        spawner->SetDebrisSO(debris);
        spawner->SetSpawnCount(count);
        spawner->SetLayerMask(mask);
        // Injected before the switch to active, as the pieces are made during that switch. The
        // binding tells the container which instantiator to use when the spawner asks it for a
        // piece.
        if (inject) {
            container->Bind<Engine::ObjectTemplateInstantiator>().To<Engine::InjectingTemplateInstantiator>().AsSingle();
            container->Inject(*spawner);
        }
        holder->SetActive(true);
        return *spawner;
    }

    // The spawner has no children of its own here, so each child is a placed piece.
    static std::vector<Engine::Transform*> Pieces(const DebrisSpawner& spawner) {
        std::vector<Engine::Transform*> pieces;
        for (std::size_t i = 0; i < spawner.transform().childCount(); ++i) pieces.push_back(&spawner.transform().GetChild(i));
        return pieces;
    }

    // Turns each piece's position and rotation into text with six decimals, so two scatters can be
    // compared as plain lists in the order the pieces were made.
    static std::vector<std::string> Poses(const DebrisSpawner& spawner) {
        std::vector<std::string> poses;
        for (const Engine::Transform* t : Pieces(spawner)) {
            const Vector3 p = t->position();
            const Engine::Quaternion q = t->rotation();
            poses.push_back(std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z) + " " +
                            std::to_string(q.x) + " " + std::to_string(q.y) + " " + std::to_string(q.z));
        }
        return poses;
    }

    // A floor of 40 x 40 at y = 0.
    static Engine::SceneObject* Floor(int layer = 0) {
        // Centred at -0.1 and 0.2 thick, so the top face is at -0.1 + 0.1 = 0.
        Engine::SceneObject* floor = Box("Floor", {0, -0.1f, 0}, {40, 0.2f, 40});
        floor->SetLayer(layer);
        return floor;
    }

    Engine::ObjectTemplate* piece = nullptr;
    DebrisSO* debris = nullptr;
    std::shared_ptr<Engine::DI::DiContainer> container = Engine::DI::DiContainer::Create();
};

} // namespace

TEST_F(DressingTest, EachAttemptThatHitsPlacesOnePieceOneUnitAboveTheFloorUnderTheSpawner) {
    Floor();
    // The floor reaches 20 units to each side of a spawner that stands only 3 above it, so rays
    // tilted on several axes at once still land on it.
    const DebrisSpawner& spawner = Spawner({0, 3, 0}, Vector3::down());
    const std::vector<Engine::Transform*> pieces = Pieces(spawner);
    ASSERT_EQ(pieces.size(), 5u) << "every ray within 40 degrees of straight down meets the wide floor";
    std::set<std::string> places;
    for (const Engine::Transform* t : pieces) {
        // The hit is at y = 0 and the piece goes one unit up from there along the world axis,
        // however far the ray was tilted.
        EXPECT_NEAR(t->position().y, 1.0f, 1e-4f) << "one unit above the hit point";
        EXPECT_EQ(&t->parent()->sceneObject(), &spawner.sceneObject());
        EXPECT_EQ(t->sceneObject().name(), "Stone(Clone)");
        places.insert(std::to_string(t->position().x) + "," + std::to_string(t->position().z));
    }
    EXPECT_EQ(places.size(), 5u) << "each ray is turned at random";
}

TEST_F(DressingTest, ARayThatMissesPlacesNothingAndIsNotTriedAgain) {
    struct Case {
        const char* what;
        Vector3 forward;
        int floorLayer;
        int32_t mask;
    };
    // In the first case a turn of at most 40 degrees per axis can't bring an upward ray down to
    // the floor. In the second the rays do cross the floor, but it is on layer 3 and the mask 1 <<
    // 0 holds layer 0 alone.
    const Case cases[] = {
        {"looking up, away from the floor", Vector3::up(), 0, Engine::Physics::AllLayers},
        {"the floor's layer is not in the mask", Vector3::down(), 3, 1 << 0},
    };
    for (const Case& c : cases) {
        Engine::SceneObject* floor = Floor(c.floorLayer);
        const DebrisSpawner& spawner = Spawner({0, 3, 0}, c.forward, 5, c.mask);
        EXPECT_TRUE(Pieces(spawner).empty()) << c.what;
        Engine::Object::DestroyImmediate(&spawner.sceneObject());
        // The first case's floor is on layer 0, which the second case's mask includes, so leaving
        // it in the scene would give the second case pieces.
        Engine::Object::DestroyImmediate(floor);
    }
}

TEST_F(DressingTest, APartlyCoveredViewPlacesFewerPiecesThanAttemptsAndReportsEachMiss) {
    // A floor only on the spawner's +x side: about half of the rays meet it.
    Box("Half Floor", {10, -0.1f, 0}, {20, 0.2f, 40});
    // A count of 0 makes waking place nothing, so the pieces found later all come from the direct
    // calls below and can be matched with their answers.
    DebrisSpawner& spawner = Spawner({0, 3, 0}, Vector3::down(), 0);
    int placed = 0, missed = 0;
    // The conditional picks which of the two counters is incremented, so each of the 40 calls is
    // counted exactly once.
    for (int i = 0; i < 40; ++i) (spawner.spawnDebris(piece) ? placed : missed) += 1;
    EXPECT_GT(placed, 0);
    EXPECT_GT(missed, 0);
    EXPECT_EQ(Pieces(spawner).size(), static_cast<std::size_t>(placed)) << "a true answer is one piece, a false one none";
    // The half floor is centred at 10 and 20 wide, so it covers x from 0 to 20. Raising a piece
    // above its hit point doesn't change its x.
    for (const Engine::Transform* t : Pieces(spawner)) EXPECT_GE(t->position().x, 0.0f);
}

TEST_F(DressingTest, TheSameSeedScattersTheSameDebrisAndLeavesTheGamesSequenceWhereItWas) {
    Floor();
    const auto scatter = [this](int32_t seed) {
        // The spawner is made and woken inside the scope, so its draws come from this seed, and
        // the game's own sequence resumes when the scope ends.
        Engine::RandomScope scope(seed);
        return Poses(Spawner({0, 3, 0}, Vector3::down()));
    };
    // Puts the game's sequence in a known state, which the comparison after the first scatter
    // expects to find again.
    Engine::Random::InitState(99);
    const Engine::Random::State before = Engine::Random::state();
    const std::vector<std::string> first = scatter(7);
    EXPECT_EQ(Engine::Random::state(), before);
    // The first spawner and its pieces are still in the scene. They can't block these rays,
    // because the stone template was given a probe and no collider.
    EXPECT_EQ(scatter(7), first);
    EXPECT_NE(scatter(8), first);
}

TEST_F(DressingTest, PiecesAreMadeThroughTheContainerThatInjectedTheSpawnerElseByPlainCopy) {
    Floor();
    // Only the first pass binds the instantiator and injects the spawner. The second spawner has
    // no container, so its pieces are plain copies and their probes stay at 0.
    for (const bool inject : {true, false}) {
        const DebrisSpawner& spawner = Spawner({0, 3, 0}, Vector3::down(), 2, Engine::Physics::AllLayers, inject);
        const std::vector<Engine::Transform*> pieces = Pieces(spawner);
        ASSERT_EQ(pieces.size(), 2u);
        // Exactly 1 also shows that a piece isn't injected twice on its way through the container.
        for (const Engine::Transform* t : pieces) EXPECT_EQ(t->sceneObject().GetComponent<InjectionProbe>()->injected, inject ? 1 : 0);
    }
}

TEST_F(DressingTest, ASpawnerWithoutDebrisToDrawFromPlacesNothingAndSaysWhy) {
    Floor();
    struct Case {
        const char* what;
        const char* key;
        bool emptyAsset;
        const char* logged;
    };
    const Case cases[] = {
        {"no asset", nullptr, false, "has no debris asset"},
        {"a key no asset has", "Missing Debris", false, "names no loaded debris 'Missing Debris'"},
        {"an asset without pieces", nullptr, true, "lists no pieces"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so an error logged by an earlier one can't satisfy a later one.
        Engine::LogCapture log;
        // Built by hand because the Spawner helper always sets the fixture's filled asset, which
        // would hide all three cases.
        Engine::SceneObject* holder = Engine::SceneObject::Create("Spawner");
        holder->SetActive(false);
        holder->transform().SetRotation(Engine::Quaternion::LookRotation(Vector3::down(), Vector3::forward()));
        holder->transform().SetPosition({0, 3, 0});
        auto* spawner = holder->AddComponent<DebrisSpawner>();
        DebrisSO* empty = new DebrisSO("Empty");
        if (c.emptyAsset) spawner->SetDebrisSO(empty);
        if (c.key != nullptr) spawner->SetDebrisSOKey(c.key);
        holder->SetActive(true);
        // The holder is above the floor and looks down at it, so rays would hit; the lack of
        // pieces comes from the lack of debris.
        EXPECT_EQ(holder->transform().childCount(), 0u) << c.what;
        const auto entries = log.Entries();
        const bool found = std::any_of(entries.begin(), entries.end(), [&](const Engine::LogEntry& e) {
            return c.logged != nullptr && e.type == Engine::LogType::Error && e.message.find(c.logged) != std::string::npos;
        });
        EXPECT_EQ(found, c.logged != nullptr) << c.what;
        Engine::Object::DestroyImmediate(empty);
    }
}

TEST_F(DressingTest, TheSpawnerFindsItsAssetByKeyWhenItsCopyWakes) {
    Floor();
    // Registered before the copy is made, since the key is looked up while the copy wakes and
    // isn't tried again.
    Verrin::Common::AssetRegistry::Register(DebrisSO::DefaultName, *debris);
    Engine::ObjectTemplate* tile = Engine::ObjectTemplate::Create("Tile");
    Engine::SceneObject* holder = Engine::SceneObject::Create("Spawner", &tile->root().transform());
    holder->transform().SetLocalPosition({0, 3, 0});
    holder->transform().SetLocalRotation(Engine::Quaternion::LookRotation(Vector3::down(), Vector3::forward()));
    auto* spawner = holder->AddComponent<DebrisSpawner>();
    // Only the key is set, so the asset found on the copy below must have come from the registry.
    spawner->SetDebrisSOKey(DebrisSO::DefaultName);
    spawner->SetSpawnCount(3);
    Engine::SceneObject* copy = Engine::Instantiate(*tile);
    ASSERT_NE(copy, nullptr);
    const auto* made = copy->GetComponentInChildren<DebrisSpawner>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->debrisSO(), debris);
    EXPECT_EQ(made->transform().childCount(), 3u);
    // Pieces here would mean that the template's own spawner had scattered debris, and each later
    // copy would then start out with them.
    EXPECT_EQ(holder->transform().childCount(), 0u) << "the template stays as it was";
}

TEST_F(DressingTest, TheDebrisAssetNamesLoadedTemplatesByIdAndRefusesAnUnknownOne) {
    Verrin::Common::AssetRegistry::Register("dungeon-stone", *piece);
    DebrisSO read("DebrisObject");
    // The same id twice gives two entries: duplicates are kept, which makes that template twice as
    // likely to be drawn.
    from_json(nlohmann::json::parse(R"({"_DebrisObjects": [{"_DebrisPrefab": "dungeon-stone"}, {"_DebrisPrefab": "dungeon-stone"}]})"), read);
    ASSERT_EQ(read._DebrisObjects.size(), 2u);
    EXPECT_EQ(read._DebrisObjects[1]._DebrisPrefab.Get(), piece);

    DebrisSO refused("DebrisObject");
    // Two different refusals: an id with no template behind it, then a single object where a list
    // is expected, even though the id inside it is a known one.
    EXPECT_THROW(from_json(nlohmann::json::parse(R"({"_DebrisObjects": [{"_DebrisPrefab": "dungeon-nothing"}]})"), refused),
                 Engine::ArgumentException);
    EXPECT_THROW(from_json(nlohmann::json::parse(R"({"_DebrisObjects": {"_DebrisPrefab": "dungeon-stone"}})"), refused),
                 Engine::ArgumentException);
}

// ---------------------------------------------------------------------------------------------------

namespace {

// Builds variant groups and wakes them in two separate moments, so a test decides which seed is in
// force when the enabler wakes and what is drawn before it starts.
class RandomObjectEnablerTest : public PhysicsTest::PhysicsFixture {
protected:
    // A group of `shown.size()` variants, each active as `shown` says, and the enabler on the group's
    // parent, not awake yet.
    RandomObjectEnabler& Group(const std::vector<bool>& shown) {
        Engine::SceneObject* holder = Engine::SceneObject::Create("Props");
        Engine::SceneObject* group = Engine::SceneObject::Create("Variants", &holder->transform());
        for (std::size_t i = 0; i < shown.size(); ++i)
            Engine::SceneObject::Create("Variant " + std::to_string(i), &group->transform())->SetActive(shown[i]);
        // The holder is switched off before the enabler is added, so Awake waits for WakeAndStart.
        // The variants' own flags aren't touched by this.
        holder->SetActive(false);
        auto* enabler = holder->AddComponent<RandomObjectEnabler>();
        enabler->SetObjects(Engine::Handle<Engine::SceneObject>(group));
        return *enabler;
    }
    static std::vector<bool> Shown(const RandomObjectEnabler& enabler) {
        std::vector<bool> shown;
        const Engine::Transform& group = enabler.objects()->transform();
        // Reads each variant's own flag, so the result doesn't depend on whether its parents are
        // active.
        for (std::size_t i = 0; i < group.childCount(); ++i) shown.push_back(group.GetChild(i).sceneObject().activeSelf());
        return shown;
    }
    // Wakes the group inside a scope of the seed, then draws from the game's sequence before it starts.
    static void WakeAndStart(RandomObjectEnabler& enabler, int32_t seed) {
        {
            // The scope covers only the waking, where the enabler draws its seed. The draws after
            // it move the game's sequence on, and the step then runs Start outside the scope.
            Engine::RandomScope scope(seed);
            enabler.sceneObject().SetActive(true);
        }
        for (int i = 0; i < 3; ++i) Engine::Random::value();
        Steps(1);
    }
};

} // namespace

TEST_F(RandomObjectEnablerTest, AGroupWhoseFirstVariantShowsEndsWithExactlyOneShownAndEachCanBeTheOne) {
    std::set<std::size_t> chosen;
    for (int32_t seed = 1; seed <= 40; ++seed) {
        // Start hides variant 0 and shows the chosen one. With the others hidden from the outset,
        // one variant is shown whichever index comes up.
        RandomObjectEnabler& enabler = Group({true, false, false});
        WakeAndStart(enabler, seed);
        const std::vector<bool> shown = Shown(enabler);
        ASSERT_EQ(std::count(shown.begin(), shown.end(), true), 1) << "seed " << seed;
        // Collects the index of the shown variant; over 40 seeds all of 0, 1 and 2 have to turn
        // up.
        chosen.insert(static_cast<std::size_t>(std::find(shown.begin(), shown.end(), true) - shown.begin()));
        Engine::Object::DestroyImmediate(&enabler.sceneObject());
    }
    EXPECT_EQ(chosen.size(), 3u) << "the first variant may be chosen again, the others too";
}

TEST_F(RandomObjectEnablerTest, OnlyTheFirstVariantIsSwitchedOffTheOthersKeepTheirState) {
    for (int32_t seed = 1; seed <= 20; ++seed) {
        RandomObjectEnabler& enabler = Group({true, true, false, true});
        WakeAndStart(enabler, seed);
        const std::vector<bool> shown = Shown(enabler);
        EXPECT_TRUE(shown[1]) << "seed " << seed;
        EXPECT_TRUE(shown[3]) << "seed " << seed;
        // Hiding variant 0 leaves 1 and 3 shown, which makes two. Choosing 0 or 2 adds a third,
        // while choosing 1 or 3 switches on what was on already and the count stays at two.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), true), shown[0] || shown[2] ? 3 : 2) << "at most the chosen one is added";
        Engine::Object::DestroyImmediate(&enabler.sceneObject());
    }
}

TEST_F(RandomObjectEnablerTest, TheChoiceFollowsTheSeedItWokeInWhateverIsDrawnBeforeItStarts) {
    const auto choice = [this](int32_t seed) {
        RandomObjectEnabler& enabler = Group({true, false, false, false, false, false});
        WakeAndStart(enabler, seed);
        const std::vector<bool> shown = Shown(enabler);
        Engine::Object::DestroyImmediate(&enabler.sceneObject());
        // Each group starts with only variant 0 shown, so the first shown index after Start is the
        // choice itself.
        return std::find(shown.begin(), shown.end(), true) - shown.begin();
    };
    std::set<std::ptrdiff_t> kinds;
    for (int32_t seed = 1; seed <= 12; ++seed) {
        const std::ptrdiff_t first = choice(seed);
        // Moves the game's sequence between the two runs, so an equal choice can't come from both
        // having started at the same place in it.
        for (int i = 0; i < 5; ++i) Engine::Random::value();
        EXPECT_EQ(choice(seed), first) << "seed " << seed;
        kinds.insert(first);
    }
    // Guards against a choice that ignores the seed, which would pass the equality check above
    // just as well.
    EXPECT_GT(kinds.size(), 1u) << "other seeds choose otherwise";
}

TEST_F(RandomObjectEnablerTest, AGroupWithoutVariantsOrWithoutObjectIsLeftAlone) {
    RandomObjectEnabler& empty = Group({});
    WakeAndStart(empty, 3);
    EXPECT_TRUE(Shown(empty).empty());
    RandomObjectEnabler& none = Group({true});
    // The handle is emptied while the enabler is still asleep, so Start finds no group and returns
    // before it hides anything.
    none.SetObjects({});
    WakeAndStart(none, 3);
    // The path goes from holder to group to variant, since the enabler no longer refers to the
    // group.
    EXPECT_TRUE(none.sceneObject().transform().GetChild(0).GetChild(0).sceneObject().activeSelf());
}

TEST_F(RandomObjectEnablerTest, ATemplateCopysGroupIsItsOwnVariants) {
    Engine::ObjectTemplate* props = Engine::ObjectTemplate::Create("Props");
    Engine::SceneObject* group = Engine::SceneObject::Create("Variants", &props->root().transform());
    for (int i = 0; i < 3; ++i) Engine::SceneObject::Create("Variant " + std::to_string(i), &group->transform())->SetActive(i == 0);
    // The handle points into the template, so the copy is right only if OnAfterClone redirects it
    // to the cloned group.
    props->root().AddComponent<RandomObjectEnabler>()->SetObjects(Engine::Handle<Engine::SceneObject>(group));
    Engine::SceneObject* copy = Engine::Instantiate(*props);
    Steps(1);
    const auto* enabler = copy->GetComponent<RandomObjectEnabler>();
    ASSERT_NE(enabler, nullptr);
    // Had the handle not been remapped, the parent would be the template's root instead of the
    // copy.
    EXPECT_EQ(&enabler->objects()->transform().parent()->sceneObject(), copy);
    const std::vector<bool> shown = Shown(*enabler);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), true), 1);
    EXPECT_TRUE(group->transform().GetChild(0).sceneObject().activeSelf()) << "the template's group stays as it was";
}

} // namespace DressingTests
