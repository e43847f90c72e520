/*
 * Tests installers that carry editor values, assets or scene components into a container. Some
 * tests register whole scenes, boot or load them and look at what the consumers received; the
 * others install by hand into a fresh container and resolve from it. A fresh container per case
 * matters, because several of these installers step back when their type is bound already. Where
 * messages are checked, the log capture is opened before the step that should, or should not,
 * write them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "InstallerTestSupport.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/di/NonOwning.h"
#include "engine/di/SceneContext.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Application.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/events/SceneEvents.h"
#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "game/courtyard/CombineMaterialsToSingleInstance.h"
#include "game/flow/installers/injection/AnimatorInstaller.h"
#include "game/flow/installers/injection/AutoAddChildInstallers.h"
#include "game/flow/installers/injection/SharedMaterialsInstaller.h"
#include "game/flow/installers/services/BonewickAudioSettingsInstaller.h"
#include "game/flow/installers/rig/DesktopMaxStableSlopeInstaller.h"
#include "game/flow/installers/rig/DesktopMoveSpeedInstaller.h"
#include "game/flow/installers/services/DungeonInstaller.h"
#include "game/flow/installers/rig/FloorAdjustmentInstaller.h"
#include "game/flow/installers/services/MagnetizeSettingsInstaller.h"
#include "game/flow/installers/services/RandomDungeonInstaller.h"
#include "game/flow/installers/services/RigidbodyInstaller.h"
#include "game/flow/installers/services/ScreenFadeInstaller.h"
#include "game/flow/installers/rig/TelepathArcSpeedInstaller.h"
#include "game/mural/types/MuralSO.h"
#include "game/skull/Skull.h"
#include "packages/locomotion-telepath/Telepath.h"
#include "packages/locomotion/IFloorAdjustment.h"
#include "packages/scene/fade/IScreenFade.h"
#include "packages/scene/fade/ScreenFade.h"
#include "packages/scene/user/UserInfo.h"

namespace BoundSettingsInstallerTests {

using namespace InstallerTest;
using Engine::SceneObject;
using namespace Verrin::WildWeave;

namespace {

// Stands in for the consumers not built yet: each tuning value taken by its id, by optional injection,
// over a default of the consumer's own.
class TuningConsumer final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    // Optional injection leaves a field untouched when its id is not bound, which is how the
    // defaults below survive in a scene without the installer.
    void InjectMembers(Engine::DI::Injector& in) override {
        in.Optional(moveSpeed, "DesktopMoveSpeed");
        in.Optional(magnetizeDistance, "MagnetizeDistance");
        in.Optional(maxStableSlopeAngle, "OverrideMaxStableSlopeAngle");
    }
    // These defaults differ from what the installers bind in the tests (4.5, 15 and 30), so a
    // value shows whether it was injected or kept.
    float moveSpeed = 2.0f;
    float magnetizeDistance = 10.0f;
    float maxStableSlopeAngle = 60.0f;
};

// A scene that is loaded with a user rig stand-in, a telepath locomotion and a consumer of the other
// tuning ids, and carries the tuning installers it is given under an AutoAddChildInstallers.
struct TuningScene {
    // Each flag adds one installer to the scene; with none set the scene has the consumers and no
    // tuning at all.
    bool telepath = false, moveSpeed = false, magnetize = false, slope = false;

    void Register(const std::string& name) const {
        // The factory makes a new installer at each call, and the installer a new UserInfo at each
        // install, so scenes do not share one.
        Engine::GameRuntime::AddSceneInstaller(name, [] {
            class RigStandIn final : public Engine::DI::Installer {
                void InstallBindings() override {
                    Container().Bind<Verrin::Scene::User::UserInfo>().FromInstance(std::make_shared<Verrin::Scene::User::UserInfo>());
                }
            };
            return std::make_shared<RigStandIn>();
        });
        // The loader runs long after Register returns, and the tests call Register on temporaries,
        // so the lambda must own a copy and not capture this.
        const TuningScene self = *this;
        Engine::SceneManager::RegisterScene(name, [self](Engine::Scene& scene) {
            SceneObject* installers = scene.CreateSceneObject("installers");
            installers->AddComponent<AutoAddChildInstallers>();
            // Captures the installers object by reference, which is fine only because the lambda
            // is used up within this loader call. The new object hangs under that object's
            // transform, where AutoAddChildInstallers can find the installer added to it.
            auto child = [&](const char* n) { return SceneObject::Create(n, &installers->transform()); };
            if (self.telepath) {
                auto* arc = child("arc")->AddComponent<TelepathArcSpeedInstaller>();
                arc->SetTelepathArcSpeed(9.0f);
                arc->SetTelepathArcLerp(11.0f);
            }
            if (self.moveSpeed) child("walk")->AddComponent<DesktopMoveSpeedInstaller>()->SetMoveSpeedOverride(4.5f);
            // No distance is set, so the installer binds its own 15 and the test can tell it from
            // the consumer's 10.
            if (self.magnetize) child("magnet")->AddComponent<MagnetizeSettingsInstaller>();
            if (self.slope) child("slope")->AddComponent<DesktopMaxStableSlopeInstaller>()->SetOverrideMaxStableSlopeAngle(30.0f);
            // Asleep: the locomotion is only read, never run, here.
            SceneObject* locomotion = scene.CreateSceneObject("locomotion");
            locomotion->SetActive(false);
            locomotion->AddComponent<Verrin::Locomotion::Telepath>();
            scene.CreateSceneObject("consumer")->AddComponent<TuningConsumer>();
        });
    }
};

// Looks among the active scene's root objects only, so a child such as "arc" is not found. The
// first root of that name decides: if it lacks a T the result is null, even when a later root has
// one.
template <class T>
T* Find(const char* objectName) {
    std::vector<SceneObject*> roots;
    Engine::SceneManager::GetActiveScene()->GetRootSceneObjects(roots);
    for (SceneObject* root : roots)
        if (root->name() == objectName) return root->GetComponent<T>();
    return nullptr;
}

class BoundSettingsTest : public InstallerFixture {};

} // namespace

// Loads three scenes in turn: all installers, none, and the arc installer alone. The second shows
// that bindings end with their scene, the third that an installer leaves the other ids alone. The
// order matters, since "Plain" proves something only after a scene that did override the values.
TEST_F(BoundSettingsTest, SceneInstallersOverrideTuningByIdAndConsumersKeepTheirOwnElsewhere) {
    Engine::GameRuntime::Register();
    TuningScene{.telepath = true, .moveSpeed = true, .magnetize = true, .slope = true}.Register("Tuned");
    TuningScene{}.Register("Plain");
    TuningScene{.telepath = true}.Register("ArcOnly");
    // Opened before the boot, so the two checks at the end cover all three loads.
    Engine::LogCapture log;

    Engine::Application::Boot("Tuned");
    auto* telepath = Find<Verrin::Locomotion::Telepath>("locomotion");
    auto* consumer = Find<TuningConsumer>("consumer");
    ASSERT_NE(telepath, nullptr);
    ASSERT_NE(consumer, nullptr);
    EXPECT_EQ(telepath->speed, 9.0f);
    EXPECT_EQ(telepath->rotationLerp, 11.0f);
    EXPECT_EQ(consumer->moveSpeed, 4.5f);
    EXPECT_EQ(consumer->magnetizeDistance, 15.0f); // the installer's own default
    EXPECT_EQ(consumer->maxStableSlopeAngle, 30.0f);

    // The next scene carries none: the values of the last scene do not linger.
    Engine::GameRuntime::LoadScene("Plain");
    // A frame runs between the load request and the lookups. The pointers are then fetched again,
    // because the earlier ones belong to the scene that was replaced.
    Frames(1);
    telepath = Find<Verrin::Locomotion::Telepath>("locomotion");
    consumer = Find<TuningConsumer>("consumer");
    ASSERT_NE(telepath, nullptr);
    // With no arc installer in the scene, 3 and 7 are the locomotion's own values, in place of the
    // 9 and 11 seen before.
    EXPECT_EQ(telepath->speed, 3.0f);
    EXPECT_EQ(telepath->rotationLerp, 7.0f);
    EXPECT_EQ(consumer->moveSpeed, 2.0f);
    EXPECT_EQ(consumer->magnetizeDistance, 10.0f);
    EXPECT_EQ(consumer->maxStableSlopeAngle, 60.0f);

    // One installer changes only its own ids.
    Engine::GameRuntime::LoadScene("ArcOnly");
    Frames(1);
    telepath = Find<Verrin::Locomotion::Telepath>("locomotion");
    consumer = Find<TuningConsumer>("consumer");
    EXPECT_EQ(telepath->speed, 9.0f);
    EXPECT_EQ(consumer->magnetizeDistance, 10.0f);
    EXPECT_EQ(consumer->moveSpeed, 2.0f);
    EXPECT_FALSE(log.Contains(Engine::LogType::Exception, ""));
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));
}

// Sets an angle and reads back what the installer binds, for values inside, on the edge of and
// outside the range from 0 to 89.
TEST_F(BoundSettingsTest, TheSlopeAngleStaysInTheEditorsRange) {
    struct Case {
        float set, bound;
    };
    // NaN compares false with every number, so a clamp made of plain comparisons could let it
    // through; it has to come out as 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Read as set and bound: 30 and 89 pass unchanged, -5 rises to 0 and 120 falls to 89.
    for (const Case& c : std::vector<Case>{{30.0f, 30.0f}, {-5.0f, 0.0f}, {89.0f, 89.0f}, {120.0f, 89.0f}, {nan, 0.0f}}) {
        auto* installer = SceneObject::Create("slope")->AddComponent<DesktopMaxStableSlopeInstaller>();
        installer->SetOverrideMaxStableSlopeAngle(c.set);
        // A new container for each case, so the only angle to resolve is the one just installed.
        auto container = Engine::DI::DiContainer::Create();
        container->Install(static_cast<Engine::DI::Installer&>(*installer));
        EXPECT_EQ(*container->Resolve<float>("OverrideMaxStableSlopeAngle"), c.bound) << c.set;
    }
}

namespace {

// Makes a mural with one level per piece, in reading order. For 2 columns and 2 rows the count is
// 4: pieces 0 to 3 get levels 1 to 4, and the reverse table holds 0, 1, 2, 3. Pieces count from 0
// and levels from 1, so the entry for level 4 is the last one, at index 3.
MuralSO* MakeMural(int32_t id, int columns, int rows) {
    auto* mural = new MuralSO("Mural " + std::to_string(id));
    const int count = columns * rows;
    // One offset per piece, all zero; the tests here look only at levels.
    std::vector<Engine::Vector2> offsets(static_cast<std::size_t>(count), Engine::Vector2(0.0f, 0.0f));
    std::vector<MuralSO::PieceToLevel> pieceToLevel;
    std::vector<int32_t> levelToPiece;
    for (int i = 0; i < count; ++i) {
        pieceToLevel.push_back({i + 1});
        levelToPiece.push_back(i);
    }
    mural->SetData(id, {columns, rows}, {}, offsets, pieceToLevel, levelToPiece);
    return mural;
}

// Records the dungeon level its scene was started with.
class LevelReader final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    // A required injection, unlike the optional ones above: the scene must bind a level event. The
    // field stays empty until then, which is why the tests assert that it has a value before
    // reading it.
    void InjectMembers(Engine::DI::Injector& in) override { in(level); }
    std::optional<LoadDungeonSceneEvent> level;
};

} // namespace

// Loads the same scene twice, first without a level and then with one bound by the transition. The
// installer runs both times, but the second time it finds the event type bound and leaves it.
TEST_F(BoundSettingsTest, ADungeonSceneStartsAtTheInstallersLevelUnlessItsTransitionBoundOne) {
    MuralSO* defaultMural = MakeMural(1, 2, 2);
    MuralSO* otherMural = MakeMural(2, 3, 3);
    Engine::GameRuntime::Register();
    Engine::SceneManager::RegisterScene("Dungeon", [defaultMural](Engine::Scene& scene) {
        SceneObject* installers = scene.CreateSceneObject("installers");
        installers->AddComponent<AutoAddChildInstallers>();
        auto* dungeon = SceneObject::Create("dungeon", &installers->transform())->AddComponent<DungeonInstaller>();
        dungeon->SetDefaultMural(defaultMural);
        dungeon->SetDefaultLevel(7); // beyond the mural's 4 levels
        scene.CreateSceneObject("reader")->AddComponent<LevelReader>();
    });
    Engine::Application::Boot("Dungeon");
    auto* reader = Find<LevelReader>("reader");
    ASSERT_TRUE(reader->level.has_value());
    EXPECT_EQ(reader->level->Mural.Get(), defaultMural);
    // Level 7 was asked for and the 2 by 2 mural has 4, so the event comes out at 4.
    EXPECT_EQ(reader->level->Level, 4);
    EXPECT_EQ(reader->level->TeleportEffect(), TeleportEffectType::InAndOut);

    // The transition's event differs from the installer's in mural, level and effect, so none of
    // the installer's values could slip in unnoticed. Level 3 is within the 9 levels of the 3 by 3
    // mural and is not capped.
    Engine::GameRuntime::LoadScene("Dungeon", Engine::LoadSceneMode::Single, [otherMural](Engine::DI::DiContainer& c) {
        c.Bind<LoadDungeonSceneEvent>().FromInstance(LoadDungeonSceneEvent(otherMural, 3, TeleportEffectType::In));
    });
    Frames(1);
    reader = Find<LevelReader>("reader");
    ASSERT_TRUE(reader->level.has_value());
    EXPECT_EQ(reader->level->Mural.Get(), otherMural);
    EXPECT_EQ(reader->level->Level, 3);
    EXPECT_EQ(reader->level->TeleportEffect(), TeleportEffectType::In);
}

// The installer has neither a mural nor a despawner. InstallBindings logs the despawner's error
// first and goes on to log the mural's, and the check on the text picks out the second.
TEST_F(BoundSettingsTest, ADungeonInstallerWithoutAMuralBindsNothingAndSaysSo) {
    auto* installer = SceneObject::Create("dungeon")->AddComponent<DungeonInstaller>();
    auto container = Engine::DI::DiContainer::Create();
    Engine::LogCapture log;
    // The installer is both a scene component and an Installer; the cast selects the side the
    // container works with.
    container->Install(static_cast<Engine::DI::Installer&>(*installer));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "no default mural"));
    EXPECT_FALSE(container->HasBinding<LoadDungeonSceneEvent>());
}

// Runs both installers through the same three cases: a despawner set, one bound beforehand, and
// none. The dungeon installer has no mural here, which logs an error of its own but does not touch
// the despawner's binding, made before the mural is looked at.
TEST_F(BoundSettingsTest, BothDungeonInstallersBindTheDespawnerTheyNameKeepOneBoundAndSayWhenTheyHaveNone) {
    // Both live on the stack and outlast the containers below, which are bound to their addresses.
    TESSERA::DungeonObjectDespawner named("Named"), bound("Bound");
    auto* dungeon = SceneObject::Create("dungeon")->AddComponent<DungeonInstaller>();
    auto* random = SceneObject::Create("random")->AddComponent<RandomDungeonInstaller>();
    struct Case {
        const char* what;
        Engine::DI::Installer* installer;
        // The two classes have no common base with SetObjectDespawner, so each case brings its own
        // setter as a function.
        std::function<void(TESSERA::DungeonObjectDespawner*)> set;
    };
    const Case cases[] = {
        {"dungeon", dungeon, [&](TESSERA::DungeonObjectDespawner* d) { dungeon->SetObjectDespawner(d); }},
        {"random dungeon", random, [&](TESSERA::DungeonObjectDespawner* d) { random->SetObjectDespawner(d); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set(&named);
        auto container = Engine::DI::DiContainer::Create();
        container->Install(*c.installer);
        EXPECT_EQ(container->Resolve<TESSERA::DungeonObjectDespawner>().get(), &named);

        // The installer still names the first despawner here, so getting the second one back shows
        // that the earlier binding was kept.
        auto already = Engine::DI::DiContainer::Create();
        already->Bind<TESSERA::DungeonObjectDespawner>().FromInstance(&bound);
        already->Install(*c.installer);
        EXPECT_EQ(already->Resolve<TESSERA::DungeonObjectDespawner>().get(), &bound);

        // Clears what the first case set, since the installer object is shared by all three.
        c.set(nullptr);
        auto none = Engine::DI::DiContainer::Create();
        // Opened only now, so the error found must come from the install below.
        Engine::LogCapture log;
        none->Install(*c.installer);
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "no object despawner"));
        EXPECT_FALSE(none->HasBinding<TESSERA::DungeonObjectDespawner>());
    }
}

TEST_F(BoundSettingsTest, TheRandomDungeonInstallerForcesItsSeedOrDrawsAFreshLevelEachInstall) {
    // Installs into a new container at each call, or the event bound by one call would be kept by
    // the next. The optional step runs before the install, in the place of a scene transition's
    // binding. The event is returned by value, so it outlives the container.
    auto level = [](RandomDungeonInstaller& installer, const Engine::DI::SceneContext::BindingsMethod& before = {}) {
        auto container = Engine::DI::DiContainer::Create();
        if (before) before(*container);
        container->Install(static_cast<Engine::DI::Installer&>(installer));
        return *container->Resolve<LoadRandomDungeonSceneEvent>();
    };
    auto* installer = SceneObject::Create("random")->AddComponent<RandomDungeonInstaller>();
    std::vector<int32_t> drawn;
    // Three draws and not two, so that a chance pair of equal seeds does not fail the test. For an
    // even draw from 2^31 seeds, all three agree once in 2^62 runs.
    for (int i = 0; i < 3; ++i) {
        const LoadRandomDungeonSceneEvent e = level(*installer);
        EXPECT_EQ(e.TeleportEffect(), TeleportEffectType::InAndOut);
        EXPECT_GE(e.Level, 0);
        drawn.push_back(e.Level);
    }
    // Three equal draws out of 2^31 seeds would mean the seed is not drawn afresh.
    EXPECT_FALSE(drawn[0] == drawn[1] && drawn[1] == drawn[2]);

    installer->SetForceLevel(true);
    installer->SetSeedOfLevelToForce(1234);
    const LoadRandomDungeonSceneEvent forced = level(*installer);
    EXPECT_EQ(forced.Level, 1234);
    EXPECT_EQ(forced.TeleportEffect(), TeleportEffectType::InAndOut);

    // The level is still forced to 1234 here, so 55 and no teleport effect can only come from the
    // event bound beforehand.
    const LoadRandomDungeonSceneEvent kept = level(*installer, [](Engine::DI::DiContainer& c) {
        c.Bind<LoadRandomDungeonSceneEvent>().FromInstance(LoadRandomDungeonSceneEvent(55, TeleportEffectType::None));
    });
    EXPECT_EQ(kept.Level, 55);
    EXPECT_EQ(kept.TeleportEffect(), TeleportEffectType::None);
}

// Follows two component bindings through their life: they resolve to the component itself, then to
// null once it is destroyed, without installing again. A second container shows what happens when
// no component was set.
TEST_F(BoundSettingsTest, ComponentBindingsReadTheComponentAndGoNullWithIt) {
    SceneObject* camera = SceneObject::Create("camera");
    auto* fade = camera->AddComponent<::ScreenFade>();
    auto* fadeInstaller = camera->AddComponent<ScreenFadeInstaller>();
    fadeInstaller->SetScreenFade(fade);
    SceneObject* crate = SceneObject::Create("crate");
    auto* body = crate->AddComponent<Engine::RigidBody>();
    auto* bodyInstaller = crate->AddComponent<RigidbodyInstaller>();
    bodyInstaller->SetComponentToInstall(body);

    auto container = Engine::DI::DiContainer::Create();
    container->Install(static_cast<Engine::DI::Installer&>(*fadeInstaller));
    container->Install(static_cast<Engine::DI::Installer&>(*bodyInstaller));
    // The cast gives the address of the interface part of the fade, which is what the binding
    // hands out; equality shows that it is the same object and no copy.
    EXPECT_EQ(container->Resolve<Verrin::Scene::IScreenFade>().get(), static_cast<Verrin::Scene::IScreenFade*>(fade));
    EXPECT_EQ(container->Resolve<Engine::RigidBody>().get(), body);

    // Destroyed at once and not at the end of a frame, since no frame runs before the next lines
    // resolve again.
    Engine::Object::DestroyImmediate(fade);
    Engine::Object::DestroyImmediate(body);
    // The container still has its bindings; it is the handle they read that now gives null.
    EXPECT_EQ(container->TryResolve<Verrin::Scene::IScreenFade>(), nullptr);
    EXPECT_EQ(container->TryResolve<Engine::RigidBody>(), nullptr);

    // Nothing set: an error, and no binding that would hand out null.
    auto* empty = SceneObject::Create("empty")->AddComponent<ScreenFadeInstaller>();
    auto* emptyBody = SceneObject::Create("empty body")->AddComponent<RigidbodyInstaller>();
    auto other = Engine::DI::DiContainer::Create();
    // One capture serves both installs, and the different texts tell the two errors apart.
    Engine::LogCapture log;
    other->Install(static_cast<Engine::DI::Installer&>(*empty));
    other->Install(static_cast<Engine::DI::Installer&>(*emptyBody));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "has no screen fade"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "has no component to install"));
    EXPECT_FALSE(other->HasBinding<Verrin::Scene::IScreenFade>());
    EXPECT_FALSE(other->HasBinding<Engine::RigidBody>());
}

// Consumers of the two one-component installers, as props of one context would be.
struct AnimatedProp final : Engine::SceneComponent, Engine::IInjectableComponent {
    // Both members are required, so injecting a prop needs both installers to have run on its
    // container.
    void InjectMembers(Engine::DI::Injector& in) override {
        in(animator);
        in(sharedMaterial);
    }
    std::shared_ptr<Engine::Animator> animator;
    std::shared_ptr<::WildWeave::CombineMaterialsToSingleInstance> sharedMaterial;
};

// Installs from one object and injects two others, which have neither component themselves.
// Comparing addresses shows that the props share the golem's components.
TEST_F(BoundSettingsTest, EveryObjectOfAContextReceivesTheOneInstalledAnimatorAndSharedMaterial) {
    SceneObject* golem = SceneObject::Create("golem");
    auto* animator = golem->AddComponent<Engine::Animator>();
    auto* shared = golem->AddComponent<::WildWeave::CombineMaterialsToSingleInstance>();
    auto* animatorInstaller = golem->AddComponent<AnimatorInstaller>();
    animatorInstaller->SetComponentToInstall(animator);
    auto* materialsInstaller = golem->AddComponent<SharedMaterialsInstaller>();
    materialsInstaller->SetComponentToInstall(shared);
    auto container = Engine::DI::DiContainer::Create();
    container->Install(static_cast<Engine::DI::Installer&>(*animatorInstaller));
    container->Install(static_cast<Engine::DI::Installer&>(*materialsInstaller));

    std::vector<AnimatedProp*> props;
    for (const char* name : {"left arm", "right arm"}) {
        auto* prop = SceneObject::Create(name)->AddComponent<AnimatedProp>();
        // Injected by hand, because these props are made outside any scene load that would do it.
        container->Inject(*prop);
        props.push_back(prop);
    }
    for (AnimatedProp* prop : props) {
        EXPECT_EQ(prop->animator.get(), animator);
        EXPECT_EQ(prop->sharedMaterial.get(), shared);
    }
}

// The template's installer points at the template's own body. After instantiating, the copy's
// installer must point at the copy's body; a handle copied without remapping would resolve to the
// one in the template.
TEST_F(BoundSettingsTest, ACopiedComponentInstallerBindsItsOwnCopysComponent) {
    Engine::ObjectTemplate* crate = Engine::ObjectTemplate::Create("Crate");
    auto* body = crate->root().AddComponent<Engine::RigidBody>();
    crate->root().AddComponent<RigidbodyInstaller>()->SetComponentToInstall(body);
    SceneObject* copy = Engine::Instantiate(*crate);
    auto container = Engine::DI::DiContainer::Create();
    container->Install(static_cast<Engine::DI::Installer&>(*copy->GetComponent<RigidbodyInstaller>()));
    EXPECT_EQ(container->Resolve<Engine::RigidBody>().get(), copy->GetComponent<Engine::RigidBody>());
}

// Compares a scene that binds voice settings with one that does not. Unlike the optional tuning
// values at the top, these have no fallback, so their absence is reported.
TEST_F(BoundSettingsTest, TheSkullTakesTheScenesVoiceSettings) {
    ::WildWeave::BonewickAudioSettings settings;
    settings.MinDistance = 0.5f;
    settings.MaxDistance = 12.0f;
    Engine::GameRuntime::Register();
    // Captures the settings by value, so the scene loader has its own copy to apply whenever it
    // runs.
    Engine::SceneManager::RegisterScene("Tower", [settings](Engine::Scene& scene) {
        SceneObject* installers = scene.CreateSceneObject("installers");
        installers->AddComponent<AutoAddChildInstallers>();
        SceneObject::Create("voice", &installers->transform())->AddComponent<BonewickAudioSettingsInstaller>()->SetBonewickAudioSettings(settings);
        scene.CreateSceneObject("skull")->AddComponent<::WildWeave::Skull>();
    });
    Engine::SceneManager::RegisterScene("Bare", [](Engine::Scene& scene) { scene.CreateSceneObject("skull")->AddComponent<::WildWeave::Skull>(); });
    Engine::LogCapture log;
    Engine::Application::Boot("Tower");
    auto* skull = Find<::WildWeave::Skull>("skull");
    EXPECT_EQ(skull->audioSettings().MinDistance, 0.5f);
    EXPECT_EQ(skull->audioSettings().MaxDistance, 12.0f);
    // Has to come before the second load, which is expected to put an exception into this same
    // capture.
    EXPECT_FALSE(log.Contains(Engine::LogType::Exception, ""));

    // A skull in a scene that binds no settings is a scene authoring fault the load reports.
    Engine::GameRuntime::LoadScene("Bare");
    Frames(1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "BonewickAudioSettings"));
}

// Checks that the container gives one shared service and that its height is held to the editor's
// range at both ends.
TEST_F(BoundSettingsTest, TheFloorAdjustmentIsOneServiceWithTheEditorsRange) {
    auto* installer = SceneObject::Create("floor")->AddComponent<FloorAdjustmentInstaller>();
    installer->SetFloorAdjustmentSettings({Verrin::Common::Range{-0.2f, 0.3f}});
    auto container = Engine::DI::DiContainer::Create();
    container->Install(static_cast<Engine::DI::Installer&>(*installer));
    auto floor = container->Resolve<Verrin::Locomotion::IFloorAdjustment>();
    ASSERT_NE(floor, nullptr);
    // Compares the two pointers, so a service made anew at each request would fail here.
    EXPECT_EQ(floor, container->Resolve<Verrin::Locomotion::IFloorAdjustment>());
    // With the range from -0.2 to 0.3, a height of 1 ends at 0.3 and a height of -1 at -0.2.
    floor->SetHeight(1.0f);
    EXPECT_FLOAT_EQ(floor->Height(), 0.3f);
    floor->SetHeight(-1.0f);
    EXPECT_FLOAT_EQ(floor->Height(), -0.2f);
    floor->SetHeight(0.0f); // the height is process-wide
}

} // namespace BoundSettingsInstallerTests
