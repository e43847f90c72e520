/*
 * Tests field wiring on a small chain of objects, root over middle over leaf, built anew for each
 * test. Labelled markers show at which object a search ended, and a field type with its own
 * resolver records what it was asked. Fields are filled when a component is created, and again by
 * a direct Run() or a ComponentWiring walk. They do not follow later changes by themselves, so
 * tests that alter the hierarchy run the wiring again before checking.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/common/wiring/ComponentWiring.h"
#include "packages/common/wiring/DefaultGetComponentResolver.h"
#include "packages/common/wiring/GetComponentAttribute.h"
#include "packages/common/wiring/WiredComponent.h"

namespace {

// A field type found by its own resolver, as the entity package does for entities.
struct Found {
    std::string where;
    Verrin::Common::GetComponentType type = Verrin::Common::GetComponentType::Self;
};

} // namespace

// Must be declared before a Found field is wired; otherwise the general template is used and its
// static_assert stops the build.
template <>
struct Verrin::Common::ResolverGetComponentAttribute<Found> {
    static Found Resolve(const Engine::Component& instance, GetComponentType type) {
        return Found{instance.sceneObject().name(), type};
    }
};

namespace ComponentWiringTests {

using namespace Engine;
using namespace Verrin::Common;

namespace {

struct Marker : SceneComponent {
    explicit Marker(std::string label = {}) : label(std::move(label)) {}
    std::string label;
};
// Not a component class itself, so a wired field holds it as a Ref, not a Handle.
struct IPart {
    virtual ~IPart() = default;
};
struct Part : SceneComponent, IPart {};

class Wired : public WiredComponent<Wired> {
public:
    // Covers all three search kinds and three field types: part goes through the Ref resolver and
    // found through the specialisation above. The true on inParents changes nothing at run time.
    static constexpr auto Wiring() {
        return WireFields(Verrin::Common::GetComponentAttribute(&Wired::self),
                          GetComponentInParentsAttribute(&Wired::inParents, true),
                          GetComponentInChildrenAttribute(&Wired::inChildren),
                          GetComponentInChildrenAttribute(&Wired::part),
                          GetComponentInParentsAttribute(&Wired::found));
    }

    Handle<Marker> self;
    Handle<Marker> inParents;
    Handle<Marker> inChildren;
    Ref<IPart> part;
    Found found;
};

// Its base's fields are wired too.
class Derived : public WiredComponent<Derived, Wired> {
public:
    // Lists only the field added here. WiredComponent runs the table of Wired first, so repeating
    // its fields would search for them twice.
    static constexpr auto Wiring() { return WireFields(GetComponentInChildrenAttribute(&Derived::ownChild)); }
    Handle<Marker> ownChild;
};

// Implements the interface directly instead of through WiredComponent, so creating it does not
// call Run and the count starts at 0. It counts before it throws, so failed calls are included.
class Throwing : public SceneComponent, public IGetComponentAttributeContainer {
public:
    int runs = 0;
    void Run() override {
        ++runs;
        throw InvalidOperationException("wiring failed");
    }
};

class Wiring : public ::testing::Test {
protected:
    // Parents are created first because each child needs its parent's transform.
    void SetUp() override {
        Application::Reset();
        Log::SetEchoToStderr(false);
        root = SceneObject::Create("root");
        middle = SceneObject::Create("middle", &root->transform());
        leaf = SceneObject::Create("leaf", &middle->transform());
    }
    void TearDown() override { Application::Reset(); }

    SceneObject* root = nullptr;
    SceneObject* middle = nullptr;
    SceneObject* leaf = nullptr;
};

} // namespace

TEST_F(Wiring, FillsEachMarkedFieldFromTheObjectItsAncestorsOrItsDescendants) {
    // middle has no marker at first, so the upward search has to reach root and the downward
    // search leaf.
    root->AddComponent<Marker>("root");
    leaf->AddComponent<Marker>("leaf");
    leaf->AddComponent<Part>();
    auto* wired = middle->AddComponent<Wired>();

    wired->Run();
    EXPECT_TRUE(wired->self.IsNull()); // nothing on the object itself
    EXPECT_EQ(wired->inParents->label, "root");
    EXPECT_EQ(wired->inChildren->label, "leaf");
    // The Ref points at the IPart base inside Part, so the expected pointer is cast to that base
    // before comparing.
    EXPECT_EQ(wired->part.Get(), static_cast<IPart*>(leaf->GetComponent<Part>()));
    EXPECT_EQ(wired->found.where, "middle");
    EXPECT_EQ(wired->found.type, GetComponentType::InParents);

    // The object's own component comes before its relatives'.
    middle->AddComponent<Marker>("middle");
    wired->Run();
    EXPECT_EQ(wired->self->label, "middle");
    EXPECT_EQ(wired->inParents->label, "middle");
    EXPECT_EQ(wired->inChildren->label, "middle");

    Object::DestroyImmediate(leaf->GetComponent<Part>());
    EXPECT_FALSE(wired->part) << "a wired interface reads null once its component is destroyed";
}

TEST_F(Wiring, RunningAgainReflectsTheHierarchyAsItIsNow) {
    leaf->AddComponent<Marker>("leaf");
    auto* wired = middle->AddComponent<Wired>();
    wired->Run();
    ASSERT_FALSE(wired->inChildren.IsNull());

    Object::DestroyImmediate(leaf);
    // A search that finds nothing assigns null; the field does not keep its earlier value.
    wired->Run();
    EXPECT_TRUE(wired->inChildren.IsNull());
}

TEST_F(Wiring, InactiveObjectsAreSkipped) {
    root->AddComponent<Marker>("root");
    leaf->AddComponent<Marker>("leaf");
    auto* wired = middle->AddComponent<Wired>();

    leaf->SetActive(false);
    wired->Run();
    EXPECT_TRUE(wired->inChildren.IsNull());
    EXPECT_EQ(wired->inParents->label, "root");

    // An object switched off itself finds nothing below or on itself, only its active ancestors.
    leaf->SetActive(true);
    middle->AddComponent<Marker>("middle");
    middle->SetActive(false);
    // With no pending scope, IsActive(middle) is false. InChildren therefore returns null before
    // it looks at leaf, although leaf is on, while InParents passes over middle and goes on to
    // root.
    wired->Run();
    EXPECT_EQ(wired->self->label, "middle"); // the object's own look-up ignores activity
    EXPECT_EQ(wired->inParents->label, "root");
    EXPECT_TRUE(wired->inChildren.IsNull());
}

TEST_F(Wiring, RunAllCountsTheSwitchedOffRootAsActive) {
    // A pooled object is wired while it is still switched off, just before it is switched on.
    middle->AddComponent<Marker>("middle");
    leaf->AddComponent<Marker>("leaf");
    auto* onRoot = middle->AddComponent<Wired>();
    auto* below = leaf->AddComponent<Derived>();
    SceneObject* off = SceneObject::Create("off", &leaf->transform());
    off->SetActive(false);
    off->AddComponent<Marker>("off");
    // Switched off last, after creation has already filled the fields with the expected markers.
    // The walk below must find them again, since a search that skipped middle would overwrite them
    // with null.
    middle->SetActive(false);

    ComponentWiring::RunAll(*middle);
    EXPECT_EQ(onRoot->inParents->label, "middle");
    EXPECT_EQ(onRoot->inChildren->label, "middle");
    // IsActive(leaf) climbs through middle, whose flag is excused as the pending root, up to root,
    // which is on. So leaf counts as active too.
    EXPECT_EQ(below->inParents->label, "leaf");
    EXPECT_EQ(below->ownChild->label, "leaf");
    // Objects switched off themselves stay skipped, and the scope ends with the call.
    EXPECT_TRUE(DefaultGetComponentResolver::GetComponent<Marker>(*off->GetComponent<Marker>(), GetComponentType::InChildren) == nullptr);
    // The pending root is cleared again by now, so middle is plainly inactive and its own marker
    // is no longer found.
    EXPECT_EQ(DefaultGetComponentResolver::GetComponent<Marker>(*onRoot, GetComponentType::InChildren), nullptr);
}

TEST_F(Wiring, ADerivedClassWiresItsBaseFieldsAndItsOwn) {
    root->AddComponent<Marker>("root");
    leaf->AddComponent<Marker>("leaf");
    // The marker on root is there to be passed over: each search starts at leaf itself and ends
    // there, for the base's fields as well as the derived one.
    auto* derived = leaf->AddComponent<Derived>();

    derived->Run();
    EXPECT_EQ(derived->self->label, "leaf");
    EXPECT_EQ(derived->inParents->label, "leaf");
    EXPECT_EQ(derived->inChildren->label, "leaf");
    EXPECT_EQ(derived->ownChild->label, "leaf");
}

TEST_F(Wiring, AnUnknownSearchKindIsAnOutOfRangeArgument) {
    auto* marker = root->AddComponent<Marker>();
    try {
        // 3 is one past InChildren, so no case of the switch matches and control reaches the throw
        // after it.
        DefaultGetComponentResolver::GetComponent<Marker>(*marker, static_cast<GetComponentType>(3));
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "getComponentType");
        EXPECT_THAT(e.what(), ::testing::HasSubstr("3"));
    }
}

TEST_F(Wiring, RunAllStopsAtTheFirstFailureWhileTheGuardedFormLogsAndGoesOn) {
    auto* first = root->AddComponent<Throwing>();
    auto* second = leaf->AddComponent<Throwing>();
    // root comes before leaf in the walk. Its error leaves the loop at once, which gives counts of
    // 1 and 0.
    EXPECT_THROW(ComponentWiring::RunAll(*root), InvalidOperationException);
    EXPECT_EQ(first->runs, 1);
    EXPECT_EQ(second->runs, 0);

    LogCapture log;
    // The second walk calls both, so the counts become 2 and 1, and each failure is logged once.
    ComponentWiring::RunAllGuarded(*root);
    EXPECT_EQ(first->runs, 2);
    EXPECT_EQ(second->runs, 1);
    EXPECT_EQ(log.Count(LogType::Exception), 2u);
}

namespace {
// Reads its wired field in Awake, as game code does.
class AwakeReader : public WiredComponent<AwakeReader> {
public:
    static constexpr auto Wiring() { return WireFields(GetComponentInParentsAttribute(&AwakeReader::above)); }
    // Records what Awake saw at that moment; looking at the field afterwards could not show that
    // it was filled in time.
    void Awake() override { seenInAwake = above.Get() != nullptr; }
    Handle<Marker> above;
    bool seenInAwake = false;
};
} // namespace

TEST_F(Wiring, FieldsAreWiredAtCreationBeforeAwake) {
    // The marker has to be there before AddComponent, because this test never calls Run itself.
    root->AddComponent<Marker>("root");
    auto* reader = middle->AddComponent<AwakeReader>();
    EXPECT_TRUE(reader->seenInAwake);
    EXPECT_EQ(reader->above->label, "root");

    // The creation hook in the first wired class calls the virtual Run, which reaches Derived and
    // wires both tables. middle has no marker, so the search ends at root.
    auto* derived = leaf->AddComponent<Derived>();
    EXPECT_EQ(derived->inParents->label, "root") << "the base's fields are wired once the derived one exists";
}

} // namespace ComponentWiringTests
