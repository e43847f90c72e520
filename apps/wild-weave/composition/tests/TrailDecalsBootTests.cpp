// The texture-decal layer in the game as the runner composes it, on the headset with scripted
// controllers: a cast thrown at the tower's placed wooden crate marks the crate's decal texture (the
// particles uploaded, counted and drawn into that texture), the marks fade, and the sword's blade swung
// through the crate reports the slice and paints its trail there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/wild-weave/composition/tests/magic/SpellBoot.h"
#include "engine/camera/CommandBuffer.h"
#include "engine/camera/Graphics.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/magic/sword/WildWeaveSword.h"
#include "game/trail-decals/DecalDropletRenderer.h"
#include "game/trail-decals/MagicParticleDecalDrawer.h"
#include "game/trail-decals/SwordSliceDecalDrawer.h"
#include "packages/entities/core/Entity.h"
#include "packages/texture-decals/TextureDecalManager.h"
#include "packages/texture-decals/TextureDecalReceiver.h"

namespace TrailDecalsBootTests {

using Engine::CommandBufferExecution;
using Engine::RenderCommand;
using Engine::RenderCommandKind;
using SpellTest::RightRest;
using SpellTest::Vector3;
using Verrin::Entities::Entity;
using Verrin::Input::InputSource;
using Verrin::TextureDecals::TextureDecalManager;
using Verrin::TextureDecals::TextureDecalReceiver;

namespace {

class TrailDecalsBootTest : public SpellTest::SpellBoot {
protected:
    // The tower's wooden crate held still in front of the player.
    Engine::SceneObject* PlaceCrate(Vector3 position) {
        // The crate is found by its object name. A null result is handed back for the test to
        // assert on, since a value-returning helper cannot use ASSERT itself.
        Engine::SceneObject* crate = Engine::SceneObject::Find("Wooden Crate");
        if (crate == nullptr) return nullptr;
        // A kinematic body is not moved by gravity or by hits, so the crate stays where the test
        // puts it.
        if (auto* body = crate->GetComponent<Engine::RigidBody>()) body->SetIsKinematic(true);
        crate->transform().SetPosition(position);
        // The transform was moved directly, so physics has to be told before the next query or
        // step, or it would still find the crate at its old place.
        Engine::Physics::SyncTransforms();
        return crate;
    }
    // Finds the first execution with this buffer name, or null if there is none. The tests look it
    // up again after each frame instead of keeping the pointer.
    static const CommandBufferExecution* Run(const std::string& name) {
        for (const CommandBufferExecution& run : Engine::Graphics::commandBufferExecutions())
            if (run.bufferName == name) return &run;
        return nullptr;
    }
    // Null here means that the buffer ran but drew no such renderer, which the tests treat
    // differently from drawing some other object.
    static const RenderCommand* Draw(const CommandBufferExecution& run, const Engine::Renderer* renderer) {
        for (const RenderCommand& c : run.commands)
            if (c.kind == RenderCommandKind::DrawRenderer && c.renderer.Get() == renderer) return &c;
        return nullptr;
    }
};

} // namespace

TEST_F(TrailDecalsBootTest, ACastAtThePlacedCrateMarksItsDecalTextureAndTheMarksFade) {
    BootHeadset();
    EXPECT_TRUE(TextureDecalManager::IsEnabled()) << "the layer is on until the quality presets say otherwise";
    const auto drawers = All<Verrin::WildWeave::MagicParticleDecalDrawer>();
    ASSERT_EQ(drawers.size(), 1u) << "the tower scene places one";
    Engine::SceneObject* crate = PlaceCrate({0.2f, 1.2f, 1.6f});
    ASSERT_NE(crate, nullptr);
    auto* receiver = crate->GetComponent<TextureDecalReceiver>();
    auto* renderer = crate->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(receiver, nullptr) << "the crate template carries a receiver";
    ASSERT_NE(renderer, nullptr);
    EXPECT_NE(crate->GetComponent<Verrin::WildWeave::DecalDropletRenderer>(), nullptr) << "and droplets for its renderer";
    // Taken before the cast, so that the decal's extra material shows as a difference: a crate
    // with one material must end with two.
    const std::size_t materialsBefore = renderer->sharedMaterials().size();

    Gather(InputSource::RightHand, RightRest);
    Throw(InputSource::RightHand, RightRest);
    bool drawn = false;
    // Waits at most 120 frames for the cast to land. Frames in which the drawer did not run, or
    // drew something other than the crate, are skipped, so the checks below look at the first
    // frame that marks it.
    for (int i = 0; i < 120 && !drawn; ++i) {
        Frame();
        const CommandBufferExecution* run = Run("Magic Particle Decal Drawer");
        if (run == nullptr || Draw(*run, renderer) == nullptr) continue;
        drawn = true;
        Engine::RenderTexture* texture = receiver->DecalTextureOf(*drawers[0]->DecalSO()).Texture.Get();
        ASSERT_NE(texture, nullptr);
        int count = 0;
        // Upload, target and count arrive as separate commands in one buffer, so the whole list is
        // walked before anything is judged.
        bool uploaded = false, targeted = false;
        for (const RenderCommand& c : run->commands) {
            // An upload without bytes does not count, since it would carry no hits.
            if (c.kind == RenderCommandKind::SetBufferData && c.buffer.Get() == drawers[0]->ParticleBuffer() && !c.bytes.empty()) uploaded = true;
            if (c.kind == RenderCommandKind::SetRenderTarget && !c.colorTargets.empty() && c.colorTargets[0].Get() == texture) targeted = true;
            c.global.TryGetInt(Engine::Shader::PropertyToID("_ParticleCount"), count);
        }
        EXPECT_TRUE(uploaded) << "the hits go to the particle buffer";
        EXPECT_TRUE(targeted) << "drawn into the crate's own decal texture";
        EXPECT_GT(count, 0);
        // Draw cannot return null here: the loop has already skipped frames without a draw of this
        // renderer.
        EXPECT_EQ(Draw(*run, renderer)->material->name(), "Magic Particle Decal");
    }
    // Stops the test if nothing landed, because the checks that follow need a marked crate.
    ASSERT_TRUE(drawn) << "the cast's particles hit the crate";
    EXPECT_EQ(renderer->sharedMaterials().size(), materialsBefore + 1) << "the crate shows the decal over itself";

    Engine::RenderTexture* texture = receiver->DecalTextureOf(*drawers[0]->DecalSO()).Texture.Get();
    bool faded = false;
    // A fade is recognised by its command, not by reading pixels: a full-screen blit into this
    // same texture with the fade material. One such blit within ten frames is enough.
    for (int i = 0; i < 10 && !faded; ++i) {
        Frame();
        if (const CommandBufferExecution* run = Run("Magic Particle Decal Drawer"))
            for (const RenderCommand& c : run->commands)
                if (c.kind == RenderCommandKind::BlitFullscreen && !c.colorTargets.empty() && c.colorTargets[0].Get() == texture &&
                    c.material && c.material->name() == "Magic Decal Fade")
                    faded = true;
    }
    EXPECT_TRUE(faded) << "the marks fade";
}

TEST_F(TrailDecalsBootTest, TheSwordSwungThroughThePlacedCrateReportsTheSliceAndPaintsItsTrail) {
    BootHeadset();
    Close(InputSource::RightHand, true);
    // The closed hand gets a few frames before it takes the sword pose, and the pose gets a few
    // more before the blade is looked for.
    Frames(3);
    SwordPose(InputSource::RightHand);
    Frames(3);
    Verrin::WildWeave::SwordSliceDecalDrawer* blade = nullptr;
    // Drawers that are disabled or on inactive objects are passed over, so what remains is the
    // blade in use.
    for (auto* drawer : All<Verrin::WildWeave::SwordSliceDecalDrawer>())
        if (drawer->isActiveAndEnabled()) blade = drawer;
    ASSERT_NE(blade, nullptr) << "the drawn blade carries the trail drawer";
    // Placed 0.4 along the blade's forward axis and 0.3 to its right, which leaves a gap for the
    // check that nothing is cut yet.
    Engine::SceneObject* crate = PlaceCrate(blade->transform().position() + blade->transform().forward() * 0.4f +
                                            blade->transform().right() * 0.3f);
    ASSERT_NE(crate, nullptr);
    Entity crateEntity = EntityOf(*crate);
    std::vector<Entity> sliced;
    // The lambda writes to a local vector by reference, so the handler is kept in a variable and
    // the same one is removed at the end of the test.
    const auto onSliced = Verrin::WildWeave::EntitySlicedEventHandler::FromLambda(this, [&](Entity e, Vector3) { sliced.push_back(e); });
    blade->EntitySliced.Add(onSliced);
    Frames(2);
    EXPECT_TRUE(sliced.empty()) << "beside the blade, not cut";

    // The swing: the crate comes to the blade, as if the hand swept across it.
    bool painted = false;
    // Six steps of 0.1 cover 0.6: with the blade at rest the crate goes from 0.3 on its right,
    // through the blade at the third step, to 0.3 on its left.
    for (int i = 0; i < 6; ++i) {
        crate->transform().SetPosition(crate->transform().position() - blade->transform().right() * 0.1f);
        // Each step is synced before its frame, so that physics meets the crate at every position
        // along the way and not just at the last.
        Engine::Physics::SyncTransforms();
        Frame();
        // Once true, painted stays true, so the trail may be drawn in any one of the six frames.
        if (const CommandBufferExecution* run = Run("Sword Slice Decal Drawer"))
            painted = painted || Draw(*run, crate->GetComponent<Engine::MeshRenderer>()) != nullptr;
    }
    // Asserted before front() is called, which is undefined on an empty vector.
    ASSERT_FALSE(sliced.empty());
    EXPECT_EQ(sliced.front(), crateEntity);
    EXPECT_TRUE(painted) << "the trail is drawn into the crate's decal texture";
    blade->EntitySliced.Remove(onSliced);
}

} // namespace TrailDecalsBootTests
