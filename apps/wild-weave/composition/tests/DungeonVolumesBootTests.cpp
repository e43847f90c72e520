// The crypt's baked scene volumes as the runner composes a dungeon scene: the start room's volume reads
// its shipped probe grid, answers a creature's wall and floor distances, and a renderer in the room is
// relit from it before the culling camera culls, and the volume is sampled only while a culling camera
// is near its tile.
#include <gtest/gtest.h>

#include <memory>

#include "GameBoot.h"
#include "apps/wild-weave/composition/RunnerComposition.h"
#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "engine/dungeon/DungeonFlow.h"
#include "engine/dungeon/RuntimeDungeon.h"
#include "engine/render/AmbientProbe.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/ComponentInjector.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/SceneReader.h"
#include "game/dungeon/ActiveDungeon.h"
#include "game/dungeon/despawn/DungeonObjectDespawner.h"
#include "game/dungeon/DungeonCullingCamera.h"
#include "game/dungeon/culling/CullingCamera.h"
#include "game/dungeon/culling/RendererCullingSystem.h"
#include "game/dungeon/volumes/BakedSceneVolume.h"
#include "game/dungeon/volumes/DynamicDungeonRenderer.h"
#include "game/dungeon/volumes/SceneVolumeSystem.h"
#include "game/flow/installers/services/DungeonPrefabInstantiator.h"
#include "packages/common/assets/AssetRegistry.h"

namespace DungeonVolumesBootTests {

using Engine::Vector3;
using WildWeave::SceneVolumeSystem;

namespace {

class DungeonVolumesBootTest : public GameTest::GameBoot {};

constexpr const char* SceneName = "Crypt Volumes";

} // namespace

TEST_F(DungeonVolumesBootTest, TheStartRoomsVolumeAnswersDistancesAndRelightsARendererInIt) {
    Boot(false);
    auto* flow = Verrin::Common::AssetRegistry::Find<Engine::DungeonFlow>("Crypt Flow");
    ASSERT_NE(flow, nullptr);
    ASSERT_NE(Verrin::Common::AssetRegistry::Find<Engine::BinaryAsset>("crypt-start-room-probes"), nullptr)
        << "the shipped probe grid is loaded with the data assets";

    Engine::SceneReader::RegisterSceneText(SceneName, R"({"format": 1, "scene": "Crypt Volumes", "objects": [
        {"name": "Dungeon Generator", "components": [
          {"type": "Engine.RuntimeDungeon", "fields": {"generateOnStart": false, "shouldRandomizeSeed": false}},
          {"type": "WildWeave.ActiveDungeonAssigner", "fields": {}}]},
        {"name": "Crypt Camera", "position": [0, 1.6, -4], "components": [{"type": "Engine.Camera"}]},
        {"name": "Lantern", "position": [0, 1, 0], "components": [
          {"type": "Engine.MeshRenderer"}, {"type": "WildWeave.DynamicDungeonRenderer", "fields": {"_isStatic": false}}]}]})",
                                           "crypt-volumes.json", WildWeave::SceneFileOptions());
    WildWeave::RegisterDungeonSceneInstallers(SceneName);
    ASSERT_TRUE(Engine::SceneManager::LoadScene(SceneName));
    Frames(2);
    Engine::Scene* scene = Engine::SceneManager::GetActiveScene();
    ASSERT_NE(scene, nullptr);
    Engine::DI::DiContainer* container = Engine::GameRuntime::SceneContainer(*scene);
    ASSERT_NE(container, nullptr);
    const auto volumes = container->Resolve<SceneVolumeSystem>();
    ASSERT_NE(volumes, nullptr);
    const auto culling = container->Resolve<WildWeave::RendererCullingSystem>();
    ASSERT_EQ(volumes->RendererCullingSystem(), culling);

    // What the dungeon scenes bind and place: their despawner (the start room's grenade needs it), the
    // tiles made through the container, and the culling camera.
    container->Bind<Verrin::WildWeave::TESSERA::DungeonObjectDespawner>().FromInstance(
        Verrin::Common::AssetRegistry::Find<Verrin::WildWeave::TESSERA::DungeonObjectDespawner>("Dungeon Object Despawner"));
    Engine::SceneObject* holder = Engine::SceneObject::Find("Dungeon Generator");
    ASSERT_NE(holder, nullptr);
    Engine::SceneObject* hookObject = Engine::SceneObject::Create("Dungeon Instantiator", &holder->transform());
    auto* hook = hookObject->AddComponent<Verrin::WildWeave::DungeonPrefabInstantiator>();
    Engine::ComponentInjector::InjectHierarchy(*container, *hookObject);
    auto* runtime = holder->GetComponent<Engine::RuntimeDungeon>();
    runtime->generator().SetInstantiator(Engine::Ref<Engine::IDungeonObjectInstantiator>(hook));
    Engine::SceneObject* eye = Engine::SceneObject::Find("Crypt Camera");
    // Injected before it is enabled, as a scene file's would be.
    eye->SetActive(false);
    eye->AddComponent<WildWeave::CullingCamera>();
    eye->AddComponent<WildWeave::DungeonCullingCamera>();
    Engine::ComponentInjector::InjectHierarchy(*container, *eye);
    eye->SetActive(true);

    runtime->generator().SetDungeonFlow(flow);
    runtime->generator().SetSeed(1);
    ASSERT_TRUE(runtime->Generate());
    ASSERT_TRUE(WildWeave::ActiveDungeon::IsLoaded());
    const Engine::Tile* start = WildWeave::ActiveDungeon::Dungeon()->mainPathTiles().front().Get();
    ASSERT_NE(start, nullptr);
    auto* volume = start->sceneObject().GetComponent<WildWeave::BakedSceneVolume>();
    ASSERT_NE(volume, nullptr) << "the start room carries its volume";
    EXPECT_EQ(volume->_sceneVolumeSystem, volumes) << "injected when the tile was made";
    EXPECT_EQ(volume->Probes().Size(), Engine::Vector3Int(6, 3, 6));
    EXPECT_GE(volumes->VolumeCount(), 1);

    // A creature 2 m from the room's middle along x and 0.5 m along z stands 2.8 m from the nearest
    // wall and 1 m above the floor.
    const Engine::Transform& room = start->transform();
    const Vector3 creature = room.TransformPoint(Vector3(2, 1, 0.5f));
    EXPECT_NEAR(volumes->GetWallDistance(creature), 2.8f, 0.01f);
    float floor = 0.0f;
    ASSERT_TRUE(volumes->TryGetFloorDistance(creature, floor));
    EXPECT_NEAR(floor, 1.0f, 0.01f);

    // The lantern, moved into the room and the camera to look at it, is lit at the next cull.
    Engine::SceneObject* lantern = Engine::SceneObject::Find("Lantern");
    ASSERT_NE(lantern, nullptr);
    lantern->transform().SetPosition(room.TransformPoint(Vector3(0, 1, 0)));
    eye->transform().SetPosition(room.TransformPoint(Vector3(0, 1.6f, -4)));
    eye->transform().LookAt(lantern->transform().position());
    auto* renderer = lantern->GetComponent<Engine::MeshRenderer>();
    EXPECT_NE(renderer->lightProbeUsage(), Engine::LightProbeUsage::CustomProvided);
    Frames(1);
    EXPECT_EQ(renderer->lightProbeUsage(), Engine::LightProbeUsage::CustomProvided);
    Engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    const auto& ids = Engine::AmbientProbe::ShaderIds();
    // The room's red: constant 0.30, z-squared term -0.015; green's light from above is negative.
    EXPECT_NEAR(block.GetVector(ids[0]).w, 0.315f, 1e-4f);
    EXPECT_NEAR(block.GetVector(ids[1]).y, -0.044f, 1e-4f);
    EXPECT_TRUE(volumes->IsActive(*volume)) << "the camera is in the start room";

    // Lighting samples only the volumes near a culling camera's tile: two tiles on, the start room's
    // volume drops out; one tile from it, it is back.
    const auto& path = WildWeave::ActiveDungeon::Dungeon()->mainPathTiles();
    ASSERT_GE(path.size(), 4u);
    eye->transform().SetPosition(path[3]->worldBounds().center());
    Frames(1);
    EXPECT_FALSE(volumes->IsActive(*volume));
    eye->transform().SetPosition(path[1]->worldBounds().center());
    Frames(1);
    EXPECT_TRUE(volumes->IsActive(*volume));
}

} // namespace DungeonVolumesBootTests
