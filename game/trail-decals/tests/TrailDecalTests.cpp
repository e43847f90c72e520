/*
 * Checks the decal drawers and droplet renderers by stepping frames and reading back the command
 * buffers that ran. The fixture builds one decal kind with a separate material per drawer, and
 * props that are boxes with a renderer, usually a decal receiver, and an entity. Tests raise hit
 * or droplet events or move a blade, step, then pick the runs by buffer name and the commands by
 * kind. Expected numbers follow from box sizes, step lengths and fixed ranges, so changing a
 * prop's size or a drawer's constant means recomputing them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/CommandBuffer.h"
#include "engine/camera/Graphics.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/testing/PhysicsFixture.h"
#include "game/courtyard/MagicParticleHitEntityEvent.h"
#include "game/trail-decals/DecalDropletDrawer.h"
#include "game/trail-decals/DecalDropletRenderer.h"
#include "game/trail-decals/DecalDropletRendererGroup.h"
#include "game/trail-decals/DecalDropletSpawnEvent.h"
#include "game/trail-decals/MagicParticleDecalDrawer.h"
#include "game/trail-decals/SwordSliceDecalDrawer.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/texture-decals/TextureDecalManager.h"
#include "packages/texture-decals/TextureDecalReceiver.h"
#include "packages/texture-decals/TextureDecalSO.h"

namespace TrailDecalTests {

using Engine::CommandBufferExecution;
using Engine::RenderCommand;
using Engine::RenderCommandKind;
using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::TextureDecals::TextureDecalManager;
using Verrin::TextureDecals::TextureDecalReceiver;
using Verrin::TextureDecals::TextureDecalSO;
using namespace Verrin::WildWeave;

namespace {

// Every DecalDropletSpawnEvent raised, with its target.
class DropletEvents {
public:
    // The subscription is tied to this object's address, so the destructor must undo it before the
    // object goes.
    DropletEvents() { Verrin::Entities::Events::EntityEvents::SubscribeTo<&DropletEvents::On>(this, 100); }
    ~DropletEvents() { Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<&DropletEvents::On>(this); }
    // A copy would not be subscribed itself, yet its destructor would unsubscribe, hence no
    // copying.
    DropletEvents(const DropletEvents&) = delete;
    DropletEvents& operator=(const DropletEvents&) = delete;
    // Filled in step, so the event and target at one index belong together.
    std::vector<DecalDropletSpawnEvent> events;
    std::vector<Entity> targets;

private:
    void On(DecalDropletSpawnEvent& e, Entity target) {
        events.push_back(e);
        targets.push_back(target);
    }
};

class TrailDecalTest : public PhysicsTest::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Engine::Physics::SetGravity({0.0f, -9.81f, 0.0f});
        kind = new TextureDecalSO("Glow");
        kind->SetMaterial(new Engine::Material("Decals/Show"));
        kind->SetDefaultTextureSize(64);
        // Each drawer gets a material of its own, so a test can tell by pointer which one made a
        // draw.
        particleMaterial = new Engine::Material("Decals/Particle");
        fadeMaterial = new Engine::Material("Decals/Fade");
        bladeMaterial = new Engine::Material("Decals/Blade");
        dropletMaterial = new Engine::Material("Decals/Droplet");
    }

    // An entity: a box with a renderer, and a decal receiver on it unless told otherwise.
    struct Prop {
        SceneObject* object = nullptr;
        Engine::MeshRenderer* renderer = nullptr;
        // Null for a prop made without one.
        TextureDecalReceiver* receiver = nullptr;
        Entity entity;
    };
    Prop MakeProp(const std::string& name, Vector3 position, bool withReceiver = true, Vector3 size = {1, 1, 1}) {
        Prop p;
        p.object = Box(name, position, size);
        p.renderer = p.object->AddComponent<Engine::MeshRenderer>();
        if (withReceiver) {
            p.receiver = p.object->AddComponent<TextureDecalReceiver>();
            // The list is set before any group looks for it; DecalDropletRendererGroup reads it
            // once, when it wakes.
            p.receiver->SetRenderers({p.renderer});
        }
        p.object->AddComponent<Verrin::Entities::EntityBehavior>();
        // Read right after the behaviour is added, so callers can aim events at the entity without
        // stepping first.
        Verrin::Entities::TryGetEntity(*p.object, p.entity);
        return p;
    }

    MagicParticleDecalDrawer* MakeParticleDrawer() {
        auto* drawer = Node("Particle Decals")->AddComponent<MagicParticleDecalDrawer>();
        drawer->SetDecal(kind, particleMaterial, fadeMaterial);
        return drawer;
    }

    static void Hit(Entity target, Vector3 point, Vector3 normal = {0, 1, 0}) {
        Verrin::Entities::Events::EntityEvents::Invoke(::WildWeave::MagicParticleHitEntityEvent{point, normal, {}}, target, Entity::Null);
    }
    // The runs of this frame of the buffer with this name.
    static std::vector<const CommandBufferExecution*> Runs(const std::string& name) {
        // These point into the graphics record of the current frame; fetch them again after each
        // step.
        std::vector<const CommandBufferExecution*> out;
        for (const CommandBufferExecution& run : Engine::Graphics::commandBufferExecutions())
            if (run.bufferName == name) out.push_back(&run);
        return out;
    }
    static std::vector<const RenderCommand*> Of(const CommandBufferExecution& run, RenderCommandKind kind) {
        std::vector<const RenderCommand*> out;
        for (const RenderCommand& c : run.commands)
            if (c.kind == kind) out.push_back(&c);
        return out;
    }
    static bool SetsGlobal(const CommandBufferExecution& run, const char* name) {
        for (const RenderCommand* c : Of(run, RenderCommandKind::SetGlobal))
            if (c->global.Has(Engine::Shader::PropertyToID(name))) return true;
        return false;
    }
    static int GlobalInt(const RenderCommand& c, const char* name) {
        // Starts at -1, a value no particle or droplet count can take.
        int32_t v = -1;
        c.global.TryGetInt(Engine::Shader::PropertyToID(name), v);
        return v;
    }

    TextureDecalSO* kind = nullptr;
    Engine::Material* particleMaterial = nullptr;
    Engine::Material* fadeMaterial = nullptr;
    Engine::Material* bladeMaterial = nullptr;
    Engine::Material* dropletMaterial = nullptr;
};

} // namespace

// Two hits on one renderer become one upload and one draw, while a prop without a receiver and a
// null target add nothing.
TEST_F(TrailDecalTest, AParticleHitIsDrawnIntoTheReceiversTextureAtTheEndOfTheFrame) {
    MagicParticleDecalDrawer* drawer = MakeParticleDrawer();
    Prop crate = MakeProp("Crate", {0, 0, 0});
    Prop bare = MakeProp("Bare", {3, 0, 0}, false);
    Entity nothing = Entity::Null;
    Steps(1);

    Hit(crate.entity, {0.1f, 0.5f, 0.0f});
    Hit(crate.entity, {0.2f, 0.5f, 0.0f});
    Hit(bare.entity, {3.0f, 0.5f, 0.0f}); // no receiver: skipped
    Hit(nothing, {});                     // no renderers: ignored
    Steps(1);

    const auto runs = Runs("Magic Particle Decal Drawer");
    ASSERT_EQ(runs.size(), 1u);
    const CommandBufferExecution& run = *runs[0];
    const auto projection = Of(run, RenderCommandKind::SetViewProjectionMatrices);
    ASSERT_EQ(projection.size(), 1u);
    EXPECT_TRUE(projection[0]->projection.ExactlyEquals(Engine::Matrix4x4::Ortho(0, 1, 0, 1, -1, 100)));
    EXPECT_TRUE(SetsGlobal(run, "_ParticlesBuffer"));
    const auto uploads = Of(run, RenderCommandKind::SetBufferData);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0]->buffer.Get(), drawer->ParticleBuffer());
    // Two particles of 24 bytes, 48 in all: only the filled slots are uploaded, not the whole 128.
    EXPECT_EQ(uploads[0]->bytes.size(), 2u * 24u);
    const auto targets = Of(run, RenderCommandKind::SetRenderTarget);
    ASSERT_EQ(targets.size(), 1u);
    Engine::RenderTexture* texture = crate.receiver->DecalTextureOf(*kind).Texture.Get();
    ASSERT_NE(texture, nullptr);
    // The target must be the texture the receiver holds for this kind, which the drawer asked for
    // when the hit came in.
    EXPECT_EQ(targets[0]->colorTargets.at(0).Get(), texture);
    const auto draws = Of(run, RenderCommandKind::DrawRenderer);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->renderer.Get(), crate.renderer);
    EXPECT_EQ(draws[0]->material.Get(), particleMaterial);
    EXPECT_EQ(draws[0]->pass, -1) << "every pass";
    // The run holds several global settings, so the count is searched for rather than expected at
    // a fixed place.
    bool counted = false;
    for (const RenderCommand* c : Of(run, RenderCommandKind::SetGlobal))
        if (GlobalInt(*c, "_ParticleCount") == 2) counted = true;
    EXPECT_TRUE(counted);
    EXPECT_EQ(crate.renderer->sharedMaterials().size(), 1u) << "the box had none; now the decal copy";
    EXPECT_EQ(bare.renderer->sharedMaterials().size(), 0u);

    Steps(1);
    EXPECT_TRUE(Of(*Runs("Magic Particle Decal Drawer").at(0), RenderCommandKind::DrawRenderer).empty() ||
                Runs("Magic Particle Decal Drawer").empty())
        << "the waiting list is emptied once drawn";
}

// 133 hits at x 0 to 132 overflow the list by 5: x 0 to 4 are erased one by one, which leaves 5 at
// the front and 132 at the back.
TEST_F(TrailDecalTest, MoreThanTheBufferHoldsKeepsTheNewestHits) {
    MagicParticleDecalDrawer* drawer = MakeParticleDrawer();
    Prop crate = MakeProp("Crate", {0, 0, 0});
    Steps(1);
    const int hits = MagicParticleDecalDrawer::MaxParticles + 5;
    for (int i = 0; i < hits; ++i) Hit(crate.entity, {static_cast<float>(i), 0, 0});
    Steps(1);
    const auto runs = Runs("Magic Particle Decal Drawer");
    ASSERT_EQ(runs.size(), 1u);
    const auto uploads = Of(*runs[0], RenderCommandKind::SetBufferData);
    ASSERT_EQ(uploads.size(), 1u);
    // An assertion that ends the test, because the copy below writes this many bytes into a vector
    // of exactly 128 particles.
    ASSERT_EQ(uploads[0]->bytes.size(), 128u * 24u) << "no write beyond the 128 slots";
    std::vector<MagicParticleDecalDrawer::Particle> particles(128);
    std::memcpy(particles.data(), uploads[0]->bytes.data(), uploads[0]->bytes.size());
    EXPECT_FLOAT_EQ(particles.front().Position.x, 5.0f) << "the five oldest made room";
    EXPECT_FLOAT_EQ(particles.back().Position.x, static_cast<float>(hits - 1));
    for (const RenderCommand* c : Of(*runs[0], RenderCommandKind::SetGlobal))
        if (c->global.Has(Engine::Shader::PropertyToID("_ParticleCount"))) EXPECT_EQ(GlobalInt(*c, "_ParticleCount"), 128);
    EXPECT_EQ(drawer->ParticleBuffer()->count(), 128);
}

// Two props give two textures of the kind, so each fade shows as two blits or none.
TEST_F(TrailDecalTest, FadingRunsOncePerIntervalAndCarriesTheRest) {
    MagicParticleDecalDrawer* drawer = MakeParticleDrawer();
    Prop crate = MakeProp("Crate", {0, 0, 0});
    Prop barrel = MakeProp("Barrel", {3, 0, 0});
    Engine::FrameLoop::Step(0.02f);
    Engine::FrameLoop::Step(0.02f);
    EXPECT_FLOAT_EQ(drawer->FadeDeltaTime(), 0.0f) << "nothing is owed without a texture of the kind";

    Hit(crate.entity, {0, 0.5f, 0});
    Hit(barrel.entity, {3, 0.5f, 0});
    struct Frame {
        float delta;
        int blits;
        float owedAfter;
    };
    // The hits' frame adds its 0.02 first.
    const std::vector<Frame> frames{{0.02f, 0, 0.02f}, {0.02f, 2, 0.01f}, {0.01f, 0, 0.02f}, {0.05f, 2, 0.04f}, {0.0f, 2, 0.01f}};
    // The owed time runs 0.02; 0.04, blitted, 0.01 left; 0.02; 0.07, blitted, 0.04 left; 0.04,
    // blitted, 0.01 left. The last frame has no length of its own and still fades, since the long
    // one before it paid only one interval.
    for (const Frame& f : frames) {
        Engine::FrameLoop::Step(f.delta);
        const auto runs = Runs("Magic Particle Decal Drawer");
        int blits = 0;
        float fadeTime = -1.0f;
        for (const auto* run : runs) {
            blits += static_cast<int>(Of(*run, RenderCommandKind::BlitFullscreen).size());
            for (const RenderCommand* c : Of(*run, RenderCommandKind::SetGlobal))
                c->global.TryGetFloat(Engine::Shader::PropertyToID("_DeltaTime"), fadeTime);
            for (const RenderCommand* c : Of(*run, RenderCommandKind::BlitFullscreen)) {
                EXPECT_EQ(c->material.Get(), fadeMaterial);
                EXPECT_EQ(c->source.Get(), nullptr) << "no source texture";
            }
        }
        EXPECT_EQ(blits, f.blits) << "frame of " << f.delta;
        // The shader gets the time owed before the interval is paid, so 0.03 is added back: 0.01
        // left means 0.04 was sent.
        if (f.blits > 0) EXPECT_NEAR(fadeTime, f.owedAfter + MagicParticleDecalDrawer::FadeInterval, 1e-5f);
        EXPECT_NEAR(drawer->FadeDeltaTime(), f.owedAfter, 1e-5f);
    }
}

// The blade invokes EntitySliced before it looks at the layer switch, so the list fills while both
// drawers record nothing.
TEST_F(TrailDecalTest, WithTheLayerOffNothingIsDrawnButSlicesAreStillReported) {
    TextureDecalManager::SetIsEnabled(false);
    MakeParticleDrawer();
    // The unit box spans z 0.5 to 1.5 and the blade z 0 to 1, so they overlap.
    Prop crate = MakeProp("Crate", {0, 0, 1});
    SceneObject* bladeObject = Node("Blade", {0, 0, 0});
    auto* blade = bladeObject->AddComponent<SwordSliceDecalDrawer>();
    blade->SetDecal(kind, bladeMaterial);
    blade->SetDropletSpawnDistanceRange({0.01f, 0.01f});
    std::vector<Entity> sliced;
    blade->EntitySliced.Add(EntitySlicedEventHandler::FromLambda(this, [&](Entity e, Vector3) { sliced.push_back(e); }));
    DropletEvents droplets;
    Steps(1);
    Hit(crate.entity, {0, 0.5f, 1});
    bladeObject->transform().SetPosition({0.5f, 0, 0});
    Steps(1);
    EXPECT_FALSE(sliced.empty());
    EXPECT_TRUE(Runs("Magic Particle Decal Drawer").empty());
    EXPECT_TRUE(Runs("Sword Slice Decal Drawer").empty());
    EXPECT_TRUE(droplets.events.empty());
    // No texture was even created, as the hit and the slice both stop before asking the receiver
    // for one.
    EXPECT_EQ(TextureDecalManager::DecalTextureCount(*kind), 0);
    EXPECT_EQ(crate.receiver->DecalTextureOf(*kind).Texture.Get(), nullptr);
}

// Covers three frames: at rest, moved by less than the 0.03 threshold, and moved beyond it.
TEST_F(TrailDecalTest, TheBladeDrawsWithPassOneOnlyWhenItMovedAndNeverSlicesItself) {
    Prop crate = MakeProp("Crate", {0, 0, 1});
    SceneObject* bladeObject = Node("Blade", {0, 0, 0});
    // The blade gets a collider and an entity of its own, placed where the query looks, so that
    // leaving it out is really put to the test.
    bladeObject->AddComponent<Engine::BoxCollider>()->SetSize({0.05f, 0.05f, 0.05f});
    bladeObject->AddComponent<Verrin::Entities::EntityBehavior>();
    Entity own;
    Verrin::Entities::TryGetEntity(*bladeObject, own);
    auto* blade = bladeObject->AddComponent<SwordSliceDecalDrawer>();
    blade->SetDecal(kind, bladeMaterial);
    blade->SetDropletSpawnDistanceRange({100.0f, 100.0f});
    std::vector<Entity> sliced;
    std::vector<Vector3> where;
    blade->EntitySliced.Add(EntitySlicedEventHandler::FromLambda(this, [&](Entity e, Vector3 p) {
        sliced.push_back(e);
        where.push_back(p);
    }));

    struct Move {
        Vector3 position;
        int pass;
        bool prevPoints;
    };
    // The blade moves 0, then 0.02, then 0.08 since the frame before. It is the distance from the
    // last frame that counts, not the position: 0.1 minus 0.02 is above 0.03.
    const std::vector<Move> moves{{{0.0f, 0.0f, 0.0f}, 0, false}, {{0.02f, 0.0f, 0.0f}, 0, false}, {{0.1f, 0.0f, 0.0f}, 1, true}};
    for (const Move& m : moves) {
        bladeObject->transform().SetPosition(m.position);
        // Emptied for each frame so that one entry means one slice of this frame; the list of
        // positions is left to grow.
        sliced.clear();
        Steps(1);
        ASSERT_EQ(sliced.size(), 1u) << "the crate, never the blade's own entity";
        EXPECT_EQ(sliced[0], crate.entity);
        const auto runs = Runs("Sword Slice Decal Drawer");
        ASSERT_EQ(runs.size(), 1u);
        const auto draws = Of(*runs[0], RenderCommandKind::DrawRenderer);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0]->renderer.Get(), crate.renderer);
        EXPECT_EQ(draws[0]->material.Get(), bladeMaterial);
        EXPECT_EQ(draws[0]->subMeshIndex, 0);
        EXPECT_EQ(draws[0]->pass, m.pass) << "at x " << m.position.x;
        EXPECT_TRUE(SetsGlobal(*runs[0], "_SwordPoints"));
        EXPECT_EQ(SetsGlobal(*runs[0], "_PrevSwordPoints"), m.prevPoints) << "at x " << m.position.x;
        const auto targets = Of(*runs[0], RenderCommandKind::SetRenderTarget);
        ASSERT_EQ(targets.size(), 1u);
        EXPECT_EQ(targets[0]->colorTargets.at(0).Get(), crate.receiver->DecalTextureOf(*kind).Texture.Get());
    }
    // Start z 0 and end z 1 put the centre at 0.5; the sideways sweep changes only x.
    EXPECT_NEAR(where.back().z, 0.5f, 1e-4f) << "the box centre between blade start and end";
    (void)own;
}

// With distances of 0.1, a tip travel of 0.35 is worn down to 0.25, 0.15 and 0.05. The walk ends
// there, because 0.1 is no longer below what is left, and the 0.05 waits for the next frame.
TEST_F(TrailDecalTest, AFarSweepDropsSeveralDropletsEachAtItsOwnPoint) {
    // 4 wide and 0.2 thick around z 0.5, the wall covers the whole sweep and shows its near face
    // at z 0.4.
    Prop wall = MakeProp("Wall", {0, 0, 0.5f}, true, {4.0f, 4.0f, 0.2f});
    SceneObject* bladeObject = Node("Blade", {-0.35f, 0, 0});
    bladeObject->SetActive(false); // the first distance is drawn when enabled
    auto* blade = bladeObject->AddComponent<SwordSliceDecalDrawer>();
    blade->SetDecal(kind, bladeMaterial);
    blade->SetDropletSpawnDistanceRange({0.1f, 0.1f});
    bladeObject->SetActive(true);
    DropletEvents droplets;
    Steps(1);
    ASSERT_TRUE(droplets.events.empty());
    bladeObject->transform().SetPosition({0.0f, 0, 0}); // the tip travels 0.35
    Steps(1);
    ASSERT_EQ(droplets.events.size(), 3u) << "at 0.1 of 0.35, 0.1 of 0.25 and 0.1 of 0.15";
    const std::vector<float> xs{-0.35f + 0.35f * (0.1f / 0.35f), -0.35f + 0.35f * (0.1f / 0.25f), -0.35f + 0.35f * (0.1f / 0.15f)};
    for (std::size_t i = 0; i < xs.size(); ++i) {
        EXPECT_EQ(droplets.targets[i], wall.entity);
        EXPECT_NEAR(droplets.events[i].Position.x, xs[i], 1e-4f) << i;
        EXPECT_NEAR(droplets.events[i].Position.z, 0.4f, 1e-4f) << "the wall's near face";
        EXPECT_NEAR(droplets.events[i].Normal.z, -1.0f, 1e-4f);
    }
    EXPECT_NEAR(blade->DistanceTravelled(), 0.05f, 1e-4f);
}

// With a distance of 0 the spawn loop subtracts nothing, so the travel alone could never end it.
// One droplet comes out before the check on the new distance leaves the loop.
TEST_F(TrailDecalTest, ASpawnDistanceOfZeroDropsOneDropletAFrameInsteadOfHanging) {
    MakeProp("Wall", {0, 0, 0.5f}, true, {4.0f, 4.0f, 0.2f});
    SceneObject* bladeObject = Node("Blade", {-0.35f, 0, 0});
    bladeObject->SetActive(false);
    auto* blade = bladeObject->AddComponent<SwordSliceDecalDrawer>();
    // No decal kind or material is set on this blade: its droplet events need only the layer to be
    // on.
    blade->SetDropletSpawnDistanceRange({0.0f, 0.0f});
    bladeObject->SetActive(true);
    DropletEvents droplets;
    Steps(1);
    bladeObject->transform().SetPosition({0.0f, 0, 0});
    Steps(1);
    EXPECT_EQ(droplets.events.size(), 1u);
}

// Follows a droplet renderer through filling up, drying out, being disabled and being enabled
// again.
TEST_F(TrailDecalTest, ADropletRendererKeepsSixteenAndAgesThemAway) {
    Prop crate = MakeProp("Crate", {0, 0, 0});
    auto settings = std::make_shared<DecalDropletRenderer::Settings>();
    // Lifetime is held as a share that starts at 1 and falls, so over 2 s a step takes off its
    // length divided by 2.
    settings->LifetimeRange = {2.0f, 2.0f};
    settings->Speed = 0.0f; // stay put
    DecalDropletRenderer* droplets = DecalDropletRenderer::Add(*crate.object, settings);
    ASSERT_NE(droplets, nullptr);
    EXPECT_EQ(droplets->Renderer(), crate.renderer);
    EXPECT_EQ(DecalDropletRenderer::Renderers().size(), 1u);
    EXPECT_EQ(droplets->DropletBuffer(), nullptr) << "nothing made before the first droplet";

    // The 17th droplet is one more than is kept. They start at x -0.5 and stand 0.05 apart, so
    // once the first is dropped the front is at -0.45.
    for (int i = 0; i < 17; ++i)
        Verrin::Entities::Events::EntityEvents::Invoke(DecalDropletSpawnEvent{{-0.5f + 0.05f * static_cast<float>(i), 0.5f, 0.0f}, {0, 1, 0}},
                                                       crate.entity, Entity::Null);
    ASSERT_EQ(droplets->DropletCount(), 16);
    EXPECT_NEAR(droplets->Droplets().front().Position.x, -0.45f, 1e-5f) << "the oldest went";
    EXPECT_FLOAT_EQ(droplets->Droplets().front().Lifetime, 1.0f);
    ASSERT_NE(droplets->DropletBuffer(), nullptr);
    EXPECT_EQ(droplets->DropletBuffer()->count(), 16);
    EXPECT_EQ(droplets->DropletBuffer()->stride(), 32);

    const float dt = Engine::Time::fixedDeltaTime();
    Steps(1);
    EXPECT_NEAR(droplets->Droplets().front().Lifetime, 1.0f - dt / 2.0f, 1e-5f);
    // One step is already behind; this many more pass the full 2 s, with the extra two to absorb
    // rounding.
    Steps(static_cast<int>(2.0f / dt) + 2);
    EXPECT_EQ(droplets->DropletCount(), 0) << "dried up";

    Verrin::Entities::Events::EntityEvents::Invoke(DecalDropletSpawnEvent{{0, 0.5f, 0}, {0, 1, 0}}, crate.entity, Entity::Null);
    // A handle, not a pointer, so that the release can be seen: it reads as null once the buffer
    // is gone.
    const Engine::Handle<Engine::ComputeBuffer> buffer = droplets->DropletBuffer();
    droplets->SetEnabled(false);
    EXPECT_TRUE(buffer.IsNull()) << "disabling releases the buffer";
    EXPECT_EQ(droplets->DropletCount(), 0);
    EXPECT_TRUE(DecalDropletRenderer::Renderers().empty());
    // Enabling starts from nothing: the one event after it gives a count of 1.
    droplets->SetEnabled(true);
    Verrin::Entities::Events::EntityEvents::Invoke(DecalDropletSpawnEvent{{0, 0.5f, 0}, {0, 1, 0}}, crate.entity, Entity::Null);
    EXPECT_EQ(droplets->DropletCount(), 1);
    EXPECT_NE(droplets->DropletBuffer(), nullptr) << "a new buffer for the next droplet";
}

TEST_F(TrailDecalTest, SpeedIsFullUntilAQuarterOfTheLifetimeIsLeft) {
    // From a quarter up the factor is 1; below it the expected values are four times the lifetime,
    // so 0.125 gives 0.5 and 0.05 gives 0.2.
    const std::vector<std::pair<float, float>> cases{{1.0f, 1.0f}, {0.5f, 1.0f}, {0.25f, 1.0f}, {0.125f, 0.5f}, {0.05f, 0.2f}, {0.0f, 0.0f}};
    for (const auto& [lifetime, factor] : cases)
        EXPECT_NEAR(DecalDropletRenderer::SpeedFactor(lifetime), factor, 1e-6f) << lifetime;
}

// The droplet starts on the x 0.5 side of the unit box at y 0.3, 0.8 above its lower edge, and
// must move down without leaving that face.
TEST_F(TrailDecalTest, ADropletRunsDownASideAndStaysOnTheSurface) {
    Prop crate = MakeProp("Crate", {0, 0, 0});
    auto settings = std::make_shared<DecalDropletRenderer::Settings>();
    settings->LifetimeRange = {3.0f, 3.0f};
    settings->Speed = 0.05f; // a slow bead that stays on this face for the test's steps
    DecalDropletRenderer* droplets = DecalDropletRenderer::Add(*crate.object, settings);
    // A fixed seed makes the random part of the run the same each time.
    Engine::Random::InitState(7);
    Verrin::Entities::Events::EntityEvents::Invoke(DecalDropletSpawnEvent{{0.5f, 0.3f, 0.0f}, {1, 0, 0}}, crate.entity, Entity::Null);
    Steps(20);
    ASSERT_EQ(droplets->DropletCount(), 1);
    const DecalDropletRenderer::Droplet& d = droplets->Droplets().front();
    EXPECT_LT(d.Position.y, 0.3f) << "it runs down";
    EXPECT_NEAR(d.Position.x, 0.5f, 0.01f) << "on the side it started on";
    EXPECT_GT(d.Normal.x, 0.9f) << "its normal stays the side's";
    EXPECT_TRUE(std::isfinite(d.Normal.magnitude()));
    EXPECT_NEAR(d.Normal.magnitude(), 1.0f, 0.05f);
}

// Two renderers each get one droplet, and the drawer must paint only the one that has a receiver.
TEST_F(TrailDecalTest, TheDropletDrawerPaintsRenderersWithDropletsAndAReceiver) {
    Prop crate = MakeProp("Crate", {0, 0, 0});
    Prop bare = MakeProp("Bare", {3, 0, 0}, false);
    // The group must come after the receiver has its renderers: it reads the list when it wakes,
    // and the next check runs without a step between.
    auto* group = crate.object->AddComponent<DecalDropletRendererGroup>();
    (void)group;
    ASSERT_NE(crate.object->GetComponent<DecalDropletRenderer>(), nullptr) << "the group gave the renderer its droplets";
    // Added directly because the group needs a receiver, which this prop lacks.
    DecalDropletRenderer* bareDroplets = DecalDropletRenderer::Add(*bare.object, nullptr);
    auto* drawer = Node("Droplet Decals")->AddComponent<DecalDropletDrawer>();
    drawer->SetDecal(kind, dropletMaterial);
    Steps(1);
    EXPECT_TRUE(Runs("Decal Droplets Draw").empty()) << "no droplets, nothing run";

    Verrin::Entities::Events::EntityEvents::Invoke(DecalDropletSpawnEvent{{0.5f, 0.3f, 0}, {1, 0, 0}}, crate.entity, Entity::Null);
    Verrin::Entities::Events::EntityEvents::Invoke(DecalDropletSpawnEvent{{3.5f, 0.3f, 0}, {1, 0, 0}}, bare.entity, Entity::Null);
    // Shows that the bare renderer does hold a droplet, so its missing draw is due to the missing
    // receiver.
    ASSERT_EQ(bareDroplets->DropletCount(), 1);
    Steps(1);
    const auto runs = Runs("Decal Droplets Draw");
    ASSERT_EQ(runs.size(), 1u);
    const auto draws = Of(*runs[0], RenderCommandKind::DrawRenderer);
    ASSERT_EQ(draws.size(), 1u) << "the renderer without a receiver is skipped";
    EXPECT_EQ(draws[0]->renderer.Get(), crate.renderer);
    EXPECT_EQ(draws[0]->material.Get(), dropletMaterial);
    const auto uploads = Of(*runs[0], RenderCommandKind::SetBufferData);
    ASSERT_EQ(uploads.size(), 1u);
    // One droplet of 32 bytes, not the whole buffer of 16.
    EXPECT_EQ(uploads[0]->bytes.size(), 32u);
    EXPECT_TRUE(SetsGlobal(*runs[0], "_DropletBuffer"));
    bool counted = false;
    for (const RenderCommand* c : Of(*runs[0], RenderCommandKind::SetGlobal))
        if (GlobalInt(*c, "_DropletCount") == 1) counted = true;
    EXPECT_TRUE(counted);
    EXPECT_EQ(Of(*runs[0], RenderCommandKind::SetRenderTarget).at(0)->colorTargets.at(0).Get(),
              crate.receiver->DecalTextureOf(*kind).Texture.Get());
}

} // namespace TrailDecalTests
