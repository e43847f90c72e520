// The reactor on a character object: its authored reactions and those bound in the enclosing container,
// injected with the character's entity, switched with the component in list order, answering events
// raised on that entity.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/FieldTable.h"
#include "engine/scene/data/TemplateLibrary.h"
#include "engine/testing/EngineFixture.h"
#include "game/skull/ConditionsReaction.h"
#include "game/skull/MindFieldTables.h"
#include "game/skull/ReactionCondition.h"
#include "game/skull/ReactionSubscribeTo.h"
#include "game/skull/Reactor.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/proxies/EntityBehavior.h"

namespace {

using Verrin::Entities::Entity;
using WildWeave::BaseReaction;
using WildWeave::Reaction;
using WildWeave::Reactor;

// An empty payload is enough for these tests, because what matters is which entity the greeting is
// raised on and which reaction runs. The reactions below record the entity they were injected
// with, how often they ran and when they were switched, and the tests compare those records.
struct GreetEvent {};

// One log shared by all Greeted objects, with "+name" for enabling and "-name" for disabling in
// the order of the calls. The static outlives a single test, so SetUp has to clear it.
std::vector<std::string>& Switched() {
    static std::vector<std::string> switched;
    return switched;
}

// Answers greetings to the character it was injected with.
class Greeted final : public WildWeave::ConditionsReaction<GreetEvent> {
public:
    explicit Greeted(std::string name) : name(std::move(name)) {}
    void InjectMembers(Engine::DI::Injector& in) override { in(_entity); }
    // The target is compared first, so a greeting raised on another entity is refused without
    // asking the base class.
    bool IsValid(GreetEvent& e, Entity target, Entity source) override {
        return target == _entity && ConditionsReaction<GreetEvent>::IsValid(e, target, source);
    }
    void Execute(GreetEvent&, Entity, Entity) override { ++executed; }
    std::string name;
    Entity _entity;
    int executed = 0;

protected:
    // The entry is logged before the base call, and the base call must stay, since this override
    // replaces the base class's own switching.
    void OnEnable() override {
        Switched().push_back("+" + name);
        ConditionsReaction<GreetEvent>::OnEnable();
    }
    void OnDisable() override {
        Switched().push_back("-" + name);
        ConditionsReaction<GreetEvent>::OnDisable();
    }
};

// A condition holds its own entity, separate from that of the reaction it belongs to, so it
// accepts the character only once injection has reached the condition as well.
class IsCharacter final : public WildWeave::ReactionCondition<> {
public:
    void InjectMembers(Engine::DI::Injector& in) override { in(_entity); }
    bool IsValid(Entity target, Entity) override { return target == _entity; }
    Entity _entity;
};

class ReactorTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Switched().clear();
        character = Engine::SceneObject::Create("Character");
        // The object stays inactive while components are added, so a test can fill the reaction
        // list and inject the reactor before anything is enabled.
        character->SetActive(false);
        entity = character->AddComponent<Verrin::Entities::EntityBehavior>()->Entity();
        reactor = character->AddComponent<Reactor>();
        container = Engine::DI::DiContainer::Create();
    }
    Engine::SceneObject* character = nullptr;
    Reactor* reactor = nullptr;
    Entity entity;
    std::shared_ptr<Engine::DI::DiContainer> container;
};

TEST_F(ReactorTest, AuthoredThenBoundReactionsAreInjectedWithTheCharacterAndSwitchedInListOrder) {
    auto authored = std::make_shared<Greeted>("authored");
    auto condition = std::make_shared<IsCharacter>();
    authored->_conditions = {condition};
    auto bound = std::make_shared<Greeted>("bound");
    // The empty slot is deliberate: it keeps its place in the combined list, which gives authored
    // at 0, null at 1 and bound at 2, so the size is 3.
    reactor->_reactions = {authored, nullptr};
    container->Bind<Reaction>().FromInstance(std::shared_ptr<Reaction>(bound));
    container->Inject(*reactor);

    ASSERT_EQ(reactor->CombinedReactions().size(), 3u);
    EXPECT_EQ(reactor->CombinedReactions()[0], authored);
    EXPECT_EQ(reactor->CombinedReactions()[2], bound);
    EXPECT_EQ(authored->_entity, entity);
    EXPECT_EQ(bound->_entity, entity);
    EXPECT_EQ(condition->_entity, entity) << "a conditional reaction's conditions are injected too";
    EXPECT_FALSE(authored->IsEnabled()) << "off until the reactor is enabled";

    // Activating the object enables the reactor, which enables its reactions from first to last.
    // The null slot adds nothing to the log.
    character->SetActive(true);
    EXPECT_EQ(Switched(), (std::vector<std::string>{"+authored", "+bound"}));
    entity.Event(GreetEvent{}).Invoke();
    // This greeting goes to a fresh entity that no reaction was injected with, so the total must
    // not move.
    Entity::CreateEmpty().Event(GreetEvent{}).Invoke();
    // Both reactions target the same character, and the sum leaves open which of them ran, while
    // still failing if both did or neither.
    EXPECT_EQ(authored->executed + bound->executed, 1) << "one reaction, for the character's own greeting";

    Switched().clear();
    character->SetActive(false);
    EXPECT_EQ(Switched(), (std::vector<std::string>{"-authored", "-bound"}));
    // The enabled list belongs to the event type and not to one reactor, so a reaction left in it
    // would still be there for later tests.
    EXPECT_TRUE(BaseReaction<GreetEvent>::EnabledReactions().empty());
}

TEST_F(ReactorTest, AValidatingContainerOrAMissingProxyGivesTheNullEntity) {
    auto validated = std::make_shared<Greeted>("validated");
    // The reaction starts with a real entity, so finding a null one afterwards proves that
    // injection wrote it and did not merely leave the member alone.
    validated->_entity = Entity::CreateEmpty();
    reactor->_reactions = {validated};
    // The character does have an entity here, so the null result comes from the validation mode
    // alone.
    container->BeginValidation();
    container->Inject(*reactor);
    EXPECT_TRUE(validated->_entity.IsNull());

    Engine::SceneObject* bare = Engine::SceneObject::Create("No proxy");
    bare->SetActive(false);
    // No EntityBehavior is added to this object, so the reactor has no proxy to take an entity
    // from.
    auto* bareReactor = bare->AddComponent<Reactor>();
    auto lonely = std::make_shared<Greeted>("lonely");
    lonely->_entity = Entity::CreateEmpty();
    bareReactor->_reactions = {lonely};
    Engine::LogCapture log;
    // A new container that is not validating is used, which leaves the missing proxy as the only
    // cause of the null entity and of the single error.
    Engine::DI::DiContainer::Create()->Inject(*bareReactor);
    EXPECT_TRUE(lonely->_entity.IsNull());
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
}

// An authored reaction: its class and settings come from the scene data.
class Named final : public WildWeave::ReactionSubscribeTo<GreetEvent> {
public:
    bool IsValid(GreetEvent&, Entity, Entity) override { return true; }
    void Execute(GreetEvent&, Entity, Entity) override {}
    int32_t Importance() const override { return _importance; }
    int32_t _importance = 0;
};

TEST_F(ReactorTest, TheAuthoredListNamesEachReactionsClassAndEveryBuildMakesFreshReactions) {
    WildWeave::RegisterSkullMindFieldTables();
    Engine::FieldTables::RegisterOnce("Tests.Skull.Reactor", [] {
        // The name given here is what the "type" entries in the template text must match, and
        // "_importance" is the key the loader can fill.
        Engine::FieldTableBuilder<Named>("Tests.Skull.Named", "Tests").Implements<Reaction>().Field("_importance", &Named::_importance).Register();
    });
    // The list covers three kinds of entry: one with a setting, a null, and one without settings.
    // All three must come out at the same positions.
    const auto loaded = Engine::TemplateLibrary::LoadText(R"({
      "format": 1, "template": "tests-reactor",
      "root": {"name": "Authored", "components": [
        {"type": "WildWeave.Reactor", "fields": {"_reactions": [{"type": "Tests.Skull.Named", "_importance": 3}, null, {"type": "Tests.Skull.Named"}]}}
      ]}})",
                                                          "tests-reactor.json");
    ASSERT_EQ(loaded.loaded.size(), 1u);
    const Engine::ObjectTemplate* authored = Engine::TemplateLibrary::Find("tests-reactor");
    ASSERT_NE(authored, nullptr);
    Engine::SceneObject* first = Engine::Instantiate(*authored);
    Engine::SceneObject* second = Engine::Instantiate(*authored);
    const auto& reactions = first->GetComponent<Reactor>()->_reactions;
    ASSERT_EQ(reactions.size(), 3u);
    // The list holds base pointers, so the cast is what shows that the type name in the data
    // picked the class.
    auto* important = dynamic_cast<Named*>(reactions[0].get());
    ASSERT_NE(important, nullptr);
    EXPECT_EQ(important->_importance, 3);
    EXPECT_EQ(reactions[1], nullptr);
    ASSERT_NE(dynamic_cast<Named*>(reactions[2].get()), nullptr);
    EXPECT_NE(second->GetComponent<Reactor>()->_reactions[0], reactions[0]) << "each object has reactions of its own";
    // The library is reached through static calls and outlives this test, so the template is taken
    // out again.
    Engine::TemplateLibrary::Remove("tests-reactor");
}

} // namespace
