#include "apps/wild-weave/composition/CourtyardScene.h"

#include <memory>
#include <string>

#include "apps/wild-weave/composition/MainScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/concepts/features/FeatureReservations.h"
#include "game/concepts/features/FeatureType.h"
#include "game/courtyard/WellFunctionality.h"
#include "game/flow/events/SceneEvents.h"
#include "game/flow/places/CourtyardUserSpawn.h"
#include "game/flow/places/DynamicUserSpawnPoint.h"
#include "game/flow/places/TriggerTheWellMan.h"
#include "game/user/UserSpawnPoint.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/proxies/EntityBehavior.h"

namespace WildWeave {

namespace {

using Engine::SceneObject;
using Verrin::WildWeave::User::UserSpawnPoint;

// A spawn point the arrival may enable; it starts disabled.
UserSpawnPoint* AddSpawnPoint(SceneObject& parent, const char* name, Engine::Vector3 at, bool dynamic = false) {
    SceneObject* point = SceneObject::Create(name, &parent.transform());
    point->transform().SetPosition(at);
    auto* spawn = point->AddComponent<UserSpawnPoint>();
    spawn->SetEnabled(false);
    if (dynamic) point->AddComponent<Verrin::WildWeave::DynamicUserSpawnPoint>();
    return spawn;
}

// An editor load event: enables the spawn point, which places the player there.
Verrin::WildWeave::CourtyardUserSpawn::EditorEvent Enable(UserSpawnPoint* spawnPoint) {
    const Engine::Handle<UserSpawnPoint> handle(spawnPoint);
    return {Engine::Action::FromLambda(spawnPoint, [handle] {
        if (UserSpawnPoint* point = handle.Get()) point->SetEnabled(true);
    })};
}

void AddArrival(Engine::Scene& scene) {
    using Verrin::WildWeave::CourtyardUserSpawn;
    SceneObject* points = scene.CreateSceneObject("Spawn Points");
    UserSpawnPoint* defaultPoint = AddSpawnPoint(*points, "Default Spawn Point", CourtyardDefaultSpawn);
    UserSpawnPoint* mural = AddSpawnPoint(*points, "Mural Spawn Point", CourtyardMuralSpawn);
    UserSpawnPoint* dynamic = AddSpawnPoint(*points, "Dynamic Spawn Point", Engine::Vector3::zero(), true);

    // It decides as it wakes, once the scene's content all exists and has been injected.
    SceneObject* arrivalObject = scene.CreateSceneObject("Courtyard Arrival");
    auto* arrival = arrivalObject->AddComponent<CourtyardUserSpawn>();
    arrival->SetSpawnPoints(defaultPoint, mural, dynamic);
    arrival->SetCourtyardSpawnPointLoaders(
        {{Verrin::Entities::BoxedValue::Of(Verrin::WildWeave::LoadCourtyardMuralSceneEvent{}), Enable(mural)}});
    arrival->SetSceneTransitions({{CourtyardSceneName, Enable(dynamic)}});
}

FeatureType* WellGuyFeature() {
    for (const Engine::Handle<FeatureType>& type : Engine::Resources::LoadAll<FeatureType>(FeatureReservations::FolderName))
        if (type.Get() != nullptr && type.Get()->name() == WellGuyFeatureName) return type.Get();
    return nullptr;
}

void AddWell(Engine::Scene& scene, const CourtyardContent& content) {
    SceneObject* wellObject = scene.CreateSceneObject("Well");
    wellObject->transform().SetPosition(CourtyardWell);
    auto* well = wellObject->AddComponent<WellFunctionality>();

    SceneObject* bucket = SceneObject::Create("Bucket", &wellObject->transform());
    bucket->transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    bucket->AddComponent<Engine::SphereCollider>()->SetRadius(0.2f);
    bucket->AddComponent<Engine::RigidBody>()->SetIsKinematic(true);
    bucket->AddComponent<Verrin::Entities::EntityBehavior>();

    SceneObject* trigger = SceneObject::Create("Well Trigger", &wellObject->transform());
    auto* box = trigger->AddComponent<Engine::BoxCollider>();
    box->SetSize({1.2f, 1.2f, 1.2f});
    box->SetIsTrigger(true);
    trigger->AddComponent<Verrin::Entities::EntityBehavior>();
    auto* voice = trigger->AddComponent<Verrin::WildWeave::TriggerTheWellMan>();
    voice->SetLines({content.wellManLines.begin(), content.wellManLines.end()});
    voice->SetReferences(well, bucket, WellGuyFeature());
}

} // namespace

CourtyardContent::CourtyardContent() {
    for (int i = 1; i <= 3; ++i) {
        // Mono 44.1 kHz lines of 2, 3 and 4 s.
        Engine::AudioClip* clip = Engine::AudioClip::Create("Well Man " + std::to_string(i), (i + 1) * 44100, 1, 44100);
        wellManLines.emplace_back(Verrin::Audio::AudioClipAsset::CreateInstance(clip));
    }
}

void CourtyardContent::Dispose() {
    for (const auto& line : wellManLines)
        if (Verrin::Audio::AudioClipAsset* asset = line.Get()) {
            if (Engine::AudioClip* clip = asset->AudioClip()) Engine::Object::DestroyImmediate(clip);
            Engine::Object::DestroyImmediate(asset);
        }
    wellManLines.clear();
}

void RegisterCourtyardContent() {
    if (WellGuyFeature() == nullptr) Engine::Resources::Add(FeatureReservations::FolderName, new FeatureType(WellGuyFeatureName));
}

void BuildCourtyardScene(Engine::Scene& scene) {
    BuildMainScene(scene);
    Engine::DI::DiContainer* project = Engine::GameRuntime::ProjectContainer();
    const std::shared_ptr<CourtyardContent> content = project != nullptr ? project->TryResolve<CourtyardContent>() : nullptr;
    if (!content) {
        Engine::Log::Error("The courtyard has no content: the project context is missing.");
        return;
    }
    AddArrival(scene);
    AddWell(scene, *content);
}

} // namespace WildWeave
