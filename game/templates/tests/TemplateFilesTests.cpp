// The shipped template files load through the template library, and instances of the props carry the
// mass, scale, collider and look their files give them.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "TemplateTestSupport.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/data/SceneReader.h"
#include "engine/testing/EngineFixture.h"
#include "game/damage/healing-water/HealingWater.h"
#include "game/magic/cast/WildWeaveEffectCast.h"
#include "game/magic/held/IWildWeaveEffectCast.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "game/explosive/ExplosiveTicker.h"
#include "game/tower-services/TriggerBroadcaster.h"
#include "packages/interaction/interactables/Grabbable.h"

namespace TemplateFilesTests {

using Engine::SceneObject;
using Engine::Vector3;

namespace {

// Unlike a game test this needs no boot: the tests read templates or instances as built. The
// fixture leaves loading the shipped files to each test, so one can examine the load result and
// another can load only its own text.
class TemplateFilesTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        TemplateTest::RegisterTables();
        // The settings keep their defaults because no cast is made here. They are registered so
        // that the templates naming them find an asset.
        assets.Register(new WildWeave::WildWeaveSettings("Default Wild Weave Settings"));
    }
    // The library is cleared before the assets are released, since its templates refer to them,
    // and the engine goes down last.
    void TearDown() override {
        Engine::TemplateLibrary::Clear();
        assets.Release();
        EngineFixture::TearDown();
    }

    // Builds a scene of one instance of each template named, in order; the roots come back in order.
    std::vector<SceneObject*> Instances(const std::vector<std::string>& ids) {
        // Each id serves as the object's name and as its template. {"prop-ball"} gives one root
        // called "prop-ball", so the templates must be loaded before this is called.
        nlohmann::json objects = nlohmann::json::array();
        for (const std::string& id : ids) objects.push_back({{"name", id}, {"template", id}});
        const nlohmann::json file = {{"format", 1}, {"scene", "Props"}, {"objects", objects}};
        auto plan = Engine::SceneReader::ReadScene(file.dump(), "props.json", TemplateTest::TemplateAssets::Options());
        for (const Engine::SceneFileError& error : plan->errors()) ADD_FAILURE() << error.ToString();
        // The scene is new and empty, so its roots are just the instances. The scene owns them;
        // callers only borrow the pointers.
        Engine::Scene& scene = Engine::SceneManager::CreateScene("Props");
        std::vector<Engine::SceneFileError> errors;
        // An EXPECT, because gtest's fatal assertions return without a value and cannot stand in a
        // function that returns one. Callers check the number of roots instead.
        EXPECT_TRUE(plan->Build(scene, errors));
        for (const Engine::SceneFileError& error : errors) ADD_FAILURE() << error.ToString();
        std::vector<SceneObject*> roots;
        scene.GetRootSceneObjects(roots);
        return roots;
    }

    // A stored field read through its table.
    template <class V, class T>
    static V Stored(const T& component, const char* field) {
        // T must have a registered field table. This reaches fields a component offers no getter
        // for, by the name the template files use.
        const Engine::FieldInfo* info = Engine::FieldTables::Find<T>()->FindField(field);
        EXPECT_NE(info, nullptr) << field;
        // V must be the stored type exactly: a handle is read as a handle, a float as a float, or
        // any_cast throws. An unknown field has already failed the test and yields an empty V.
        return info == nullptr ? V{} : std::any_cast<V>(info->get(&component));
    }

    TemplateTest::TemplateAssets assets;
};

TEST_F(TemplateFilesTest, EveryShippedTemplateFileLoadsUnderItsId) {
    const std::vector<std::filesystem::path> files = TemplateTest::TemplateFiles();
    // The bound is 17 + 11 = 28 and is a minimum, so new files may be added freely while a wrong
    // or half-empty folder is still caught.
    ASSERT_GE(files.size(), 28u) << "the magic's seventeen files and the props' eleven";
    const Engine::TemplateLoadResult result = TemplateTest::LoadShippedTemplates();
    EXPECT_TRUE(result.ok());
    // Together with the check for errors this shows that every file found gave one loaded
    // template, with none passed over silently.
    EXPECT_EQ(result.loaded.size(), files.size());
    for (const std::filesystem::path& file : files) {
        // The stem is the name without folder and extension: "prop-crate.json" must load as
        // "prop-crate".
        const std::string id = file.stem().string();
        EXPECT_NE(Engine::TemplateLibrary::Find(id), nullptr) << id << " (each file is named after its template)";
    }
}

// The held magic names the default cast through its interface: a component that implements it, or
// the file is refused naming the field.
TEST_F(TemplateFilesTest, TheEffectCastIsAComponentThatImplementsTheCastInterface) {
    // Makes a template whose root carries a component with the id "cast" and a behaviour whose
    // _effectCast points to that id. Apart from the template's own id, only the type behind "cast"
    // differs between the two texts.
    const auto magic = [](const char* id, const char* castType) {
        return nlohmann::json{{"format", 1},
                              {"template", id},
                              {"root",
                               {{"name", "Magic"},
                                {"components",
                                 {{{"type", castType}, {"id", "cast"}},
                                  {{"type", "WildWeave.WildWeaveBehavior"},
                                   {"fields", {{"_effectCast", {{"component", "cast"}}}}}}}}}}}
            .dump();
    };
    const Engine::TemplateLoadResult good = Engine::TemplateLibrary::LoadText(magic("cast-magic", "WildWeave.WildWeaveEffectCast"), "good.json");
    EXPECT_TRUE(good.ok());
    Engine::ObjectTemplate* made = Engine::TemplateLibrary::Find("cast-magic");
    ASSERT_NE(made, nullptr);
    // The template's own root is examined here, not an instance, so the reference must be resolved
    // by the load itself.
    const auto* behavior = made->root().GetComponent<WildWeave::WildWeaveBehavior>();
    ASSERT_NE(behavior, nullptr);
    const auto cast = Stored<Engine::Ref<WildWeave::IWildWeaveEffectCast>>(*behavior, "_effectCast");
    // The cast to the interface comes before the comparison because a base part of an object may
    // lie at another address than the object. Both sides are then the same kind of pointer.
    EXPECT_EQ(cast.Get(), static_cast<WildWeave::IWildWeaveEffectCast*>(made->root().GetComponent<WildWeave::WildWeaveEffectCast>()));

    const Engine::TemplateLoadResult bad = Engine::TemplateLibrary::LoadText(magic("installer-magic", "WildWeave.WildWeaveInstaller"), "bad.json");
    // One error only, and it sits on the field: the installer is accepted as a component, and what
    // fails is using it as a cast.
    ASSERT_EQ(bad.errors.size(), 1u);
    EXPECT_EQ(bad.errors[0].component, "WildWeave.WildWeaveBehavior");
    EXPECT_EQ(bad.errors[0].field, "_effectCast");
    EXPECT_EQ(Engine::TemplateLibrary::Find("installer-magic"), nullptr) << "refused whole";
}

// Sizes, masses and looks: each prop's collider in its own units, its scale and mass as its file says.
struct PropCase {
    // The id is both the template to build and, with its dashes replaced, the name of the test
    // case.
    const char* id;
    float mass;
    // One number for all three axes, since these props are scaled evenly.
    float scale;
    // The name under which TemplateAssets registers the material; it must be one of its
    // MaterialNames for the lookup to find it.
    const char* material;
};

class PropTemplateTest : public TemplateFilesTest, public ::testing::WithParamInterface<PropCase> {};

// Runs once for each row below. The shipped files are loaded anew each time, as TearDown clears
// the library after every case.
TEST_P(PropTemplateTest, APropInstanceHasTheMassScaleColliderAndMaterialOfItsFile) {
    const PropCase& prop = GetParam();
    ASSERT_TRUE(TemplateTest::LoadShippedTemplates().ok());
    const std::vector<SceneObject*> roots = Instances({prop.id});
    ASSERT_EQ(roots.size(), 1u);
    SceneObject& object = *roots[0];
    ASSERT_NE(object.GetComponent<Engine::RigidBody>(), nullptr);
    EXPECT_FLOAT_EQ(object.GetComponent<Engine::RigidBody>()->mass(), prop.mass);
    EXPECT_EQ(object.transform().localScale(), Vector3(prop.scale, prop.scale, prop.scale));
    ASSERT_NE(object.GetComponent<Engine::MeshRenderer>(), nullptr);
    // Compared by address: the instance must use the registered material itself.
    EXPECT_EQ(object.GetComponent<Engine::MeshRenderer>()->sharedMaterial(),
              Verrin::Common::AssetRegistry::Find(prop.material));
    EXPECT_NE(object.GetComponent<Verrin::Interaction::Interactables::Grabbable>(), nullptr);
    EXPECT_NE(object.GetComponent<Verrin::Entities::EntityBehavior>(), nullptr);
    // Exactly one collider, so a variant that changes its base's collider must not end up with a
    // second beside it.
    std::vector<Engine::Collider*> colliders;
    object.GetComponents(colliders);
    EXPECT_EQ(colliders.size(), 1u);
}

// A row repeats numbers from the prop's file, so changing a mass, scale or material there means
// changing it here too.
INSTANTIATE_TEST_SUITE_P(Props, PropTemplateTest,
                         ::testing::Values(PropCase{"prop-ball", 1.0f, 1.0f, "Prop White"},
                                           PropCase{"ball-small-red", 0.3f, 0.6f, "Prop Red"},
                                           PropCase{"ball-large-blue", 4.0f, 2.0f, "Prop Blue"},
                                           PropCase{"prop-crate", 5.0f, 1.0f, "Prop Wood"},
                                           PropCase{"crate-small-green", 2.0f, 0.6f, "Prop Green"},
                                           PropCase{"crate-large", 20.0f, 1.6f, "Prop Wood"},
                                           PropCase{"prop-lantern", 1.5f, 1.0f, "Prop Metal"},
                                           PropCase{"lantern-blue", 1.5f, 1.0f, "Prop Blue"},
                                           PropCase{"lantern-large-yellow", 2.5f, 1.5f, "Prop Yellow"},
                                           PropCase{"explosive-barrel", 8.0f, 1.0f, "Prop Red"}),
                         [](const ::testing::TestParamInfo<PropCase>& info) {
                             // Gtest takes only letters, digits and underscores in a case's name,
                             // so "ball-small-red" becomes "ball_small_red".
                             std::string name = info.param.id;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

// The roots come back in the order of the ids, which is why roots[0] is the small ball and
// roots[3] the barrel.
TEST_F(TemplateFilesTest, ThePropsCollidersKeepTheirShapesAndTheVariantsOnlyWhatTheyOverride) {
    ASSERT_TRUE(TemplateTest::LoadShippedTemplates().ok());
    const std::vector<SceneObject*> roots = Instances({"ball-small-red", "crate-large", "lantern-blue", "explosive-barrel"});
    ASSERT_EQ(roots.size(), 4u);
    ASSERT_NE(roots[0]->GetComponent<Engine::SphereCollider>(), nullptr);
    // The radius is in the object's own units. At the small ball's scale of 0.6 it comes to 0.06 m
    // in the world.
    EXPECT_FLOAT_EQ(roots[0]->GetComponent<Engine::SphereCollider>()->radius(), 0.1f);
    ASSERT_NE(roots[1]->GetComponent<Engine::BoxCollider>(), nullptr);
    // Likewise unscaled: the large crate's 0.5 becomes 0.8 m a side at its scale of 1.6.
    EXPECT_EQ(roots[1]->GetComponent<Engine::BoxCollider>()->size(), Vector3(0.5f, 0.5f, 0.5f));
    ASSERT_NE(roots[2]->GetComponent<Engine::CapsuleCollider>(), nullptr);
    EXPECT_FLOAT_EQ(roots[2]->GetComponent<Engine::CapsuleCollider>()->height(), 0.3f);
    // The light sits on a child, so this also shows that a variant can override a value below its
    // base's root and leave the rest of that child alone.
    Engine::Transform* flame = roots[2]->transform().Find("Flame");
    ASSERT_NE(flame, nullptr);
    const Engine::Light* light = flame->sceneObject().GetComponent<Engine::Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->color(), Engine::Color(0.4f, 0.6f, 1.0f, 1.0f)) << "the variant's colour";
    EXPECT_FLOAT_EQ(light->intensity(), 1.5f) << "the base's intensity";

    const auto* ticker = roots[3]->GetComponent<Verrin::WildWeave::Explosive::ExplosiveTicker>();
    ASSERT_NE(ticker, nullptr);
    EXPECT_FLOAT_EQ(ticker->_tickingDuration, 3.0f);
    EXPECT_TRUE(ticker->_takingDamageStartsTicker);
    EXPECT_FLOAT_EQ(ticker->_tickingInterval.max, 0.8f);
}

// The pool is three objects working together: the root with the healing, a "Surface" child that
// gives the water plane, and a "Water" child whose trigger reports to the root.
TEST_F(TemplateFilesTest, TheHealingWatersTriggerForwardsToThePoolWhoseSurfaceFacesUp) {
    ASSERT_TRUE(TemplateTest::LoadShippedTemplates().ok());
    const std::vector<SceneObject*> roots = Instances({"healing-water"});
    ASSERT_EQ(roots.size(), 1u);
    SceneObject& pool = *roots[0];
    const auto* water = pool.GetComponent<Verrin::WildWeave::Damage::HealingWater>();
    ASSERT_NE(water, nullptr);
    EXPECT_FLOAT_EQ(Stored<float>(*water, "_healthPerSecond"), 0.1f);
    Engine::Transform* surface = pool.transform().Find("Surface");
    ASSERT_NE(surface, nullptr);
    // The reference must lead to this instance's own child. Had it kept pointing into the
    // template, the addresses would differ.
    EXPECT_EQ(Stored<Engine::Handle<Engine::Transform>>(*water, "_waterPlaneReference").Get(), surface);
    // For unit vectors a dot product above 0.99 means an angle of less than about 8 degrees, which
    // leaves room for rounding in the stored rotation.
    EXPECT_GT(Vector3::Dot(surface->forward(), Vector3::up()), 0.99f);
    Engine::Transform* trigger = pool.transform().Find("Water");
    ASSERT_NE(trigger, nullptr);
    ASSERT_NE(trigger->sceneObject().GetComponent<Engine::BoxCollider>(), nullptr);
    EXPECT_TRUE(trigger->sceneObject().GetComponent<Engine::BoxCollider>()->isTrigger());
    const auto* broadcaster = trigger->sceneObject().GetComponent<WildWeave::TowerServices::TriggerBroadcaster>();
    ASSERT_NE(broadcaster, nullptr);
    // The target is likewise the instance's root, compared by address, so two pools in a scene
    // would each hear only their own trigger.
    EXPECT_EQ(broadcaster->Target(), &pool);
}

} // namespace

} // namespace TemplateFilesTests
