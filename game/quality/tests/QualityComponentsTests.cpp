/*
 * Checks that objects, materials and prefabs with a low and a high variant show the right one as
 * the quality level changes. A table-driven test builds each kind at High and leads it through the
 * levels; the others cover platform masks, disabled components, renderer slots, switches made by
 * other code, and template content. The level is static state shared by everything in a test, so
 * the fixture sets it to High before any component exists. After that, a level change alone should
 * make the components react.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/Folders.h"
#include "engine/files/Preferences.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/TemplateLibrary.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TempFolder.h"
#include "game/quality/GameObjectForQuality.h"
#include "game/quality/MaterialForQuality.h"
#include "game/quality/PrefabForQuality.h"
#include "game/quality/QualityFieldTables.h"
#include "game/quality/QualityToggles.h"
#include "packages/rendering/QualityManager.h"

namespace {

using Engine::Material;
using Engine::SceneObject;
using Verrin::Rendering::QualityLevel;
using Verrin::Rendering::QualityManager;
using Verrin::WildWeave::Platform;
using Verrin::WildWeave::PlatformMask;
using Verrin::WildWeave::Quality::GameObjectForQuality;
using Verrin::WildWeave::Quality::GameObjectToggleForQuality;
using Verrin::WildWeave::Quality::MaterialForQuality;
using Verrin::WildWeave::Quality::MaterialForQualityMultiple;
using Verrin::WildWeave::Quality::PlatformMaskToggleForQuality;
using Verrin::WildWeave::Quality::PrefabForQuality;
using Verrin::WildWeave::Quality::RegisterQualityFieldTables;

// A clean engine and preferences file per test, at High.
class QualityComponentsTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The path points at this test's own temporary folder before the preferences are reset and
        // the level is set, so whatever is kept under it stays inside the test.
        Engine::Folders::SetPersistentDataPath(root.path());
        Engine::Preferences::Reset();
        // The template test sets fields such as _quality by name in its JSON, so the tables have
        // to be registered before that text is loaded.
        RegisterQualityFieldTables();
        QualityManager::SetLevel(QualityLevel::High);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::Preferences::Reset();
        // The path is cleared last, so it still holds while the engine and the preferences are
        // reset.
        Engine::Folders::SetPersistentDataPath({});
    }
public:
    static Material* MakeMaterial(const std::string& name) {
        auto* material = new Material();
        material->SetName(name);
        return material;
    }
    // "low" / "high" for the material in a renderer's slot.
    static std::string VariantOf(const Material* material) {
        // Takes the name up to its first space, so "high rug" gives "high". Without a space, find
        // returns npos and the whole name comes back, so an unreplaced "placeholder" shows up as
        // itself.
        return material == nullptr ? "none" : material->name().substr(0, material->name().find(' '));
    }
    static std::string VariantOf(const SceneObject* low, const SceneObject* high) {
        // Equal states get a text that matches no expected variant, so showing both or hiding both
        // fails the step.
        if (low->activeSelf() == high->activeSelf()) return "both or neither";
        return low->activeSelf() ? "low" : "high";
    }

    EngineTesting::TempFolder root;
};

// Every kind that follows the level, as "low" or "high": built at High, then led through the levels.
TEST_F(QualityComponentsTest, EachKindShowsItsLowVariantOnlyAtLow) {
    struct Kind {
        const char* name;
        // The outer function builds the objects once and returns a probe. The probe holds
        // pointers, not a result, so each call after a level change reads the current state.
        std::function<std::function<std::string()>(QualityComponentsTest&)> make;
    };
    const std::vector<Kind> kinds = {
        {"MaterialForQuality",
         [](QualityComponentsTest& t) -> std::function<std::string()> {
             SceneObject* object = SceneObject::Create("Rug");
             auto* renderer = object->AddComponent<Engine::MeshRenderer>();
             auto* swap = object->AddComponent<MaterialForQuality>();
             swap->SetLowQuality(t.MakeMaterial("low rug"));
             // No off and on is needed after the setters: the probe is first called after a change
             // to Low, which applies the material.
             swap->SetHighQuality(t.MakeMaterial("high rug"));
             return [renderer] { return VariantOf(renderer->sharedMaterial()); };
         }},
        {"MaterialForQualityMultiple",
         [](QualityComponentsTest& t) -> std::function<std::string()> {
             SceneObject* object = SceneObject::Create("Shelf");
             auto* renderer = object->AddComponent<Engine::MeshRenderer>();
             Material* untouched = t.MakeMaterial("wood");
             // The slot under test sits between two slots holding the same known material, so a
             // write to a wrong neighbour is noticed.
             renderer->SetSharedMaterials({untouched, t.MakeMaterial("placeholder"), untouched});
             auto* swap = object->AddComponent<MaterialForQualityMultiple>();
             // The last value is the slot index, counted from zero, so 1 aims at the placeholder.
             swap->SetMaterials({{t.MakeMaterial("low glass"), t.MakeMaterial("high glass"), 1}});
             // Re-enabled so the entry set after the renderer is applied.
             swap->SetEnabled(false);
             swap->SetEnabled(true);
             return [renderer, untouched]() -> std::string {
                 const auto& slots = renderer->sharedMaterials();
                 // The size is tested first, so the indexing that follows stays in range. The
                 // returned text equals no variant and therefore fails the step.
                 if (slots.size() != 3 || slots[0].Get() != untouched || slots[2].Get() != untouched) return "other slots changed";
                 return VariantOf(slots[1].Get());
             };
         }},
        {"GameObjectToggleForQuality",
         [](QualityComponentsTest&) -> std::function<std::string()> {
             SceneObject* low = SceneObject::Create("Candle sprite");
             SceneObject* high = SceneObject::Create("Candle flame");
             low->SetActive(false);
             // The toggle sits on a third object, which stays active whichever of the two candles
             // is shown.
             auto* toggle = SceneObject::Create("Candle")->AddComponent<GameObjectToggleForQuality>();
             toggle->SetLowGameObject(low);
             toggle->SetHighGameObject(high);
             return [low, high] { return VariantOf(low, high); };
         }},
        {"GameObjectForQuality pair",
         [](QualityComponentsTest&) -> std::function<std::string()> {
             SceneObject* low = SceneObject::Create("Flat banner");
             SceneObject* high = SceneObject::Create("Cloth banner");
             // Here each component sits on the object it switches, so one of the two is always
             // inactive after a change and must still react to the next one to come back.
             low->AddComponent<GameObjectForQuality>()->SetQuality(GameObjectForQuality::Quality::Low);
             high->AddComponent<GameObjectForQuality>()->SetQuality(GameObjectForQuality::Quality::High);
             // Created before its quality was set: the first level change puts it right.
             return [low, high] { return VariantOf(low, high); };
         }},
        {"PlatformMaskToggleForQuality",
         [](QualityComponentsTest&) -> std::function<std::string()> {
             SceneObject* dust = SceneObject::Create("Dust motes");
             auto* toggle = SceneObject::Create("Dust")->AddComponent<PlatformMaskToggleForQuality>();
             // No platform provider: the platform is unknown (0), which an include mask holds.
             toggle->SetPlatformMask({PlatformMask::IncludeExclude::Include, Platform::PC});
             toggle->SetGameObjectToSet(dust);
             toggle->SetEnabled(false);
             toggle->SetEnabled(true);
             // There is only one object to show, so active counts as the high variant and inactive
             // as the low one.
             return [dust] { return std::string(dust->activeSelf() ? "high" : "low"); };
         }},
        {"PrefabForQuality",
         [](QualityComponentsTest&) -> std::function<std::string()> {
             auto prefabs = std::make_shared<PrefabForQuality>();
             prefabs->_lowQualityPrefab = Verrin::Common::Prefab(Engine::ObjectTemplate::Create("low torch"));
             prefabs->_highQualityPrefab = Verrin::Common::Prefab(Engine::ObjectTemplate::Create("high torch"));
             prefabs->_highQualityPlatformMask = {PlatformMask::IncludeExclude::Include, Platform::PC};
             // The shared pointer is captured by value, which keeps the prefabs alive after make
             // returns. The conversion has to run inside the probe; done once outside, it would
             // freeze the choice made at High.
             return [prefabs] {
                 const Verrin::Common::Prefab chosen = *prefabs; // through the conversion the spawners use
                 const SceneObject* object = chosen.GameObject();
                 return object == nullptr ? std::string("none") : object->name().substr(0, object->name().find(' '));
             };
         }},
    };
    struct Step {
        QualityLevel level;
        const char* variant;
    };
    // Low is reached once from High and once from Medium, and High is reached straight from Low.
    // Medium has to show the high variant.
    const std::vector<Step> steps = {{QualityLevel::Low, "low"}, {QualityLevel::Medium, "high"}, {QualityLevel::Low, "low"},
                                     {QualityLevel::High, "high"}};
    for (const Kind& kind : kinds) {
        // The steps already end at High, but setting it here keeps the start of each kind
        // independent of the last entry in that list.
        QualityManager::SetLevel(QualityLevel::High);
        const auto variant = kind.make(*this);
        for (const Step& step : steps) {
            QualityManager::Level(step.level);
            EXPECT_EQ(variant(), step.variant) << kind.name << " at level " << static_cast<int>(step.level);
        }
    }
}

TEST_F(QualityComponentsTest, APrefabOffItsHighQualityPlatformsIsTheLowOne) {
    // The fixture leaves the level at High, so the mask alone can be the reason for getting the
    // low prefab.
    PrefabForQuality prefabs;
    prefabs._lowQualityPrefab = Verrin::Common::Prefab(Engine::ObjectTemplate::Create("low"));
    prefabs._highQualityPrefab = Verrin::Common::Prefab(Engine::ObjectTemplate::Create("high"));
    // Every platform but the unknown one the tests run on.
    prefabs._highQualityPlatformMask = {PlatformMask::IncludeExclude::Exclude, static_cast<Platform>(0)};
    EXPECT_EQ(prefabs.Prefab(), prefabs._lowQualityPrefab);
}

// A disabled component leaves its renderer alone and catches up when enabled again.
TEST_F(QualityComponentsTest, ADisabledMaterialSwapCatchesUpOnEnable) {
    SceneObject* object = SceneObject::Create("Rug");
    auto* renderer = object->AddComponent<Engine::MeshRenderer>();
    auto* swap = object->AddComponent<MaterialForQuality>();
    swap->SetLowQuality(MakeMaterial("low"));
    swap->SetHighQuality(MakeMaterial("high"));
    // The materials were set after the component was added, so switching it off and on applies
    // "high" and gives the test a known start.
    swap->SetEnabled(false);
    swap->SetEnabled(true);
    // Deactivating the object disables the component as well. The change to Low passes unnoticed,
    // and the renderer keeps "high" until the object is active again.
    object->SetActive(false);
    QualityManager::Level(QualityLevel::Low);
    EXPECT_EQ(renderer->sharedMaterial()->name(), "high");
    object->SetActive(true);
    EXPECT_EQ(renderer->sharedMaterial()->name(), "low");
}

TEST_F(QualityComponentsTest, SlotsAreWrittenInListOrderAndAMissingSlotIsAnError) {
    SceneObject* object = SceneObject::Create("Window");
    auto* renderer = object->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterials({MakeMaterial("frame"), MakeMaterial("pane")});
    auto* swap = object->AddComponent<MaterialForQualityMultiple>();
    // Kept disabled until the entries are set and the listener is in place, so that the single
    // write on enabling is the one observed.
    swap->SetEnabled(false);
    // The renderer has slots 0 and 1. At High, slot 1 first gets "high a", the entry for slot 5 is
    // reported, and slot 1 then gets "high c". The last result also shows that a missing slot does
    // not stop the entries after it.
    swap->SetMaterials({{MakeMaterial("low a"), MakeMaterial("high a"), 1},
                        {MakeMaterial("low b"), MakeMaterial("high b"), 5},
                        {MakeMaterial("low c"), MakeMaterial("high c"), 1}});
    std::vector<std::string> errors;
    const auto listener = Engine::LogListener::FromLambda(this, [&errors](const Engine::LogEntry& e) {
        if (e.type == Engine::LogType::Error) errors.push_back(e.message);
    });
    Engine::Log::AddListener(listener);
    swap->SetEnabled(true);
    // The lambda refers to a local vector, so the listener is removed before the first ASSERT,
    // which could leave the test early.
    Engine::Log::RemoveListener(listener);
    // The list must not grow to make room for slot 5. This is an ASSERT because the next checks
    // index into it.
    ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->sharedMaterials()[0]->name(), "frame");
    EXPECT_EQ(renderer->sharedMaterials()[1]->name(), "high c") << "the later entry for a slot wins";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("slot 5"), std::string::npos) << errors.front();
}

// An object at its quality, switched by someone else.
class GameObjectForQualityTest : public QualityComponentsTest {
protected:
    void SetUp() override {
        QualityComponentsTest::SetUp();
        MakeTapestry();
    }
    void MakeTapestry() {
        object = SceneObject::Create("Tapestry");
        // The quality is left at its default, which the tests below expect to suit Medium and High
        // but not Low.
        component = object->AddComponent<GameObjectForQuality>();
    }
    SceneObject* object = nullptr;
    GameObjectForQuality* component = nullptr;
};

TEST_F(GameObjectForQualityTest, AnObjectSwitchedOffElsewhereStaysOffUntilSwitchedOnAgain) {
    object->SetActive(false); // another script
    // The component did not make this switch itself, so it records it as manual, and the level
    // changes that follow must not override it, not even High and Medium, which suit the object.
    EXPECT_TRUE(component->IsManuallyDisabled());
    for (const QualityLevel level : {QualityLevel::Low, QualityLevel::High, QualityLevel::Medium}) {
        QualityManager::Level(level);
        EXPECT_FALSE(object->activeSelf()) << static_cast<int>(level);
    }
    QualityManager::Level(QualityLevel::Low);
    // Switching on clears the manual mark even though the object goes off again at once. That
    // second switch-off is the component's own, so the later change to High may bring the object
    // back.
    object->SetActive(true); // the script again, at a level the object is not for
    EXPECT_FALSE(object->activeSelf()) << "off again at once";
    EXPECT_FALSE(component->IsManuallyDisabled());
    QualityManager::Level(QualityLevel::High);
    EXPECT_TRUE(object->activeSelf());
}

// A level change that needs no switch must leave no flag up to swallow the next outside change.
TEST_F(GameObjectForQualityTest, ALevelThatChangesNothingSwallowsNoOutsideSwitch) {
    QualityManager::Level(QualityLevel::Medium); // the object suits it already
    // This flag marks the component's own switching. Left up after a change that switched nothing,
    // it would make the next outside switch-off look like the component's own.
    EXPECT_FALSE(component->IsActivatingSelf());
    object->SetActive(false); // another script
    EXPECT_TRUE(component->IsManuallyDisabled());
    // Going to Low and back to High is the path that would switch an unmarked object on again.
    QualityManager::Level(QualityLevel::Low);
    QualityManager::Level(QualityLevel::High);
    EXPECT_FALSE(object->activeSelf()) << "the outside switch is kept";
}

// Made under an inactive parent, its own switch-off raises no disable: an outside switch-on is still seen.
TEST_F(GameObjectForQualityTest, AnOutsideSwitchOnAfterASilentSwitchOffIsSeen) {
    QualityManager::Level(QualityLevel::Low);
    SceneObject* parent = SceneObject::Create("Wall");
    parent->SetActive(false);
    SceneObject* banner = SceneObject::Create("Banner", &parent->transform());
    // The level is Low and the default quality does not suit it, so adding the component is enough
    // to switch the banner off, even below an inactive parent.
    auto* quality = banner->AddComponent<GameObjectForQuality>();
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_FALSE(quality->IsActivatingSelf());
    // Activating the parent leaves the banner off, because its own active state is false. Only the
    // next call makes it active in the hierarchy and lets its component respond.
    parent->SetActive(true);
    banner->SetActive(true); // another script
    EXPECT_FALSE(banner->activeSelf()) << "off again: the object is not for Low";
}

TEST_F(QualityComponentsTest, TemplateContentIgnoresTheLevelAndItsInstancesFollowIt) {
    // The toggle's two fields name the children by id. Sparks carries a component of its own
    // beneath Flame, so two components act on the same branch.
    const auto result = Engine::TemplateLibrary::LoadText(R"({
      "format": 1, "template": "fancy-candle",
      "root": {"name": "Fancy Candle", "components": [{"type": "Verrin.WildWeave.GameObjectToggleForQuality",
        "fields": {"_lowGameObject": "sprite", "_highGameObject": "flame"}}],
        "children": [
          {"name": "Sprite", "id": "sprite"},
          {"name": "Flame", "id": "flame", "children": [{"name": "Sparks", "components": [
            {"type": "Verrin.WildWeave.GameObjectForQuality", "fields": {"_quality": "High"}}]}]}]}})",
                                                          "fancy-candle.json");
    ASSERT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors.front().message);
    const Engine::ObjectTemplate* fancy = Engine::TemplateLibrary::Find("fancy-candle");
    SceneObject* instance = Engine::Instantiate(*fancy);
    ASSERT_NE(instance, nullptr);
    SceneObject* sprite = &instance->transform().Find("Sprite")->sceneObject();
    SceneObject* flame = &instance->transform().Find("Flame")->sceneObject();
    SceneObject* sparks = &instance->transform().Find("Flame/Sparks")->sceneObject();
    // Both children are authored without an active state, so the sprite being off shows that the
    // toggle was already applied when the instance was made at High.
    EXPECT_FALSE(sprite->activeSelf());
    EXPECT_TRUE(flame->activeSelf());

    QualityManager::Level(QualityLevel::Low);
    EXPECT_TRUE(sprite->activeSelf());
    EXPECT_FALSE(flame->activeSelf());
    // Read through the hierarchy because Flame is off: this holds whatever the active state of
    // Sparks itself is.
    EXPECT_FALSE(sparks->activeInHierarchy());
    const SceneObject& templateRoot = fancy->root();
    EXPECT_TRUE(templateRoot.transform().Find("Sprite")->sceneObject().activeSelf()) << "the template is left as authored";
    // The level is Low at this point, so a component meant for High would have switched Sparks off
    // had it acted inside the template.
    EXPECT_TRUE(templateRoot.transform().Find("Flame/Sparks")->sceneObject().activeSelf());

    QualityManager::Level(QualityLevel::High);
    EXPECT_TRUE(flame->activeSelf());
    // Sparks was disabled along with its parent at Low. That must not count as an outside
    // switch-off, or it would stay off here.
    EXPECT_TRUE(sparks->activeSelf());
}

} // namespace
