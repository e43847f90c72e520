// The mixed-reality room in the game as the runner composes it: on the headset with a scripted room,
// the flow's scene event loads it; the passthrough colour is cleared, the greeting opens after a
// second, posters hang on the walls wide enough for them, an anchor notice rebuilds the navigation
// mesh 1.2 s later, and the room's planes get the contact shadows of the props and hands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "engine/input/HeadsetPassthrough.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/courtyard/PosterTextureComponent.h"
#include "game/flow/events/SceneEvents.h"
#include "game/passthrough/ContactShadowJobs.h"
#include "game/passthrough/ContactShadowSurfacePlane.h"
#include "game/passthrough/PassthroughIntroDialog.h"
#include "game/passthrough/PassthroughNavMeshBuilder.h"
#include "game/passthrough/PassthroughPostersSpawner.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/ui/IDialog.h"

namespace PassthroughBootTests {

using namespace GameTest;
using Engine::Quaternion;
using Engine::Vector3;
using Verrin::WildWeave::Passthrough::PassthroughIntroDialog;
using Verrin::WildWeave::Passthrough::PassthroughNavMeshBuilder;
using Verrin::WildWeave::Passthrough::PassthroughPostersSpawner;
namespace Shadows = Verrin::WildWeave::Passthrough::ContactShadows;

namespace {

// Feeds the headset runtime a made-up room, boots the game on it and loads the mixed-reality scene
// through the same event the flow uses. The single test then walks through that scene in order,
// and its steps share one clock: the greeting, the posters, the navigation mesh and the contact
// shadows are checked as time moves on. The room's sizes set the expected numbers further down, so
// a changed wall or floor changes those too.
class PassthroughBootTest : public GameBoot {
protected:
    // A 4 × 3 m room: the front wall (4 m, three tickets), the right wall (3 m, two), the back wall
    // (3 m, two) and a narrow alcove wall (0.8 m, none).
    static void ScriptRoom() {
        Engine::HeadsetRoom room;
        room.floor = {Engine::Pose(Vector3(0, 0, 0), Quaternion::Euler(90, 0, 0)), {4.0f, 3.0f}};
        room.ceiling = {Engine::Pose(Vector3(0, 2.5f, 0), Quaternion::Euler(-90, 0, 0)), {4.0f, 3.0f}};
        // Each pose is the centre of its plane, so a wall 2.5 m high standing on the floor sits at
        // y = 1.25. The order of the walls matters as well: the test knows the alcove by its
        // index, 3.
        room.walls.push_back({Engine::Pose(Vector3(0, 1.25f, 1.5f), Quaternion::identity()), {4.0f, 2.5f}});
        room.walls.push_back({Engine::Pose(Vector3(2, 1.25f, 0), Quaternion::Euler(0, 90, 0)), {3.0f, 2.5f}});
        room.walls.push_back({Engine::Pose(Vector3(0, 1.25f, -1.5f), Quaternion::Euler(0, 180, 0)), {3.0f, 2.5f}});
        room.walls.push_back({Engine::Pose(Vector3(-2, 1.25f, 1.1f), Quaternion::Euler(0, -90, 0)), {0.8f, 2.5f}});
        Engine::HeadsetRuntime::Feed().room = room;
        // Colour is reported along with passthrough because the test expects the treatment of a
        // colour passthrough.
        Engine::HeadsetRuntime::Feed().passthroughCapabilities =
            Engine::PassthroughCapabilityFlags::Passthrough | Engine::PassthroughCapabilityFlags::Color;
    }
    static std::string ActiveScene() { return Engine::SceneManager::GetActiveScene()->name(); }
    template <class T>
    static T* Find(const char* object) {
        // Null means either that the object is missing or that it lacks the component, so one
        // assertion in the caller covers both.
        Engine::SceneObject* found = Engine::SceneObject::Find(object);
        return found == nullptr ? nullptr : found->GetComponent<T>();
    }
    static Engine::ComputeBuffer* GlobalBuffer(const char* name) {
        Engine::Handle<Engine::Object> value;
        Engine::Shader::globals().TryGetBuffer(Engine::Shader::PropertyToID(name), value);
        // The cast gives null for an empty handle as well as for an object of another type, so
        // callers need only one null check.
        return dynamic_cast<Engine::ComputeBuffer*>(value.Get());
    }
    void LoadPassthroughScene() {
        Verrin::Entities::Events::EntityEvents::Invoke(
            Verrin::WildWeave::LoadPassthroughSceneEvent{});
        // Loading takes a varying number of frames, so this polls for up to 600 of them and stops
        // at the first one with the new scene active. Running on any longer would eat into the
        // second before the greeting, which the test checks has not opened yet.
        for (int i = 0; i < 600 && ActiveScene() != WildWeave::PassthroughSceneName; ++i) Frames(1);
        // A failed assertion leaves only this helper; the test body carries on to its own checks.
        ASSERT_EQ(ActiveScene(), WildWeave::PassthroughSceneName);
    }
};

} // namespace

TEST_F(PassthroughBootTest, TheMixedRealityRoomFillsTheScriptedRoom) {
    // The room is scripted before the boot so that it is already in the feed when the scene loads.
    ScriptRoom();
    Boot(true);
    LoadPassthroughScene();

    auto* layer = Find<Engine::PassthroughLayer>("Passthrough");
    ASSERT_NE(layer, nullptr);
    // The optional is asserted before the lines below dereference it.
    ASSERT_TRUE(layer->colorMap().has_value()) << "a colour passthrough has its treatment cleared";
    EXPECT_EQ(layer->colorMap()->type, Engine::PassthroughColorMapType::None);
    EXPECT_EQ(layer->colorMap()->contrast, 0.0f);

    // The greeting, a second of real time after the room's first frame.
    auto* intro = Find<PassthroughIntroDialog>("Intro Dialog");
    ASSERT_NE(intro, nullptr);
    EXPECT_FALSE(intro->HasOpened());
    For(1.2f);
    ASSERT_TRUE(intro->HasOpened());
    const auto dialog = Scene().Resolve<Verrin::UI::IDialog>();
    EXPECT_TRUE(dialog->IsOpen());

    // Posters: four textures over seven tickets on the three wide walls.
    auto* spawner = Find<PassthroughPostersSpawner>("Room");
    auto* manager = Find<Engine::HeadsetSceneManager>("Room");
    ASSERT_NE(spawner, nullptr);
    ASSERT_NE(manager, nullptr);
    const Engine::RoomLayout& layout = manager->roomLayout();
    ASSERT_EQ(layout.Walls.size(), 4u);
    ASSERT_EQ(spawner->SpawnedPosters().size(), 4u);
    std::set<std::string> textures;
    for (const Engine::Handle<Engine::SceneObject>& handle : spawner->SpawnedPosters()) {
        const Engine::SceneObject* poster = handle.Get();
        ASSERT_NE(poster, nullptr);
        int onWall = -1;
        for (std::size_t w = 0; w < layout.Walls.size(); ++w) {
            // In the wall's own space a poster that hangs on it lies 5 cm along z and within half
            // the width along x, which is 2 m either way for the 4 m wall. A poster that fits no
            // wall leaves onWall at -1.
            const Vector3 local = layout.Walls[w]->transform().InverseTransformPoint(poster->transform().position());
            if (std::fabs(local.z - 0.05f) < 1e-3f && std::fabs(local.x) <= layout.Walls[w]->Width() * 0.5f)
                onWall = static_cast<int>(w);
        }
        ASSERT_GE(onWall, 0) << poster->name() << " hangs on no wall";
        EXPECT_NE(onWall, 3) << "the alcove wall is no wider than a poster's padding";
        const Vector3 local = layout.Walls[static_cast<std::size_t>(onWall)]->transform().InverseTransformPoint(poster->transform().position());
        // The wall's origin is its centre, 1.25 m above its bottom edge, so a height of 1.4 m
        // reads as 0.15 in local y.
        EXPECT_NEAR(local.y, 1.4f - 1.25f, 1e-3f) << "1.4 m above the wall's bottom edge";
        Verrin::Entities::Entity entity;
        ASSERT_TRUE(Verrin::Entities::TryGetEntity(*poster, entity));
        const Engine::Texture2D* texture = entity.Get<::WildWeave::PosterTextureComponent>().Texture.Get();
        ASSERT_NE(texture, nullptr);
        textures.insert(texture->name());
    }
    // Four posters and four different names together mean that no texture was hung twice.
    EXPECT_EQ(textures, (std::set<std::string>{"Poster Tower", "Poster Courtyard", "Poster Bonewick", "Poster Cauldron"}));

    // The navigation mesh follows the room's anchors.
    auto* builder = Find<PassthroughNavMeshBuilder>("Room Navigation");
    ASSERT_NE(builder, nullptr);
    ASSERT_NE(builder->NavSurface(), nullptr);
    // The scene has already run for more than a second, so a null here shows that loading alone
    // does not build the mesh.
    EXPECT_EQ(builder->NavSurface()->navMeshData(), nullptr);
    Engine::HeadsetRuntime::Feed().spaceComponentStatuses.push_back({42, 0, true, true});
    // The delay is bracketed: at 1.1 s after the notice there is still no mesh, and at 1.1 + 0.2 =
    // 1.3 s there is one.
    For(1.1f);
    EXPECT_EQ(builder->NavSurface()->navMeshData(), nullptr);
    For(0.2f);
    EXPECT_NE(builder->NavSurface()->navMeshData(), nullptr);

    // Contact shadows: the resting ball is a caster, listed in the floor's cell under it.
    Engine::SceneObject* ball = Engine::SceneObject::Find("Red Ball");
    ASSERT_NE(ball, nullptr);
    Engine::ComputeBuffer* casters = GlobalBuffer("_ContactShadowCasters");
    Engine::ComputeBuffer* ranges = GlobalBuffer("_ContactShadowCastersIndexRanges");
    Engine::ComputeBuffer* indices = GlobalBuffer("_ContactShadowCastersIndices");
    ASSERT_NE(casters, nullptr);
    ASSERT_NE(ranges, nullptr);
    ASSERT_NE(indices, nullptr);
    EXPECT_GE(casters->count(), 4) << "two props and two hands";
    const std::vector<Shadows::CapsuleShadowCasterGPU> uploaded = casters->GetData<Shadows::CapsuleShadowCasterGPU>();
    int ballIndex = -1;
    // The buffer carries no names, so the ball is recognised by a capsule that starts at its
    // centre and has a radius of 0.1. Its position in this buffer is the number the index lists
    // refer to.
    for (std::size_t i = 0; i < uploaded.size(); ++i)
        if ((uploaded[i].Start - ball->transform().position()).magnitude() < 1e-3f && std::fabs(uploaded[i].Radius - 0.1f) < 1e-4f)
            ballIndex = static_cast<int>(i);
    ASSERT_GE(ballIndex, 0) << "the ball's caster, at the ball";

    auto* floor = layout.Floor->sceneObject().GetComponent<Shadows::ContactShadowSurfacePlane>();
    ASSERT_NE(floor, nullptr) << "the room's planes are made from the plane template";
    Engine::MaterialPropertyBlock block;
    floor->SurfaceRenderer()->GetPropertyBlock(block);
    const Engine::Vector4 resolution = block.GetVector("_ShadowSurfaceGridResolution");
    // The grid cells are 0.1 m wide, so the 4 by 3 m floor has 40 by 30 of them.
    EXPECT_EQ(resolution.x, 40.0f);
    EXPECT_EQ(resolution.y, 30.0f);
    // The planes share one range buffer, and this offset is where the floor's cells begin in it.
    const int offset = static_cast<int>(block.GetFloat("_ShadowSurfaceIndexOffset"));
    const Vector3 onFloor = floor->transform().InverseTransformPoint(ball->transform().position());
    // Local coordinates run from the centre of the plane, so half its size is added to count from
    // the corner. A ball at local (0.05, 0.05) gives 2.05 / 0.1, cell 20, and 1.55 / 0.1, cell 15;
    // with rows of 40 that is entry 15 * 40 + 20 = 620 after the offset.
    const int cx = static_cast<int>((onFloor.x + 2.0f) / 0.1f);
    const int cy = static_cast<int>((onFloor.y + 1.5f) / 0.1f);
    // An index outside the buffer throws from at() and fails the test, where plain indexing would
    // read past the end.
    const Shadows::IndexRange range =
        ranges->GetData<Shadows::IndexRange>().at(static_cast<std::size_t>(offset + cy * 40 + cx));
    const std::vector<uint32_t> all = indices->GetData<uint32_t>();
    // The range picks this one cell's stretch out of the index list shared by all cells; the
    // ball's caster has to be in it.
    const std::vector<uint32_t> listed(all.begin() + range.Start, all.begin() + range.Start + range.Count);
    EXPECT_NE(std::find(listed.begin(), listed.end(), static_cast<uint32_t>(ballIndex)), listed.end());
    EXPECT_FLOAT_EQ([] {
        // Starts at zero so that a global that was never set fails the comparison with 0.3.
        float value = 0.0f;
        Engine::Shader::globals().TryGetFloat(Engine::Shader::PropertyToID("_ContactShadowDistance"), value);
        return value;
    }(), 0.3f);
}

} // namespace PassthroughBootTests
