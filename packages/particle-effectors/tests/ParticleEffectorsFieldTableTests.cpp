// The stored fields of the effectors, the per-system component and the counter, read from a template file
// and instantiated: every field lands, references land on the instance, and the gravity effector's former
// stored name and multiplier name still read.
#include "ParticleEffectorTest.h"
#include "engine/particles/ParticlesFieldTables.h"
#include "engine/scene/data/TemplateLibrary.h"
#include "packages/particle-effectors/FieldTables.h"
#include "packages/particle-effectors/GravityParticleEffector.h"
#include "packages/particle-effectors/ParticleCountWithinRadius.h"
#include "packages/particle-effectors/ParticleSystemEffectors.h"

namespace ParticleEffectorsFieldTableTests {

using Engine::Vector3;
using Verrin::ParticleEffectors::ParticleCountWithinRadius;
using Verrin::ParticleEffectors::ParticleSystemEffectors;
using Verrin::ParticleEffectors::Effectors::GravityParticleEffector;

// Registers the field tables that the template's component types and fields are read through.
class ParticleEffectorsFieldTableTest : public ParticleEffectorsTest::ParticleEffectorTest {
protected:
    // The tables are registered after the base class has reset the engine and before a template is
    // loaded. The engine's particle tables are needed too, because the template contains a
    // ParticleSystem.
    void SetUp() override {
        ParticleEffectorTest::SetUp();
        Engine::RegisterParticlesFieldTables();
        Verrin::ParticleEffectors::RegisterParticleEffectorsFieldTables();
    }
};

TEST_F(ParticleEffectorsFieldTableTest, ATemplateFileSetsEveryFieldAndItsInstanceListsItsOwnEffectors) {
    // The fields get values that differ from one another where they can, so a value landing in the
    // wrong field shows. References use the "id" of an object further down the file, so they must
    // resolve to objects not read yet. The second child uses the former type name and
    // "_forceMultiplier", where the first uses the current type name and "ForceMultiplier".
    const auto result = Engine::TemplateLibrary::LoadText(R"({
      "format": 1, "template": "pulled",
      "root": {"name": "Pulled", "components": [
        {"type": "Engine.ParticleSystem"},
        {"type": "Verrin.ParticleEffectors.ParticleSystemEffectors", "fields": {"_layerMask": 6, "_particleEffectors": ["goal", null, "old"]}},
        {"type": "Verrin.ParticleEffectors.ParticleCountWithinRadius", "fields": {"_centerOfRadius": "goal", "_radius": 0.3, "_lifeTimeMultiplier": 0}}
      ], "children": [
        {"name": "Goal", "id": "goal", "components": [
          {"type": "Verrin.ParticleEffectors.Effectors.GravityParticleEffector", "fields": {
            "_layers": 4, "_order": 3, "_radiusMin": 0.25, "_radiusMax": 2.5, "_force": 4, "_vector": [0, 1, 0],
            "_maxDrag": 2, "_limitedGravity": true, "ForceMultiplier": 0.5, "_randomOffsetPosition": true,
            "_randomOffsetRotation": true, "_randomGoalOffset": true, "_negativeForceEnabled": true}}
        ]},
        {"name": "Old", "id": "old", "components": [
          {"type": "Verrin.ParticleEffectors.GravityParticleEffector", "fields": {"_forceMultiplier": 0.25}}
        ]}
      ]}})",
                                                          "pulled.json");
    // The first load error is printed, if there is one, because the checks below would otherwise
    // fail without saying why.
    ASSERT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors.front().message);
    Engine::SceneObject* instance = Engine::Instantiate(*Engine::TemplateLibrary::Find("pulled"));
    ASSERT_NE(instance, nullptr);
    // Children are found by their "name", Goal and Old, not by the lower-case "id" that references
    // use.
    auto* goal = instance->transform().Find("Goal")->sceneObject().GetComponent<GravityParticleEffector>();
    auto* old = instance->transform().Find("Old")->sceneObject().GetComponent<GravityParticleEffector>();
    ASSERT_NE(goal, nullptr);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(goal->Layers(), 4);
    EXPECT_EQ(goal->Order(), 3);
    EXPECT_FLOAT_EQ(goal->RadiusMin(), 0.25f);
    EXPECT_FLOAT_EQ(goal->RadiusMax(), 2.5f);
    EXPECT_FLOAT_EQ(goal->Force(), 4.0f);
    EXPECT_EQ(goal->Vector(), Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(goal->MaxDrag(), 2.0f);
    EXPECT_FLOAT_EQ(goal->ForceMultiplier(), 0.5f);
    EXPECT_TRUE(goal->LimitedGravity() && goal->RandomOffsetPosition() && goal->RandomOffsetRotation() &&
                goal->RandomGoalOffset() && goal->NegativeForceEnabled());
    EXPECT_FLOAT_EQ(old->ForceMultiplier(), 0.25f);
    // The old effector's entry stores the multiplier alone, so its maximum radius stays at the
    // default of 1.
    EXPECT_FLOAT_EQ(old->RadiusMax(), 1.0f) << "defaults for what the file leaves out";

    auto* effects = instance->GetComponent<ParticleSystemEffectors>();
    ASSERT_NE(effects, nullptr);
    // The stored 6 is taken as the mask's bits, 0b110, and not as a layer number.
    EXPECT_EQ(effects->layerMask().value, 6);
    ASSERT_EQ(effects->particleEffectors().size(), 3u);
    // The list keeps its length and order: the null in the middle stays as an empty entry instead
    // of being dropped, so old is still at index 2. Pointing at the template's effector would make
    // instances share one goal.
    EXPECT_EQ(effects->particleEffectors()[0].Get(), goal) << "the instance's own effector, not the template's";
    EXPECT_EQ(effects->particleEffectors()[1].Get(), nullptr);
    EXPECT_EQ(effects->particleEffectors()[2].Get(), old);
    auto* counter = instance->GetComponent<ParticleCountWithinRadius>();
    ASSERT_NE(counter, nullptr);
    // The same "goal" reference gives an effector in the list above and a transform here: the type
    // of the field decides which part of the object it lands on.
    EXPECT_EQ(counter->CenterOfRadius(), &goal->transform());
    EXPECT_FLOAT_EQ(counter->Radius(), 0.3f);
    EXPECT_FLOAT_EQ(counter->LifeTimeMultiplier(), 0.0f);

    // A copy made in code (a pooled clone) lists the copy's effectors too.
    Engine::SceneObject* copy = Engine::Instantiate(*instance);
    auto* copyEffects = copy->GetComponent<ParticleSystemEffectors>();
    // Copying a live object must redirect its references in the same way. If the list still
    // pointed at the first instance's Goal, the clone's particles would be pulled towards another
    // object.
    EXPECT_EQ(copyEffects->particleEffectors()[0].Get(), copy->transform().Find("Goal")->sceneObject().GetComponent<GravityParticleEffector>());
    EXPECT_EQ(copyEffects->layerMask().value, 6);
    // Plain values such as the order of 3 are carried over to the copy as well, not reset to their
    // defaults.
    EXPECT_EQ(copy->transform().Find("Goal")->sceneObject().GetComponent<GravityParticleEffector>()->Order(), 3);
}

} // namespace ParticleEffectorsFieldTableTests
