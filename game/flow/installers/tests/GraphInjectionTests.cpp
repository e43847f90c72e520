/*
 * Boots small scenes and checks whether services bound in the scene's container reach
 * behaviour-tree tasks, state-machine tasks and generated dungeon tiles before they first run. The
 * fixture binds a named service for the scene "Ruins"; tasks and lamps ask for it in InjectMembers
 * and write to a shared call log whether they had it. Injection that never comes shows as a
 * "blind" entry or a null pointer, not as a crash. Scenes are registered before boot, since the
 * builder callbacks run during boot and hand the objects they make back to the test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "InstallerTestSupport.h"
#include "engine/behaviour/BehaviourTree.h"
#include "engine/behaviour/GraphOwner.h"
#include "engine/behaviour/StateMachine.h"
#include "engine/behaviour/TaskLists.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Application.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/dungeon/Doorway.h"
#include "engine/dungeon/DungeonFlowBuilder.h"
#include "engine/dungeon/RuntimeDungeon.h"
#include "engine/dungeon/Tile.h"
#include "game/flow/installers/injection/BehaviourTreeAutoInjector.h"
#include "game/flow/installers/services/DungeonPrefabInstantiator.h"
#include "game/flow/installers/injection/StateMachineAutoInjector.h"

namespace GraphInjectionTests {

using namespace InstallerTest;
using namespace Engine::BT;
using Engine::SceneObject;
using Verrin::WildWeave::BehaviourTreeAutoInjector;
using Verrin::WildWeave::DungeonPrefabInstantiator;
using Verrin::WildWeave::StateMachineAutoInjector;
using ::testing::ElementsAre;

namespace {

// The name travels into the log entries, so an entry shows which instance arrived and not merely
// that one did.
struct Sense {
    std::string name;
};

// Tasks that say, when they first run, whether injection reached them.
class Look final : public ActionTask {
public:
    // The tag starts each log entry, which lets a test pick out the entries of one creature.
    explicit Look(std::string tag) : _tag(std::move(tag)) {}
    // Until this is called the pointer stays null, and that is what the tests detect.
    void InjectMembers(Engine::DI::Injector& in) override { in(sense); }
    std::shared_ptr<Sense> sense;

protected:
    // With tag "guard" the entry is "guard sees ruins" after injection and "guard blind" without
    // it.
    void OnExecute() override {
        EngineTesting::Calls().push_back(_tag + (sense ? " sees " + sense->name : " blind"));
        // Success lets the enclosing sequence go on to its next child; a failure here would keep
        // the sub-tree from running.
        EndAction(true);
    }

private:
    std::string _tag;
};

// Holds once injected. The tests read its pointer directly, so a condition that is never checked
// can still prove that injection found it.
class Heard final : public ConditionTask {
public:
    void InjectMembers(Engine::DI::Injector& in) override { in(sense); }
    std::shared_ptr<Sense> sense;

protected:
    bool OnCheck() override { return sense != nullptr; }
};

// A tree whose root sequence runs a look, a nested sub-tree's look, then checks a condition nested two
// lists deep; a concurrent state sits in the sub-tree.
struct Creature {
    BehaviourTreeOwner* owner = nullptr;
    // Points at a task owned by the tree. Moving the unique pointers into the node and the owner
    // leaves the task at the same address, so this stays good while the graph lives.
    Heard* deepCondition = nullptr;
    // The condition of the sub-tree's concurrent state, once the sub-tree's instance exists.
    std::shared_ptr<Heard*> nestedConcurrent;

    // Builds the whole tree first and hands it to the owner last, so the owner receives a complete
    // graph. The sub-tree is given as a factory and does not exist yet when this returns.
    static Creature On(SceneObject& object, const std::string& tag) {
        Creature c;
        auto tree = std::make_unique<BehaviourTree>();
        // One pass gives each look a single entry; a repeating tree would break the exact lists
        // the tests compare against.
        tree->repeat = false;
        auto& root = tree->AddNode<Sequencer>();
        auto& look = tree->AddNode<ActionNode>();
        look.action = std::make_unique<Look>(tag);
        auto& sub = tree->AddNode<SubTree>();
        // A shared cell, because the condition is created long after this function has returned.
        // The factory writes its address here and the returned Creature reads the same cell; null
        // means the sub-tree was never made.
        auto concurrent = std::make_shared<Heard*>(nullptr);
        c.nestedConcurrent = concurrent;
        // Captures by value: the factory runs later, when the tag parameter and the local pointer
        // are gone.
        sub.makeTree = [tag, concurrent] {
            auto t = std::make_unique<BehaviourTree>();
            auto& a = t->AddNode<ActionNode>();
            a.action = std::make_unique<Look>(tag + " sub");
            // Not linked to the prime node, so its condition can be found by going through the
            // graph's nodes but not by following the run from the start.
            auto& side = t->AddNode<ConcurrentState>();
            *concurrent = &side.conditionList.Add<Heard>();
            t->primeNode = &a;
            return t;
        };
        auto& check = tree->AddNode<ConditionNode>();
        auto outer = std::make_unique<ConditionList>();
        auto& inner = outer->Add<ConditionList>();
        c.deepCondition = &inner.Add<Heard>();
        check.condition = std::move(outer);
        // The order of adding is the order of running, so "guard" logs before "guard sub" and the
        // condition comes last.
        root.Add(look).Add(sub).Add(check);
        tree->primeNode = &root;
        c.owner = object.AddComponent<BehaviourTreeOwner>();
        c.owner->SetGraph(std::move(tree));
        return c;
    }
};

// Tests use this to tell a missing injector (0) from a doubled one (2).
template <class T>
std::size_t Count(const SceneObject& object) {
    std::vector<T*> found;
    object.GetComponents(found);
    return found.size();
}

class GraphInjectionTest : public InstallerFixture {
protected:
    void SetUp() override {
        InstallerFixture::SetUp();
        Engine::GameRuntime::Register();
        // The binding belongs to the scene "Ruins"; a scene under another name gets no Sense from
        // here.
        Engine::GameRuntime::AddSceneInstaller("Ruins", [] {
            class Senses final : public Engine::DI::Installer {
                void InstallBindings() override { Container().Bind<Sense>().FromInstance(Sense{"ruins"}); }
            };
            return std::make_shared<Senses>();
        });
    }
};

} // namespace

// Puts one injector on an object without a graph and expects exactly one on each graph owner,
// whether the owner is active, switched off, already equipped or a state machine.
TEST_F(GraphInjectionTest, ASceneInjectorGivesEveryGraphOwnerOneInjectorAndEveryTaskItsServices) {
    struct Made {
        SceneObject* guard;
        SceneObject* sleeper;
        SceneObject* keeper;
        SceneObject* machine;
        Creature guardGraph;
    };
    // Shared with the scene callback, which fills it during boot. Its object pointers have no
    // value before that, so they are read after Boot.
    auto made = std::make_shared<Made>();
    Engine::SceneManager::RegisterScene("Ruins", [made](Engine::Scene& scene) {
        scene.CreateSceneObject("context")->AddComponent<BehaviourTreeAutoInjector>();
        made->guard = scene.CreateSceneObject("guard");
        made->guardGraph = Creature::On(*made->guard, "guard");
        // An owner on an object switched off under an active parent.
        SceneObject* camp = scene.CreateSceneObject("camp");
        made->sleeper = SceneObject::Create("sleeper", &camp->transform());
        // Switched off before the owner is added, so the graph cannot start during the first frame
        // and its entries appear after the later wake.
        made->sleeper->SetActive(false);
        Creature::On(*made->sleeper, "sleeper");
        // An owner that carries its injector already.
        made->keeper = scene.CreateSceneObject("keeper");
        Creature::On(*made->keeper, "keeper");
        // The count of 1 below shows that an owner with an injector is not given a second.
        made->keeper->AddComponent<BehaviourTreeAutoInjector>();
        // A state-machine owner is a graph owner too.
        made->machine = scene.CreateSceneObject("machine");
        made->machine->AddComponent<FSMOwner>();
    });
    // Created before boot so that errors logged while the scene is built and injected are caught
    // too.
    Engine::LogCapture log;
    Engine::Application::Boot("Ruins");
    Frames(1);

    EXPECT_EQ(Count<BehaviourTreeAutoInjector>(*made->guard), 1u);
    // The injector is already there although the object has not woken; only its work waits.
    EXPECT_EQ(Count<BehaviourTreeAutoInjector>(*made->sleeper), 1u);
    EXPECT_EQ(Count<BehaviourTreeAutoInjector>(*made->keeper), 1u);
    EXPECT_EQ(Count<BehaviourTreeAutoInjector>(*made->machine), 1u);
    // The tasks saw their services the first time they ran, the sub-tree's included.
    EXPECT_THAT(TakeMatching({"guard", "keeper"}),
                ElementsAre("guard sees ruins", "guard sub sees ruins", "keeper sees ruins", "keeper sub sees ruins"));
    EXPECT_NE(made->guardGraph.deepCondition->sense, nullptr); // two condition lists down
    // Stops the test here if the sub-tree was never made, since the next line reads through this
    // pointer.
    ASSERT_NE(*made->guardGraph.nestedConcurrent, nullptr);
    EXPECT_NE((*made->guardGraph.nestedConcurrent)->sense, nullptr);
    EXPECT_FALSE(log.Contains(Engine::LogType::Exception, ""));
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));

    // The sleeper's injector runs when its object first wakes.
    made->sleeper->SetActive(true);
    Frames(1);
    EXPECT_THAT(TakeMatching({"sleeper"}), ElementsAre("sleeper sees ruins", "sleeper sub sees ruins"));
}

// The state-machine counterpart differs in two ways: it leaves behaviour-tree owners alone, and it
// does not enter a condition list nested in another.
TEST_F(GraphInjectionTest, AStateMachineInjectorReachesOnlyStateMachinesAndOneConditionListDeep) {
    struct Made {
        SceneObject* tree;
        SceneObject* machine;
        Look* action = nullptr;
        Heard* direct = nullptr;
        Heard* deep = nullptr;
        Heard* side = nullptr;
    };
    auto made = std::make_shared<Made>();
    Engine::SceneManager::RegisterScene("Ruins", [made](Engine::Scene& scene) {
        scene.CreateSceneObject("context")->AddComponent<StateMachineAutoInjector>();
        made->tree = scene.CreateSceneObject("tree");
        Creature::On(*made->tree, "tree");
        made->machine = scene.CreateSceneObject("machine");
        auto fsm = std::make_unique<StateMachine>();
        auto& patrol = fsm->AddNode<ActionState>();
        made->action = &patrol.actionList.Add<Look>("patrol");
        // Null entries here and in the condition list, and a transition without a condition, must
        // be stepped over without an exception.
        patrol.actionList.actions.push_back(nullptr); // an empty slot
        auto list = std::make_unique<ConditionList>();
        made->direct = &list->Add<Heard>();
        // One list deeper than the direct condition. The behaviour-tree injector fills a condition
        // at this depth; this one leaves it null.
        made->deep = &list->Add<ConditionList>().Add<Heard>();
        list->conditions.push_back(nullptr);
        patrol.AddTransition(patrol, std::move(list));
        patrol.AddTransition(patrol); // no condition
        // No transition leads to this state, so its condition is injected because the node is in
        // the graph.
        made->side = &fsm->AddNode<ConcurrentState>().conditionList.Add<Heard>();
        fsm->startState = &patrol;
        made->machine->AddComponent<FSMOwner>()->SetGraph(std::move(fsm));
    });
    Engine::LogCapture log;
    Engine::Application::Boot("Ruins");
    Frames(1);
    EXPECT_EQ(Count<StateMachineAutoInjector>(*made->tree), 0u);
    EXPECT_EQ(Count<StateMachineAutoInjector>(*made->machine), 1u);
    // The patrol state comes back to itself, so its action runs again; never blind.
    const std::vector<std::string> calls = TakeMatching({"tree", "patrol"});
    // A superset check, because the number of patrol entries depends on how often the state
    // re-enters itself; the next line rules out a blind one among them.
    EXPECT_THAT(calls, ::testing::IsSupersetOf({"tree blind", "tree sub blind", "patrol sees ruins"}));
    EXPECT_THAT(calls, ::testing::Not(::testing::Contains("patrol blind")));
    EXPECT_NE(made->direct->sense, nullptr);
    EXPECT_EQ(made->deep->sense, nullptr);
    EXPECT_NE(made->side->sense, nullptr);
    EXPECT_FALSE(log.Contains(Engine::LogType::Exception, ""));
}

TEST_F(GraphInjectionTest, MisplacedInjectorsSaySo) {
    Engine::LogCapture log;
    // Neither an owner nor a scene: inside a template.
    Engine::ObjectTemplate* loose = Engine::ObjectTemplate::Create("Loose");
    // The complaint arrives as a logged exception, so the call returns and the test reads the log.
    loose->root().AddComponent<BehaviourTreeAutoInjector>();
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "has neither a graph owner nor a scene context"));

    // An owner's injector that nobody injected: its graph runs without services, and it is told.
    Engine::SceneManager::CreateScene("Loose");
    SceneObject* stray = SceneObject::Create("stray");
    Creature::On(*stray, "stray");
    // The owner is already on the object, so this injector has a graph to serve but no container
    // has reached it.
    stray->AddComponent<BehaviourTreeAutoInjector>();
    Frames(1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "was not injected"));
    EXPECT_THAT(TakeMatching({"stray"}), ElementsAre("stray blind", "stray sub blind"));
}

namespace {

// On each tile template: records, in its own start-up code, whether its services were there.
class TileLamp final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override { in(sense); }
    // Awake runs once as the copy comes to life, so "hall lamp awake with ruins" proves that
    // injection came first; a later injection would still log "awake blind".
    void Awake() override { EngineTesting::Calls().push_back(sceneObject().name() + (sense ? " awake with " + sense->name : " awake blind")); }
    std::shared_ptr<Sense> sense;
};

// A room tile with doorways on its north and south walls.
Engine::ObjectTemplate* Room(const std::string& name) {
    Engine::ComponentTypes::Register<TileLamp>();
    Engine::ObjectTemplate* room = Engine::ObjectTemplate::Create(name);
    room->root().AddComponent<Engine::Tile>();
    SceneObject::Create(name + " lamp", &room->root().transform())->AddComponent<TileLamp>();
    // z = 5 gets a turn of 0 degrees and z = -5 gets 180, so the two doorways face opposite ways
    // and rooms can be chained.
    for (float z : {5.0f, -5.0f}) {
        SceneObject* door = SceneObject::Create(name + " door", &room->root().transform());
        door->transform().SetLocalPositionAndRotation(Engine::Vector3(0, 0, z), Engine::Quaternion::Euler(0, z > 0 ? 0 : 180, 0));
        door->AddComponent<Engine::Doorway>();
    }
    return room;
}

// The hall at the start, the crypt at the goal, nothing between.
Engine::DungeonFlow* HallToCrypt(Engine::ObjectTemplate* hall, Engine::ObjectTemplate* crypt) {
    auto* halls = new Engine::TileSet("Halls");
    halls->AddTile(hall);
    auto* crypts = new Engine::TileSet("Crypts");
    crypts->AddTile(crypt);
    auto* between = new Engine::DungeonArchetype("Between");
    // The line draws from the halls as well, which is why a second hall stands before the crypt.
    between->tileSets().emplace_back(halls);
    auto* flow = new Engine::DungeonFlow("Hall To Crypt");
    // Two equal values leave the length no room to vary, so the test can expect exactly three
    // tiles.
    flow->SetLength({2, 2});
    Engine::DungeonFlowBuilder(*flow).AddNode(halls, "Start").AddLine(between, 1.0f).AddNode(crypts, "Goal").Complete();
    return flow;
}

} // namespace

// Runs the same flow through two generators, one with the injecting hook and one without, so the
// hook is the one difference between the two logs.
TEST_F(GraphInjectionTest, GeneratedTilesAreInjectedBeforeTheyWake) {
    Engine::SceneManager::RegisterScene("Ruins", [](Engine::Scene& scene) {
        SceneObject* dungeon = scene.CreateSceneObject("dungeon");
        auto* hook = dungeon->AddComponent<DungeonPrefabInstantiator>();
        auto* runtime = dungeon->AddComponent<Engine::RuntimeDungeon>();
        // Generation waits for the explicit call below, because the flow is set after boot.
        runtime->SetGenerateOnStart(false);
        runtime->generator().SetInstantiator(Engine::Ref<Engine::IDungeonObjectInstantiator>(hook));
        scene.CreateSceneObject("plain")->AddComponent<Engine::RuntimeDungeon>()->SetGenerateOnStart(false);
    });
    Engine::Application::Boot("Ruins");
    Engine::ObjectTemplate* hall = Room("hall");
    Engine::ObjectTemplate* crypt = Room("crypt");
    Engine::DungeonFlow* flow = HallToCrypt(hall, crypt);
    Engine::Scene* scene = Engine::SceneManager::GetActiveScene();
    std::vector<SceneObject*> roots;
    scene->GetRootSceneObjects(roots);
    // Relies on root objects being listed in creation order: the hooked dungeon first, the plain
    // one second.
    Engine::DungeonGenerator& generator = roots[0]->GetComponent<Engine::RuntimeDungeon>()->generator();
    Engine::DungeonGenerator& plain = roots[1]->GetComponent<Engine::RuntimeDungeon>()->generator();
    generator.SetDungeonFlow(flow);
    plain.SetDungeonFlow(flow);
    // Empties the log so that the next Take holds entries from generation alone.
    Take();

    ASSERT_TRUE(generator.Generate());
    // hall, then the line's hall, then the crypt at the goal
    EXPECT_THAT(Take(), ElementsAre("hall lamp awake with ruins", "hall lamp awake with ruins", "crypt lamp awake with ruins"));
    const auto& tiles = generator.currentDungeon()->allTiles();
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[2]->transform().parent(), &generator.currentDungeon()->transform());

    // Without the hook the generator's copies take no injection.
    ASSERT_TRUE(plain.Generate());
    EXPECT_THAT(Take(), ElementsAre("hall lamp awake blind", "hall lamp awake blind", "crypt lamp awake blind"));

    // A hook nobody injected refuses to make anything.
    DungeonPrefabInstantiator* orphan = SceneObject::Create("orphan")->AddComponent<DungeonPrefabInstantiator>();
    EXPECT_THROW(orphan->Instantiate(*hall, {}, Engine::Quaternion::identity(), nullptr), Engine::InvalidOperationException);
}

} // namespace GraphInjectionTests
