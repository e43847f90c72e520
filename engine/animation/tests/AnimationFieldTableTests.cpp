// The animator, the blending player and a linear mixer transition read from scene files.
#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationFieldTables.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/LookAtAnimator.h"
#include "engine/animation/AnimationTransitions.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/data/FieldTable.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/data/SceneReader.h"

namespace AnimationFieldTableTests {

using namespace Engine;

TEST(AnimatorFiles, FieldsReachTheAnimator) {
    Application::Reset();
    // Comes before ReadScene, which needs the tables to know the component type and its field
    // names.
    RegisterAnimationFieldTables();
    auto plan = SceneReader::ReadScene(R"({ "objects": [ { "name": "Door", "components": [ { "type": "Engine.Animator",
        "fields": { "speed": 0.5, "updateMode": "UnscaledTime", "controller": null } } ] } ] })",
                                       "animation.json");
    // Reading collects its errors in the plan. Each one is reported with its text here, so a
    // failing Build further down can be traced to its cause.
    for (const auto& e : plan->errors()) ADD_FAILURE() << e.ToString();
    Scene& scene = SceneManager::CreateScene("Built");
    std::vector<SceneFileError> errors;
    // Has to stop the test on failure, since the lookup below dereferences the result of Find
    // without a check.
    ASSERT_TRUE(plan->Build(scene, errors));
    Animator* animator = SceneObject::Find("Door", true)->GetComponent<Animator>();
    EXPECT_EQ(animator->speed(), 0.5f);
    EXPECT_EQ(animator->updateMode(), AnimatorUpdateMode::UnscaledTime);
    EXPECT_EQ(animator->runtimeAnimatorController(), nullptr);
    Application::Reset();
}

// A talking head's mixer as a component keeps it.
class MouthMixer final : public SceneComponent {
public:
    LinearMixerTransition mixer;
};

TEST(AnimationFiles, APlayersSettingsAndAMixersClipsThresholdsAndTimingReachTheirObjects) {
    Application::Reset();
    RegisterAnimationFieldTables();
    // The mixer is a plain struct inside a component, so the test registers a table for its own
    // component type. RegisterOnce with a key keeps a repeated run in the same process from
    // registering it twice.
    FieldTables::RegisterOnce("AnimationFieldTableTests", [] {
        FieldTableBuilder<MouthMixer>("Tests.MouthMixer").Field("mixer", &MouthMixer::mixer, Codecs::Struct<LinearMixerTransition>()).Register();
    });
    AnimationClip* closed = AnimationClip::Create("Closed", 1.0f, true);
    AnimationClip* open = AnimationClip::Create("Open", 1.0f, true);
    SceneReadOptions options;
    // Turns the asset ids of the file into objects: the two clips made above, or null for another
    // id. It captures locals by reference, so the options must not be used after this test
    // returns.
    options.findAsset = [&](std::string_view id) -> Object* { return id == "Closed" ? closed : id == "Open" ? open : nullptr; };
    auto plan = SceneReader::ReadScene(R"({ "objects": [ { "name": "Head", "components": [
        { "type": "Engine.AnimationPlayer", "fields": { "speed": 2, "updateMode": "UnscaledTime" } },
        { "type": "Tests.MouthMixer", "fields": { "mixer": { "clips": ["Closed", "Open"], "thresholds": [0, 1],
          "defaultParameter": 0.5, "fadeDuration": 0.1, "speed": 1.5 } } } ] } ] })",
                                       "animation.json", options);
    for (const auto& e : plan->errors()) ADD_FAILURE() << e.ToString();
    Scene& scene = SceneManager::CreateScene("Built");
    std::vector<SceneFileError> errors;
    ASSERT_TRUE(plan->Build(scene, errors));
    SceneObject* head = SceneObject::Find("Head", true);
    auto* player = head->GetComponent<AnimationPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->speed(), 2.0f);
    EXPECT_EQ(player->updateMode(), AnimationPlayerUpdateMode::UnscaledTime);
    // Refers to the mixer inside the component, so it is valid only while the component lives.
    const LinearMixerTransition& mixer = head->GetComponent<MouthMixer>()->mixer;
    ASSERT_EQ(mixer.clips.size(), 2u);
    // Compared by address and in file order, because clip i belongs to threshold i: Closed to 0
    // and Open to 1.
    EXPECT_EQ(mixer.clips[0].Get(), closed);
    EXPECT_EQ(mixer.clips[1].Get(), open);
    EXPECT_EQ(mixer.thresholds, (std::vector<float>{0.0f, 1.0f}));
    EXPECT_EQ(mixer.defaultParameter, 0.5f);
    EXPECT_EQ(mixer.fadeDuration, 0.1f);
    EXPECT_EQ(mixer.speed, 1.5f);
    // Play has checks of its own, such as one threshold for each clip in ascending order, so a
    // result here shows that the values read also fit together.
    EXPECT_NE(player->Play(mixer), nullptr) << "a mixer the player takes";

    // A clip made by name before its data is read takes its length then; a bad length is refused.
    AnimationClip* late = AnimationClip::Create("Late", 0.0f);
    late->SetLength(2.5f);
    late->SetLooping(true);
    EXPECT_EQ(late->length(), 2.5f);
    EXPECT_TRUE(late->isLooping());
    // A negative length must be refused before anything is stored, which is why the length is read
    // once more afterwards.
    EXPECT_THROW(late->SetLength(-1.0f), ArgumentOutOfRangeException);
    EXPECT_EQ(late->length(), 2.5f);
    // The test created the clips itself, so it also destroys them, the two used by the mixer
    // included.
    Object::DestroyImmediate(late);
    Object::DestroyImmediate(closed);
    Object::DestroyImmediate(open);
    Application::Reset();
}

TEST(AnimationFiles, ALookAtAnimatorsHeadEyesAndSettingsReachIt) {
    Application::Reset();
    RegisterAnimationFieldTables();
    // Both ids are used before the objects that carry them appear: "h" is a child of the
    // component's own object and "e" a separate root object. References therefore have to work
    // forward in the file and across the hierarchy.
    auto plan = SceneReader::ReadScene(R"({ "objects": [
        { "name": "Body", "components": [ { "type": "Engine.LookAtAnimator", "fields": {
            "head": { "object": "h" }, "eyesTarget": { "object": "e" }, "turnSpeed": 45, "blinking": false } } ],
          "children": [ { "name": "Neck", "id": "h" } ] },
        { "name": "Rest", "id": "e" } ] })",
                                       "look.json");
    for (const auto& e : plan->errors()) ADD_FAILURE() << e.ToString();
    Scene& scene = SceneManager::CreateScene("Built");
    std::vector<SceneFileError> errors;
    ASSERT_TRUE(plan->Build(scene, errors));
    auto* look = SceneObject::Find("Body", true)->GetComponent<LookAtAnimator>();
    ASSERT_NE(look, nullptr);
    // Compared by address with the transform of the named object, so a reference that landed on
    // Body itself would fail.
    EXPECT_EQ(look->head(), &SceneObject::Find("Neck", true)->transform());
    EXPECT_EQ(look->eyesTarget(), &SceneObject::Find("Rest", true)->transform());
    // 45 and false differ from the component's defaults, 180 and true, so these two checks cannot
    // pass unless the fields were really applied.
    EXPECT_EQ(look->turnSpeed(), 45.0f);
    EXPECT_FALSE(look->isBlinking());
    Application::Reset();
}

} // namespace AnimationFieldTableTests
