// Highlighting in the game as the runner composes it: the ball the player's voice targets and the prop a
// hand reaches at are drawn again by a "Highlight" buffer after opaque geometry on the headset's eye
// camera, each of their renderers (every sub-mesh) with the shipped highlight material and its colour in
// the renderer's property block, until the highlight stops; a highlight for the co-op player alone
// stays off the headset's camera and shows on the flat-screen camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameBoot.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CommandBuffer.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/components/HighlightComponent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/highlighting/Highlight.h"
#include "packages/highlighting/HighlightCamera.h"
#include "packages/highlighting/HighlightManager.h"
#include "packages/reach-assist/ReachAssistComponents.h"
#include "packages/scene/user/IUserHead.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/speech/VoiceUserComponents.h"
#include "apps/wild-weave/composition/PlayReport.h"

namespace HighlightingBootTests {

using namespace GameTest;
using Engine::Camera;
using Engine::Color;
using Engine::SceneObject;
using Verrin::Entities::Entity;
using Mask = HighlightManager::VisionMask;

namespace {

class HighlightingBootTest : public GameBoot {
protected:
    // The enabled camera whose HighlightCamera shows `mask`, or null.
    static Camera* CameraShowing(Mask mask) {
        for (Camera* camera : Camera::allCameras())
            if (const auto* highlight = camera->GetComponent<HighlightCamera>(); highlight != nullptr && highlight->VisionMask() == mask)
                return camera;
        return nullptr;
    }
    // The "Highlight" buffer after opaque geometry on the camera that draws `object`'s renderers, or null.
    static const Engine::CommandBuffer* BufferDrawing(const Camera& camera, const SceneObject& object) {
        const auto* renderer = object.GetComponent<Engine::Renderer>();
        for (const Engine::CommandBuffer* buffer : camera.GetCommandBuffers(Engine::CameraEvent::AfterForwardOpaque)) {
            if (buffer->name() != "Highlight") continue;
            for (const Engine::RenderCommand& c : buffer->commands())
                if (c.kind == Engine::RenderCommandKind::DrawRenderer && c.renderer.Get() == renderer) return buffer;
        }
        return nullptr;
    }
    // Every renderer of the object drawn once per sub-mesh (once without a mesh filter) with the shipped
    // material, and nothing else.
    static void ExpectDrawsEverySubMesh(const Engine::CommandBuffer& buffer, const SceneObject& object) {
        std::vector<Engine::Renderer*> renderers;
        object.GetComponentsInChildren(renderers);
        std::vector<std::pair<const Engine::Renderer*, int>> expected, drawn;
        for (const Engine::Renderer* renderer : renderers) {
            const auto* filter = renderer->GetComponent<Engine::MeshFilter>();
            const int subMeshes = filter != nullptr && filter->sharedMesh() != nullptr ? filter->sharedMesh()->subMeshCount() : 1;
            for (int i = 0; i < subMeshes; ++i) expected.emplace_back(renderer, i);
        }
        for (const Engine::RenderCommand& c : buffer.commands()) {
            ASSERT_EQ(c.kind, Engine::RenderCommandKind::DrawRenderer);
            ASSERT_NE(c.material.Get(), nullptr);
            EXPECT_EQ(c.material->name(), "Highlight");
            drawn.emplace_back(c.renderer.Get(), c.subMeshIndex);
        }
        EXPECT_EQ(drawn, expected);
    }
    static Color HighlightColorOf(const SceneObject& object) {
        Engine::MaterialPropertyBlock block;
        object.GetComponent<Engine::Renderer>()->GetPropertyBlock(block);
        return block.GetColor("_HighlightColor");
    }
    // Turns the tracked head toward a world point.
    static void LookAt(Engine::Vector3 point) {
        const auto user = Scene().Resolve<Verrin::Scene::User::IUserInfo>();
        const Engine::Vector3 head = user->Head()->Transform().position();
        const Engine::Quaternion world = Engine::Quaternion::LookRotation(point - head);
        const Engine::Quaternion local = Engine::Quaternion::Inverse(user->Transform().rotation()) * world;
        TrackNode(Engine::HeadsetNode::EyeCenter, Runtime({0.0f, 1.6f, 0.0f}), Runtime(local));
        Frames(2);
    }
    static Entity EntityOf(const char* name, SceneObject*& object) {
        object = SceneObject::Find(name);
        Entity entity;
        if (object != nullptr) Verrin::Entities::TryGetEntity(*object, entity);
        return entity;
    }
};

} // namespace

TEST_F(HighlightingBootTest, TheVoiceTargetIsDrawnOnTheEyeCameraUntilItsHighlightStops) {
    Boot(true);
    Camera* eye = CameraShowing(Mask::VRUser);
    ASSERT_NE(eye, nullptr) << "the headset rig's eye camera shows the headset player's highlights";
    EXPECT_EQ(eye->sceneObject().tag(), "MainCamera");
    SceneObject* ball = nullptr;
    const Entity entity = EntityOf("Green Ball", ball);
    ASSERT_FALSE(entity.IsNull());
    const Entity user = Scene().Resolve<Verrin::Entities::UserEntities>()->User;
    user.Remove<Verrin::Speech::VoiceMagicBlockerComponent>();
    // Both hands point up, so reach assist selects nothing while the player looks at the ball.
    const Engine::Quaternion up = Engine::Quaternion::LookRotation({0.0f, 1.0f, 0.01f});
    PlaceController(Verrin::Input::InputSource::LeftHand, {-0.2f, 1.2f, 0.3f}, up);
    PlaceController(Verrin::Input::InputSource::RightHand, {0.2f, 1.2f, 0.3f}, up);
    LookAt(entity.GetCenterOfMass());
    For(2.0f); // a selection made before the hands were raised ends and fades
    EXPECT_EQ(BufferDrawing(*eye, *ball), nullptr);

    WildWeave::PlayReport report;
    bool drawn = false;
    // The suggestions' targets are drawn at random: ask again until the ball has been one.
    for (int round = 0; round < 5 && !drawn; ++round) {
        report.Type("what can i say");
        for (float t = 0.0f; t < 16.0f && !drawn; t += FrameDelta) {
            Frame();
            if (!entity.Has<WildWeave::HighlightComponent>()) continue;
            const Engine::CommandBuffer* buffer = BufferDrawing(*eye, *ball);
            ASSERT_NE(buffer, nullptr) << "the highlighted ball is on the eye camera";
            ExpectDrawsEverySubMesh(*buffer, *ball);
            For(0.5f); // the fade-in
            WildWeave::HighlightComponent highlight;
            ASSERT_TRUE(entity.TryGet(highlight)) << "still a voice target";
            const Color wanted = highlight.Color;
            const Color shown = HighlightColorOf(*ball);
            EXPECT_EQ(Color(shown.r, shown.g, shown.b, 1.0f), Color(wanted.r, wanted.g, wanted.b, 1.0f));
            EXPECT_GT(shown.a, 0.0f) << "faded in";
            drawn = true;
        }
    }
    ASSERT_TRUE(drawn) << "the ball was never the voice target";

    for (float t = 0.0f; t < 30.0f && entity.Has<WildWeave::HighlightComponent>(); t += FrameDelta) Frame();
    ASSERT_FALSE(entity.Has<WildWeave::HighlightComponent>()) << "its suggestions ended";
    For(1.0f); // the fade-out
    EXPECT_EQ(BufferDrawing(*eye, *ball), nullptr) << "gone with the stopped highlight";
}

TEST_F(HighlightingBootTest, ThePropAHandReachesAtIsDrawnOnTheEyeCamera) {
    Boot(true);
    Camera* eye = CameraShowing(Mask::VRUser);
    ASSERT_NE(eye, nullptr);
    SceneObject* ball = nullptr;
    const Entity entity = EntityOf("Red Ball", ball);
    ASSERT_FALSE(entity.IsNull());
    const Engine::Vector3 target = entity.GetCenterOfMass();
    LookAt(target);

    // The right hand points down at the ball from the rig's space.
    const auto user = Scene().Resolve<Verrin::Scene::User::IUserInfo>();
    const Engine::Quaternion rig = Engine::Quaternion::Inverse(user->Transform().rotation());
    const Engine::Vector3 hand{0.2f, 1.2f, 0.3f};
    const Engine::Vector3 handWorld = user->Transform().position() + user->Transform().rotation() * hand;
    for (int i = 0; i < 120 && !entity.Has<Verrin::ReachAssist::ReachAssistSelectedComponent>(); ++i) {
        PlaceController(Verrin::Input::InputSource::RightHand, hand, rig * Engine::Quaternion::LookRotation(target - handWorld));
        Frame();
    }
    ASSERT_TRUE(entity.Has<Verrin::ReachAssist::ReachAssistSelectedComponent>()) << "the hand selected the ball";
    For(0.5f);
    ASSERT_TRUE(entity.Has<WildWeave::HighlightComponent>());
    const Engine::CommandBuffer* buffer = BufferDrawing(*eye, *ball);
    ASSERT_NE(buffer, nullptr);
    ExpectDrawsEverySubMesh(*buffer, *ball);
    EXPECT_GT(HighlightColorOf(*ball).a, 0.0f);

    // The hand lowered, the selection ends after its buffer time and the highlight with it.
    PlaceController(Verrin::Input::InputSource::RightHand, hand);
    for (float t = 0.0f; t < 5.0f && entity.Has<WildWeave::HighlightComponent>(); t += FrameDelta) Frame();
    ASSERT_FALSE(entity.Has<WildWeave::HighlightComponent>());
    For(1.0f);
    EXPECT_EQ(BufferDrawing(*eye, *ball), nullptr);
}

// A highlight only the co-op player sees: on the flat-screen camera, never on the headset's.
struct MaskCase {
    bool headset;
    Mask highlight;
    bool shown;
};

class HighlightingMaskBootTest : public HighlightingBootTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(HighlightingMaskBootTest, ARigCameraShowsOnlyTheHighlightsForItsPlayer) {
    const MaskCase& c = GetParam();
    Boot(c.headset);
    Camera* camera = CameraShowing(c.headset ? Mask::VRUser : Mask::CoopUser);
    ASSERT_NE(camera, nullptr);
    SceneObject* crate = SceneObject::Find("Wooden Crate");
    ASSERT_NE(crate, nullptr);
    const Engine::Handle<Highlight> highlight = HighlightManager::StartHighlight(*crate, Color::red(), c.highlight);
    Frames(2);
    EXPECT_EQ(BufferDrawing(*camera, *crate) != nullptr, c.shown);
    HighlightManager::StopHighlight(highlight);
    EXPECT_EQ(BufferDrawing(*camera, *crate), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rigs, HighlightingMaskBootTest,
                         ::testing::Values(MaskCase{true, Mask::CoopUser, false}, MaskCase{true, Mask::VRUser, true},
                                           MaskCase{true, Mask::All, true}, MaskCase{false, Mask::CoopUser, true},
                                           MaskCase{false, Mask::VRUser, false}),
                         [](const ::testing::TestParamInfo<MaskCase>& info) {
                             const char* mask = info.param.highlight == Mask::All      ? "All"
                                                : info.param.highlight == Mask::VRUser ? "VRUser"
                                                                                       : "CoopUser";
                             return std::string(info.param.headset ? "Headset" : "FlatScreen") + mask;
                         });

} // namespace HighlightingBootTests
