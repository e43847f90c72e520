// The suggestion texts' spacing in one frame with three texts in view (an object's, the player's and a
// general one, overlapping at the start): the containers gathered, 16 relaxation passes and the
// containers placed and scaled. Heap allocations per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocationCounter.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Application.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/voice/suggestions/SuggestionTextContainerComponent.h"
#include "game/voice/suggestions/text/VoiceSuggestion2DPhysics.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityDestroyComponentAdder.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/hierarchy/ParentEntityComponent.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/UserRigManager.h"
#include "packages/scene/user/testing/UserRig.h"

namespace VoiceSuggestionSpacingBenchmarks {
namespace {

using Engine::Vector3;
using Verrin::Entities::Entity;
using namespace Verrin::WildWeave::Voice;

// Makes an object at `at` and gives its entity the container component that Update gathers. Only
// `target` and the position differ between texts; the size vector is the same for all three.
void Text(Entity target, Vector3 at) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Suggestion Text");
    object->transform().SetPosition(at);
    object->AddComponent<Verrin::Entities::EntityBehavior>()->Entity().Add(
        SuggestionTextContainerComponent{nullptr, target, Engine::Vector2(0.6f, 0.06f)});
}

// The order of the setup matters: global state is reset first, then the scene and the user rig are
// made, then the entities and their texts, and last the spacing component, whose first update
// needs them all.
void BM_SpacingFrameWithThreeTexts(benchmark::State& state) {
    Engine::Application::Reset();
    Engine::Physics::Reset();
    Engine::Log::SetEchoToStderr(false);
    Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
    // Called by hand after the reset, and before the scene and the first entity are made.
    Verrin::Entities::Components::EntityDestroyComponentAdder::OnInitialize();
    Verrin::Entities::Components::ParentEntityComponent::OnInitialize();
    // The scene has an empty builder: it gives the objects below a loaded scene to live in and
    // adds nothing of its own to measure. It must be registered before it can be loaded by name.
    Engine::SceneManager::RegisterScene("Level", [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene("Level");
    auto user = std::make_shared<Verrin::Scene::User::UserInfo>();
    auto rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
    rig.Load(*user);
    // The rig's head doubles as the scene's camera, so the view the texts are spaced in is the
    // user's own.
    rig.head->SetTag("MainCamera");
    rig.head->AddComponent<Engine::Camera>();
    // The scene's rig manager, which says whether the headset is in use.
    Engine::SceneObject::Create("Rig Manager")->AddComponent<Verrin::Scene::User::UserRigManager>();

    // The object case: an entity with a centre and a scale but no scene object of its own. Its
    // text starts 0.2 to the left of that centre and 0.1 above it.
    const Entity thing = Entity::CreateEmpty();
    thing.Add(Verrin::Entities::Components::CenterOfMassComponent(Vector3(0.2f, 1.4f, 2.0f)));
    thing.Add(Verrin::Entities::Components::ScaleComponent(0.3f));
    // The player case, marked by nothing but its UserComponent.
    const Entity player = Entity::CreateEmpty();
    player.Add(Verrin::Entities::Components::UserComponent{});
    Text(thing, {0.0f, 1.5f, 2.0f});
    Text(player, {0.1f, 1.5f, 2.0f});
    // Entity::World as the target makes this the general text, tied to neither the object nor the
    // player.
    Text(Entity::World, {0.2f, 1.55f, 2.0f});

    Engine::SceneObject* holder = Engine::SceneObject::Create("Voice Suggestions");
    // Kept inactive while the component is added and set up, so that the user and the ranges are
    // there by the time it becomes active.
    holder->SetActive(false);
    auto& spacing = *holder->AddComponent<VoiceSuggestion2DPhysics>();
    spacing.SetUserInfo(user);
    spacing._distanceRange = {0.5f, 4.0f};
    spacing._scaleRange = {0.5f, 1.5f};
    spacing._userOffset = {0.0f, -0.15f, 0.8f};
    holder->SetActive(true);
    // One update ahead of the count, so that what is set up on first use is not charged to a
    // frame.
    spacing.Update();

    {
        Bench::AllocationScope allocations(state);
        // Update is called directly, not through the frame loop, so the figure holds the spacing
        // alone. The texts are not put back between iterations: each one carries on from where the
        // last left them, and only the first update meets the starting overlap.
        for (auto _ : state) spacing.Update();
    }
    // Comes after the scope has closed, so the teardown is not counted; `spacing` refers to a
    // component of the scene and must not be used past this point.
    Engine::Application::Reset();
}
BENCHMARK(BM_SpacingFrameWithThreeTexts);

} // namespace
} // namespace VoiceSuggestionSpacingBenchmarks
