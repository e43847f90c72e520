// The animator read from a scene file.
#include <gtest/gtest.h>

#include "engine/animation/AnimationFieldTables.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/data/SceneReader.h"

namespace AnimationFieldTableTests {

using namespace Engine;

TEST(AnimatorFiles, FieldsReachTheAnimator) {
    Application::Reset();
    RegisterAnimationFieldTables();
    auto plan = SceneReader::ReadScene(R"({ "objects": [ { "name": "Door", "components": [ { "type": "Engine.Animator",
        "fields": { "speed": 0.5, "updateMode": "UnscaledTime", "controller": null } } ] } ] })",
                                       "animation.json");
    for (const auto& e : plan->errors()) ADD_FAILURE() << e.ToString();
    Scene& scene = SceneManager::CreateScene("Built");
    std::vector<SceneFileError> errors;
    ASSERT_TRUE(plan->Build(scene, errors));
    Animator* animator = SceneObject::Find("Door", true)->GetComponent<Animator>();
    EXPECT_EQ(animator->speed(), 0.5f);
    EXPECT_EQ(animator->updateMode(), AnimatorUpdateMode::UnscaledTime);
    EXPECT_EQ(animator->runtimeAnimatorController(), nullptr);
    Application::Reset();
}

} // namespace AnimationFieldTableTests
