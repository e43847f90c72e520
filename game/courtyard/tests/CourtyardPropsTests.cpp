/*
 * Checks four courtyard props through the engine's own stepping: the combiner that gives several
 * renderers one material, the constant force on an articulation, the collision relay and the
 * volume knob. The tests of the first three share a fixture that gathers the engine's error
 * messages, while the knob's fixture gathers its power changes. The combiner does its work in the
 * first step after it is made, so its settings have to be written before Steps is called. The knob
 * and the collision relay answer within the call itself and need no step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/PhysicsFixture.h"
#include "game/courtyard/ArticulationConstantForce.h"
#include "game/courtyard/CombineMaterialsToSingleInstance.h"
#include "game/courtyard/OnCollisionEnterDelegate.h"
#include "game/courtyard/VolumeKnob.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/EntityBehavior.h"

namespace {

using Engine::Color;
using Engine::Handle;
using Engine::Material;
using Engine::Renderer;
using Engine::SceneObject;
using WildWeave::CombineMaterialsToSingleInstance;

// Listens to the log for the length of a test, so that a test can compare the exact errors a
// component reports.
class CourtyardPropsTest : public PhysicsTest::PhysicsFixture {
protected:
    // Hands over the errors and empties the list, so that each case of a loop sees its own.
    std::vector<std::string> TakeErrors() {
        std::vector<std::string> out;
        out.swap(errors);
        return out;
    }
    void SetUp() override {
        PhysicsFixture::SetUp();
        Engine::Log::AddListener(listener);
    }
    // The listener captures this fixture and has to be off the log before the fixture is gone.
    void TearDown() override {
        Engine::Log::RemoveListener(listener);
        PhysicsFixture::TearDown();
    }
    // Each call makes a new material, so two renderers differ in theirs even when the material
    // names are equal. The two colours are the start values the combiner is expected to report.
    static Renderer* MakeRenderer(const std::string& name, const char* materialName) {
        auto* renderer = SceneObject::Create(name)->AddComponent<Engine::MeshRenderer>();
        auto* material = new Material("Creature");
        material->SetName(materialName);
        material->SetColor(Color{0.5f, 0.5f, 0.5f, 1});
        material->SetColor("_EmissionColor", Color{0, 0.3f, 1, 1});
        renderer->SetSharedMaterial(material);
        return renderer;
    }
    // Sets the combiner up without stepping, so a test can still add settings such as a dependency
    // or the random colours. The index is the material slot the shared copy goes into.
    static CombineMaterialsToSingleInstance* MakeCombiner(std::vector<Handle<Renderer>> renderers, int index) {
        auto* combiner = SceneObject::Create("Combiner")->AddComponent<CombineMaterialsToSingleInstance>();
        combiner->SetRenderers(std::move(renderers));
        combiner->SetMaterialIndex(index);
        return combiner;
    }

    std::vector<std::string> errors;
    // Kept as a member so that SetUp and TearDown pass the same delegate. Entries that are not
    // errors are let through unrecorded.
    Engine::LogListener listener = Engine::LogListener::FromLambda(this, [this](const Engine::LogEntry& e) {
        if (e.type == Engine::LogType::Error) errors.push_back(e.message);
    });
};

// Body and head start with two different materials and end with the same third one. The start
// colours are those MakeRenderer wrote, taken over unchanged because no random colour is asked
// for.
TEST_F(CourtyardPropsTest, RenderersShareOneCopyAndKeepTheStartColours) {
    Renderer* body = MakeRenderer("Body", "Skin");
    Renderer* head = MakeRenderer("Head", "Other");
    Material* original = body->sharedMaterial();
    CombineMaterialsToSingleInstance* combiner = MakeCombiner({body, head}, 0);
    Steps(1);
    Material* shared = combiner->GetSharedMaterial();
    ASSERT_NE(shared, nullptr);
    EXPECT_NE(shared, original) << "a copy, not the asset";
    EXPECT_EQ(body->sharedMaterial(), shared);
    EXPECT_EQ(head->sharedMaterial(), shared);
    EXPECT_EQ(combiner->GetStartColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(combiner->GetEmissionStartColor(), (Color{0, 0.3f, 1, 1}));

    // A handle reads as null once its object is destroyed, where a plain pointer would be left
    // dangling and could not be asked.
    const Handle<Material> copy = shared;
    Engine::Object::DestroyImmediate(&combiner->sceneObject());
    Steps(1);
    EXPECT_EQ(copy.Get(), nullptr) << "the copy goes with its component";
    EXPECT_TRUE(TakeErrors().empty());
}

// One renderer stands in both lists and starts with a single material. The skin goes into slot 0
// and the eyes into slot 1, so its list has to grow to two without either combiner overwriting the
// other's slot. The dependency tells the skin's combiner about the eyes'.
TEST_F(CourtyardPropsTest, OverlappingRenderersKeepBothSharedMaterials) {
    Renderer* a = MakeRenderer("A", "Skin");
    Renderer* both = MakeRenderer("Both", "Skin");
    Renderer* b = MakeRenderer("B", "Eyes");
    CombineMaterialsToSingleInstance* eyes = MakeCombiner({b, both}, 1);
    CombineMaterialsToSingleInstance* skin = MakeCombiner({a, both}, 0);
    skin->SetDependencyToAnother(eyes);
    Steps(1);
    ASSERT_NE(eyes->GetSharedMaterial(), nullptr);
    ASSERT_NE(skin->GetSharedMaterial(), nullptr);
    // Asserted, not expected, because the next lines index both slots.
    ASSERT_EQ(both->sharedMaterials().size(), 2u);
    EXPECT_EQ(both->sharedMaterials()[0].Get(), skin->GetSharedMaterial());
    EXPECT_EQ(both->sharedMaterials()[1].Get(), eyes->GetSharedMaterial());
    EXPECT_EQ(a->sharedMaterials().size(), 1u) << "a renderer of one list only gets that one";
}

// Both cases log exactly one error and leave the shared material null. The first combiner is still
// there while the second case steps, so the comparison also shows that the error is reported once
// and not again on later steps.
TEST_F(CourtyardPropsTest, NothingToShareIsLoggedAndChangesNothing) {
    struct Case {
        const char* what;
        bool noRenderers;
        bool nullFirst;
        std::vector<std::string> errors;
    };
    const std::vector<Case> cases = {
        {"empty list", true, false, {"Renderer count was 0, returning"}},
        {"missing first renderer", false, true, {"Renderer was null"}},
    };
    for (const Case& c : cases) {
        Renderer* kept = MakeRenderer("Kept", "Skin");
        Material* original = kept->sharedMaterial();
        std::vector<Handle<Renderer>> renderers;
        // The second entry is a valid renderer, so a missing first one is enough to stop the whole
        // list.
        if (!c.noRenderers) renderers = {Handle<Renderer>(), kept};
        CombineMaterialsToSingleInstance* combiner = MakeCombiner(renderers, 0);
        Steps(1);
        EXPECT_EQ(combiner->GetSharedMaterial(), nullptr) << c.what;
        EXPECT_EQ(kept->sharedMaterial(), original) << c.what;
        EXPECT_EQ(TakeErrors(), c.errors) << c.what;
    }
}

// Both colours have red 1 and blue 0, and the intensity range is a single value, 2. That leaves
// green as the one channel free to vary: halfway between them, (1, 0.5, 0) times 2 gives (2, 1,
// 0).
TEST_F(CourtyardPropsTest, TheRandomStartEmissionLiesBetweenTheTwoColoursTimesTheIntensity) {
    Renderer* body = MakeRenderer("Body", "Skin");
    CombineMaterialsToSingleInstance* combiner = MakeCombiner({body}, 0);
    combiner->SetRandomizeStartEmissionColor(true);
    combiner->SetFirstRandomStartEmissionColor(Color{1, 0, 0, 1});
    combiner->SetSecondRandomStartEmissionColor(Color{1, 1, 0, 1});
    combiner->SetRandomEmissionIntensity({2.0f, 2.0f});
    Steps(1);
    const Color emission = combiner->GetEmissionStartColor();
    EXPECT_FLOAT_EQ(emission.r, 2.0f);
    EXPECT_GE(emission.g, 0.0f);
    EXPECT_LE(emission.g, 2.0f);
    EXPECT_FLOAT_EQ(emission.b, 0.0f);
    // The reported start colour and the one written to the material have to be the same roll, not
    // two separate ones.
    EXPECT_EQ(combiner->GetSharedMaterial()->GetColor("_EmissionColor"), emission);
}

// The body is turned so that its own x axis points along world -z. The same force of (1, 0, 0)
// therefore pushes along x in the world frame and along -z in the local one, and each direction
// gives a dot product of 0 for the other case.
TEST_F(CourtyardPropsTest, TheConstantForceActsWhileEnabledInTheChosenFrame) {
    struct Case {
        bool local;
        Engine::Vector3 expectedDirection; // of the body turned 90 degrees about y
    };
    const std::vector<Case> cases = {{false, {1, 0, 0}}, {true, {0, 0, -1}}};
    for (const Case& c : cases) {
        SceneObject* object = Node("Spring", {0, 5, 0});
        object->transform().SetRotation(Engine::Quaternion::Euler({0, 90, 0}));
        auto* body = object->AddComponent<Engine::ArticulationBody>();
        // Without gravity the speed comes from the constant force alone, which the magnitude check
        // relies on.
        body->SetUseGravity(false);
        auto* force = object->AddComponent<WildWeave::ArticulationConstantForce>();
        force->SetForce({1, 0, 0});
        force->SetIsLocal(c.local);
        force->SetForceMultiplier(3.0f);
        Steps(5);
        const Engine::Vector3 velocity = body->velocity();
        EXPECT_GT(Engine::Vector3::Dot(velocity, c.expectedDirection), 0.0f) << c.local;
        // Speed is force times time over mass: 1 x 3 over five steps of 0.02 s gives 0.3 divided
        // by the mass.
        EXPECT_NEAR(velocity.magnitude(), 3.0f * 5 * Engine::Time::fixedDeltaTime() / body->mass(), 0.02f) << c.local;

        force->SetEnabled(false);
        Steps(3);
        // The body keeps moving, so the test asks that its speed does not grow; damping may lower
        // it.
        EXPECT_LE(body->velocity().magnitude(), velocity.magnitude() + 1e-5f) << "no push while disabled";
        Engine::Object::DestroyImmediate(object);
    }
}

// The first callback takes itself off and adds the second in the middle of a raise. The second
// must wait for the next raise, and the first must not run again then. With both gone, a third
// raise leaves the count at 2.
TEST_F(CourtyardPropsTest, CollisionCallbacksMayComeAndGoWhileRaised) {
    auto* relay = Node("Body Part")->AddComponent<WildWeave::OnCollisionEnterDelegate>();
    std::vector<std::string> calls;
    using Callback = Engine::Delegate<void(const Engine::Collision&)>;
    const Callback second = Callback::FromLambda(&calls, [&calls](const Engine::Collision&) { calls.push_back("second"); });
    // Declared before it is assigned, because the lambda refers to it by reference in order to
    // remove itself.
    Callback first;
    first = Callback::FromLambda(relay, [&](const Engine::Collision&) {
        calls.push_back("first");
        relay->onCollisionEnterCallback().Remove(first);
        relay->onCollisionEnterCallback().Add(second);
    });
    relay->onCollisionEnterCallback().Add(first);

    const Engine::Collision collision;
    relay->OnCollisionEnter(collision);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"})) << "a raise runs the callbacks it began with";
    relay->OnCollisionEnter(collision);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    relay->onCollisionEnterCallback().Remove(second);
    relay->OnCollisionEnter(collision);
    EXPECT_EQ(calls.size(), 2u);
}

} // namespace

namespace {

using WildWeave::VolumeKnob;

class VolumeKnobTest : public PhysicsTest::PhysicsFixture {
protected:
    VolumeKnob* MakeKnob() {
        auto* knob = Node("Knob")->AddComponent<VolumeKnob>();
        knob->PowerChangedEvent().Add(Engine::Delegate<void(bool)>::FromLambda(this, [this](bool on) { switched.push_back(on); }));
        return knob;
    }
    // One entry for each power event, true for on, in the order raised.
    std::vector<bool> switched;
};

// The cases run in order on one knob, so each starts from the last one's power state. With a power
// value of 0.1 the switch lies at 0.05, and the volume is the rest of the range scaled to 0..1:
// 0.55 gives 0.45 / 0.9 = 0.5. From 0.05 to 0.1 the knob is on but silent. The first write of
// 0.049 raises nothing, as the knob was off already.
TEST_F(VolumeKnobTest, HalfThePowerValueIsTheSwitchAndTheRestIsTheVolume) {
    struct Case {
        float value;
        bool on;
        float volume;
    };
    const std::vector<Case> cases = {
        {0.049f, false, 0.0f}, {0.05f, true, 0.0f}, {0.1f, true, 0.0f}, {0.55f, true, 0.5f}, {1.0f, true, 1.0f}, {0.0f, false, 0.0f},
    };
    VolumeKnob* knob = MakeKnob();
    EXPECT_FALSE(knob->IsPoweredOn()) << "off until the first write, whatever the start value";
    for (const Case& c : cases) {
        knob->SetValue(c.value);
        EXPECT_EQ(knob->IsPoweredOn(), c.on) << c.value;
        EXPECT_NEAR(knob->Volume(), c.volume, 1e-4f) << c.value;
    }
    EXPECT_EQ(switched, (std::vector<bool>{true, false})) << "one event per change of power";

    // A power value of 1 leaves no range for the volume, and scaling would be 0 / 0; the volume
    // has to come out as 0.
    knob->SetPowerValue(1.0f);
    knob->SetValue(1.0f);
    EXPECT_FLOAT_EQ(knob->Volume(), 0.0f);
}

} // namespace

namespace {

// The knob is built here by hand because it needs an entity on its object to hear interactions.
// Each one acts as soon as the component is added, so there is no step between the calls.
TEST_F(VolumeKnobTest, AnInteractionStepsTheVolumeUpAndWrapsToOff) {
    SceneObject* object = Node("Radio Knob");
    object->AddComponent<Verrin::Entities::EntityBehavior>();
    auto* knob = object->AddComponent<VolumeKnob>();
    knob->PowerChangedEvent().Add(Engine::Delegate<void(bool)>::FromLambda(this, [this](bool on) { switched.push_back(on); }));
    Verrin::Entities::Entity entity = object->GetComponent<Verrin::Entities::EntityBehavior>()->Entity();
    ASSERT_FALSE(entity.IsNull());
    knob->SetValue(0.85f);
    // Writing 0.85 switched the knob on and was recorded; clearing leaves the event of the wrap to
    // off as the one to check.
    switched.clear();
    using Verrin::Entities::Components::Interaction::IsInteractedComponent;
    entity.Add(IsInteractedComponent(Verrin::Entities::Entity::Null));
    EXPECT_NEAR(knob->Value(), 1.0f, 1e-4f) << "0.85 + 0.2 stops at the end";
    entity.Remove<IsInteractedComponent>();
    entity.Add(IsInteractedComponent(Verrin::Entities::Entity::Null)); // 1.2 is past 1.1: off
    EXPECT_NEAR(knob->Value(), 0.0f, 1e-4f);
    EXPECT_FALSE(knob->IsPoweredOn());
    EXPECT_EQ(switched, (std::vector<bool>{false}));

    // Starts from 0, so a knob that still listened would move to 0.2.
    knob->SetEnabled(false);
    entity.Remove<IsInteractedComponent>();
    entity.Add(IsInteractedComponent(Verrin::Entities::Entity::Null));
    EXPECT_NEAR(knob->Value(), 0.0f, 1e-4f) << "a disabled knob does not listen";
}

} // namespace
