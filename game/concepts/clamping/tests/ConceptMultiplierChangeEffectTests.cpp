/*
 * Tests how handlers of multiplier changes choose the changes they report, and how the generic
 * handler turns them into spawned effects. The fixture sets up the concepts and the default
 * multiplier implementation, so each test drives real multiplier changes through
 * AbstractEntityConcept. One test records the reported calls to compare relative with absolute
 * concept paths; the other counts spawned templates through the spawn event.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/concepts/AbstractConceptInitializer.h"
#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/DefaultMultiplierImplementation.h"
#include "game/concepts/clamping/ConceptMultiplierChangeEffectHandler.h"
#include "game/concepts/clamping/GenericConceptMultiplierChangeEffectHandler.h"
#include "game/concepts/testing/ConceptRecorder.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities-spawning/SpawnComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/Entities.h"

namespace ConceptMultiplierChangeEffectTests {

using Verrin::Entities::Entity;
using namespace WildWeave;

namespace {

// One reported call, kept in order of arrival so that a test can check both the entity and the
// values before and after.
struct Seen {
    Entity entity;
    float prev, now;
};

class RecordingHandler final : public ConceptMultiplierChangeEffectHandler {
public:
    std::vector<Seen> seen;

protected:
    void OnMultiplierChanged(Entity entity, float prevValue, float newValue) override {
        seen.push_back({entity, prevValue, newValue});
    }
};

class ChangeEffectTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AbstractConceptInitializer::OnInitialize();
        Engine::SceneObject::Create("Multipliers")->AddComponent<DefaultMultiplierImplementation>();
    }
    // Builds a handler of either class on its own object. The object is inactive while the
    // component is added, so the path and the resolve type are set before the handler is enabled.
    template <class T>
    T* Handler(std::vector<Engine::TypeId> path, ConceptMultiplierChangeEffectHandler::ResolveType type) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Handler");
        o->SetActive(false);
        T* handler = o->AddComponent<T>();
        handler->_sourceConcept = AbstractEntityConceptResolver(std::move(path));
        handler->_type = type;
        o->SetActive(true);
        return handler;
    }
    // The centre of mass is needed because the generic handler places the effect of an ordinary
    // entity there.
    static Entity Object() {
        const Entity e = Entity::CreateEmpty();
        e.Set(Verrin::Entities::Components::CenterOfMassComponent{});
        return e;
    }
};

using Type = ConceptMultiplierChangeEffectHandler::ResolveType;

} // namespace

TEST_F(ChangeEffectTest, ChangesOfMatchingPathsAreReportedWithTheValueBefore) {
    auto* relative = Handler<RecordingHandler>({Engine::TypeId::Of<SizeConcept>()}, Type::Relative);
    auto* absolute = Handler<RecordingHandler>({Engine::TypeId::Of<SizeConcept>()}, Type::Absolute);
    const Entity owner = Object();
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(owner, 2.0f);
    // Modifying multiplies the current value, so 2 becomes 2 * 3 = 6 and the value before is 2.
    AbstractEntityConcept::ModifyMultiplierOfConcept<SizeConcept>(owner, 3.0f);
    ASSERT_EQ(relative->seen.size(), 2u);
    EXPECT_EQ(relative->seen[0].entity, owner);
    EXPECT_FLOAT_EQ(relative->seen[0].prev, 1.0f) << "no value before: 1";
    EXPECT_FLOAT_EQ(relative->seen[1].prev, 2.0f);
    EXPECT_FLOAT_EQ(relative->seen[1].now, 6.0f);
    EXPECT_EQ(absolute->seen.size(), 2u);

    // The size of an entity's magic ends a longer chain: only the relative path matches it.
    const Entity magic = SubConceptComponentExtensions::GetOrAddSubConcept<MagicConcept>(owner).Entity;
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(magic, 4.0f);
    EXPECT_EQ(relative->seen.size(), 3u);
    EXPECT_EQ(relative->seen.back().entity, owner) << "reported with the root owner";
    EXPECT_EQ(absolute->seen.size(), 2u);

    // The path runs from the owner outwards: the magic of the entity first, then the size of that
    // magic.
    auto* magicSize = Handler<RecordingHandler>({Engine::TypeId::Of<MagicConcept>(), Engine::TypeId::Of<SizeConcept>()},
                                                Type::Absolute);
    const Entity other = Object();
    // The plain size of the entity does not match the two-step path; only the next change, to the
    // size of its magic, does, which leaves one entry.
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(other, 5.0f);
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(
        SubConceptComponentExtensions::GetOrAddSubConcept<MagicConcept>(other).Entity, 5.0f);
    ASSERT_EQ(magicSize->seen.size(), 1u);
    EXPECT_EQ(magicSize->seen[0].entity, other);
}

TEST_F(ChangeEffectTest, IncreaseAndDecreaseEffectsSkipNoChangeChildrenAndMarkedEntities) {
    // Both templates are inactive, so they serve as sources for spawning and are not live effects
    // themselves.
    Engine::SceneObject* up = Engine::SceneObject::Create("Up");
    Engine::SceneObject* down = Engine::SceneObject::Create("Down");
    up->SetActive(false);
    down->SetActive(false);
    Engine::SceneObject* o = Engine::SceneObject::Create("Effects");
    o->SetActive(false);
    auto* effects = o->AddComponent<GenericConceptMultiplierChangeEffectHandler>();
    effects->_sourceConcept = AbstractEntityConceptResolver({Engine::TypeId::Of<SizeConcept>()});
    effects->_increasePrefab = up;
    effects->_decreasePrefab = down;
    o->SetActive(true);
    Testing::EntityEventRecorder<Verrin::Entities::Spawning::EntitySpawnedEvent> spawned;
    // Lists the effects spawned so far by template name. Spawned entities without a
    // PrefabComponent are skipped, and a template other than the increase one is listed as "down".
    const auto templates = [&] {
        std::vector<std::string> names;
        for (const auto& entry : spawned.Entries) {
            Verrin::Entities::Spawning::PrefabComponent prefab;
            if (entry.Target.TryGet(prefab)) names.push_back(prefab.Prefab.GameObject() == up ? "up" : "down");
        }
        return names;
    };

    const Entity box = Object();
    // The size goes from 1 to 2 (up), from 2 to 0.5 (down) and from 0.5 to 0.5, which is no change
    // and plays nothing.
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(box, 2.0f);
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(box, 0.5f);
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(box, 0.5f);
    EXPECT_EQ(templates(), (std::vector<std::string>{"up", "down"}));

    // The child has a centre of mass and a real change from 1 to 3, so only its place under the
    // box keeps the effect from playing.
    const Entity child = Object();
    child.MakeChildOf(box);
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(child, 3.0f);
    const Entity quiet = Object();
    quiet.Add(Verrin::Entities::Components::DontPlayConceptEffectsComponent{});
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(quiet, 3.0f);
    // Still the two effects of the box: neither the child nor the marked entity added one.
    EXPECT_EQ(templates().size(), 2u);
}

} // namespace ConceptMultiplierChangeEffectTests
