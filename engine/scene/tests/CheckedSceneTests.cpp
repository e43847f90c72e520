// Checked scenes: prepared when asked for, built beside the loaded scenes, switched to only when built.
#include <gtest/gtest.h>

#include "engine/scene/tests/SceneTestSupport.h"

namespace CheckedSceneTests {

using namespace Engine;
using namespace SceneTest;

using CheckedScenes = EngineFixture;

// Old stands for content of the loaded scene and New for content of the scene being built, so the
// recorded calls tell which side woke or went to sleep.
class Old : public Recorder {
public:
    Old() : Recorder("Old") {}
};
class New : public Recorder {
public:
    New() : Recorder("New") {}
};

// A failed ASSERT_TRUE returns from this helper only, not from the test that called it.
void LoadCurrent() {
    SceneManager::RegisterScene("Current", [](Scene& scene) { scene.CreateSceneObject("Keep")->AddComponent<Old>(); });
    ASSERT_TRUE(SceneManager::LoadScene("Current"));
}

// Fixes the whole order of a successful switch: the builder runs while Current is still active,
// then Current's content is disabled and destroyed, then sceneBuilt is raised, and only then does
// the new content wake.
TEST_F(CheckedScenes, AreBuiltBesideTheLoadedSceneThenSwitchedTo) {
    LoadCurrent();
    Scene* current = SceneManager::GetActiveScene();
    int prepared = 0;
    // Registration takes two stages: the outer function prepares and returns the builder, and the
    // builder fills the scene and returns whether it may be switched to. The counter shows that
    // one load prepares once.
    SceneManager::RegisterCheckedScene("Next", [&]() -> SceneManager::CheckedSceneBuilder {
        ++prepared;
        return [&](Scene& scene) {
            // The loaded scene is still there and active; nothing made here wakes yet.
            Mark(SceneManager::GetActiveScene() == current ? "built beside Current" : "built alone");
            scene.CreateSceneObject("Made")->AddComponent<New>();
            return true;
        };
    });
    static int key;
    auto built = SceneManager::sceneBuilt().Subscribe(
        Delegate<void(Scene&)>::FromLambda(&key, [](Scene& scene) { Mark("built " + scene.name()); }));
    Take();
    EXPECT_TRUE(SceneManager::LoadScene("Next"));
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"built beside Current", "Old.OnDisable", "Old.OnDestroy", "built Next",
                                               "New.Awake", "New.OnEnable"}));
    ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Next");
    EXPECT_EQ(SceneManager::sceneCount(), 1u);
    // Current was registered first and has index 0, so Next gets 1.
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
}

// A load can be refused at three points: no builder is returned, the builder returns false after
// making objects, or it throws halfway. Each must leave the same result.
TEST_F(CheckedScenes, ARefusalLeavesTheLoadedScene) {
    LoadCurrent();
    Scene* current = SceneManager::GetActiveScene();
    Handle<SceneObject> keep(SceneObject::Find("Keep"));
    // An empty builder refuses during preparation, before any object is made.
    SceneManager::RegisterCheckedScene("Refused", [] { return SceneManager::CheckedSceneBuilder(); });
    SceneManager::RegisterCheckedScene("Failing", [] {
        return [](Scene& scene) {
            scene.CreateSceneObject("Half")->AddComponent<New>();
            return false;
        };
    });
    SceneManager::RegisterCheckedScene("Throwing", [] {
        return [](Scene& scene) -> bool {
            scene.CreateSceneObject("Half");
            throw InvalidOperationException("no");
        };
    });
    // Taken after registration and before the first load, so an object left over from a half-built
    // scene would show as a higher count.
    const std::size_t live = ObjectTable::LiveCount();
    Take();
    for (const char* name : {"Refused", "Failing", "Throwing"}) {
        LogCapture log;
        EXPECT_FALSE(SceneManager::LoadScene(name)) << name;
        // Compares the pointer, so a reloaded copy of Current under another address would not
        // pass.
        EXPECT_EQ(SceneManager::GetActiveScene(), current) << name;
        EXPECT_EQ(SceneManager::sceneCount(), 1u) << name;
        EXPECT_TRUE(keep) << name;
        EXPECT_EQ(ObjectTable::LiveCount(), live) << name;
        EXPECT_EQ(SceneObject::Find("Half"), nullptr) << name;
    }
    // Nothing of the refused scenes woke or went to sleep, and the loaded one was left alone.
    EXPECT_TRUE(Take().empty());
}

// Registering under the same name replaces a plain builder with a checked one and back.
TEST_F(CheckedScenes, ReplaceAndAreReplacedByPlainRegistrations) {
    SceneManager::RegisterScene("S", [](Scene& scene) { scene.CreateSceneObject("Plain"); });
    SceneManager::RegisterCheckedScene("S", [] {
        return [](Scene& scene) {
            scene.CreateSceneObject("Checked");
            return true;
        };
    });
    // Two registrations under one name count as one scene, so the second took the place of the
    // first.
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 1);
    ASSERT_TRUE(SceneManager::LoadScene("S"));
    EXPECT_NE(SceneObject::Find("Checked"), nullptr);
    SceneManager::RegisterScene("S", [](Scene& scene) { scene.CreateSceneObject("Plain"); });
    // Loads the scene under the name that is already loaded; Checked must be gone afterwards, so
    // the new content replaces the old and is not added to it.
    ASSERT_TRUE(SceneManager::LoadScene("S"));
    EXPECT_NE(SceneObject::Find("Plain"), nullptr);
    EXPECT_EQ(SceneObject::Find("Checked"), nullptr);
    // A null preparation function is refused on registration, not when the scene is loaded.
    EXPECT_THROW(SceneManager::RegisterCheckedScene("T", nullptr), ArgumentNullException);
}

} // namespace CheckedSceneTests
