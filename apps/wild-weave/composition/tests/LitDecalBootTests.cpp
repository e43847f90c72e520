// The paint layers in the game as the runner composes it: the tower's painted crate set in the healing
// water gets its wet map drawn from the water's plane, dries in whole steps once out and stops drying
// 16 s after the last plane; dropped softly it stays clean, thrown hard at the floor it gets a mark,
// and a typed developer's sentence scrubs it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameBoot.h"
#include "engine/camera/Graphics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/lit-decals/HitDecals.h"
#include "game/lit-decals/LitDecalRenderer.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/speech/SpeechEvents.h"

namespace LitDecalBootTests {

using namespace GameTest;
using Engine::CommandBufferExecution;
using Engine::RenderCommand;
using Engine::RenderCommandKind;
using Engine::Vector3;
using Verrin::WildWeave::Rendering::LitDecal::LitDecalRenderer;

namespace {

class LitDecalBootTest : public GameBoot {
protected:
    void Find() {
        crate = Engine::SceneObject::Find("Painted Crate");
        ASSERT_NE(crate, nullptr);
        layer = crate->GetComponent<LitDecalRenderer>();
        body = crate->GetComponent<Engine::RigidBody>();
        ASSERT_NE(layer, nullptr);
        ASSERT_NE(body, nullptr);
        ASSERT_NE(crate->GetComponent<Verrin::WildWeave::Rendering::LitDecal::HitDecals>(), nullptr);
    }
    void Place(Vector3 at, Vector3 velocity = Vector3::zero()) {
        body->SetPosition(at);
        crate->transform().SetPosition(at);
        body->SetVelocity(velocity);
        body->SetAngularVelocity(Vector3::zero());
    }
    // The layer's draws and blits of the latest frame with `pass`; `material` set to the first one's.
    static int Passes(int pass, const Engine::Material** material = nullptr, float* dryAmount = nullptr) {
        int count = 0;
        for (const CommandBufferExecution& run : Engine::Graphics::commandBufferExecutions()) {
            if (run.bufferName != LitDecalRenderer::CommandBufferName) continue;
            for (const RenderCommand& command : run.commands) {
                if (command.kind != RenderCommandKind::DrawMesh && command.kind != RenderCommandKind::BlitFullscreen) continue;
                if (command.pass != pass) continue;
                if (count == 0 && material != nullptr) *material = command.material.Get();
                if (count == 0 && dryAmount != nullptr) *dryAmount = command.properties.GetFloat("_DryAmount");
                ++count;
            }
        }
        return count;
    }
    // Decals painted in the latest frame: pass-0 draws of a shipped decal material.
    static int DecalsPainted() {
        int count = 0;
        for (const CommandBufferExecution& run : Engine::Graphics::commandBufferExecutions()) {
            if (run.bufferName != LitDecalRenderer::CommandBufferName) continue;
            for (const RenderCommand& command : run.commands)
                if (command.kind == RenderCommandKind::DrawMesh && command.pass == 0 && command.material.Get() != nullptr &&
                    command.material.Get()->name().rfind("Decal ", 0) == 0 &&
                    command.material.Get()->HasProperty("_DecalMatrix"))
                    ++count;
        }
        return count;
    }
    // Frames for `seconds`, adding up the decals painted meanwhile.
    static int DecalsOver(float seconds) {
        int count = 0;
        for (int i = 0; i < static_cast<int>(seconds / FrameDelta + 0.5f); ++i) {
            Frame();
            count += DecalsPainted();
        }
        return count;
    }

    Engine::SceneObject* crate = nullptr;
    LitDecalRenderer* layer = nullptr;
    Engine::RigidBody* body = nullptr;
};

} // namespace

TEST_F(LitDecalBootTest, TheHealingWaterWetsThePaintedCrateWhichDriesInStepsThenStops) {
    Boot(false);
    Find();
    ASSERT_NE(layer->WetMap(), nullptr);
    EXPECT_EQ(layer->AlbedoTexture()->width(), 512);

    // Into the pool (its water spans 2.25..3.75 by 0.25..1.75, 0.3 deep, its surface at y = 0.3).
    Place({3, 0.25f, 1});
    bool wetted = false;
    for (int i = 0; i < 10 && !wetted; ++i) {
        Frame();
        const Engine::Material* material = nullptr;
        wetted = Passes(LitDecalRenderer::WetPlanePass, &material) > 0;
        if (wetted) {
            EXPECT_EQ(material, layer->BlitMaterial());
        }
    }
    ASSERT_TRUE(wetted) << "the water raised its wet plane on the crate";
    const Engine::Vector4 plane = layer->BlitMaterial()->GetVector("_WetPlane");
    EXPECT_NEAR(plane.y, 1.0f, 1e-4f) << "the water's surface faces up";
    EXPECT_NEAR(plane.w, -0.3f, 1e-4f);
    EXPECT_EQ(layer->BlitMaterial()->GetColor("_WetColor"), (Engine::Color{0.6f, 0.9f, 1.0f, 1.0f}));

    // Out of the water: no more planes; the map dries in whole steps of 1/256.
    Place({5.5f, 0.25f, 1});
    Frames(3);
    const double lastPlane = layer->TimeWetMapUpdated();
    int dries = 0;
    for (int i = 0; i < 60; ++i) {
        Frame();
        EXPECT_EQ(Passes(LitDecalRenderer::WetPlanePass), 0);
        float amount = 0.0f;
        if (Passes(LitDecalRenderer::DryPass, nullptr, &amount) > 0) {
            ++dries;
            EXPECT_EQ(amount * 256.0f, std::floor(amount * 256.0f)) << amount;
            EXPECT_GT(amount, 0.0f);
        }
    }
    // 1.2 s of frames owe 1.2 / 15 x 256 = 20.5 steps of one each.
    EXPECT_GE(dries, 18);
    EXPECT_LE(dries, 22);

    // The refresh runs until 16 s after the last plane and then stops, wet or not.
    bool stopped = false;
    for (int i = 0; i < 900; ++i) {
        Frame();
        const double since = Engine::Time::timeAsDouble() - lastPlane;
        const int smears = Passes(LitDecalRenderer::SmearPass);
        if (since < 16.0 - 1e-3) EXPECT_EQ(smears, 1) << since;
        if (since > 16.0 + 1e-3) {
            EXPECT_EQ(smears, 0) << since;
            EXPECT_EQ(Passes(LitDecalRenderer::DryPass), 0) << since;
            stopped = true;
        }
    }
    EXPECT_TRUE(stopped);
}

TEST_F(LitDecalBootTest, AHardThrowOfThePaintedCrateMarksItAndASoftDropDoesNot) {
    Boot(false);
    Find();
    Frames(5);
    // Soft: set down from just above the floor, a few times, far apart.
    for (int drop = 0; drop < 3; ++drop) {
        Place({5.5f, 0.35f, 1}, {0, -0.5f, 0});
        EXPECT_EQ(DecalsOver(2.5f), 0) << "drop " << drop;
    }
    // Hard: thrown down at the floor at 12 m/s; each throw has a 0.4 chance, and the throws are more
    // than the 2 s cool-down apart.
    int marks = 0;
    for (int throwCount = 0; throwCount < 15 && marks == 0; ++throwCount) {
        Place({5.5f, 1.5f, 1}, {0, -12.0f, 0});
        marks += DecalsOver(2.5f);
    }
    EXPECT_EQ(marks, 1) << "one mark, then the throws stopped";

    // The developer's typed sentence scrubs it: the layers are cleared, then transparent black copied in.
    Verrin::Speech::UserFinishedSpeakingEvent typed{"Scrub the crate", Verrin::Speech::UserSpeakType::Keyboard};
    Verrin::Entities::Events::EntityEvents::Invoke(typed);
    int clears = 0, copies = 0;
    for (const CommandBufferExecution& run : Engine::Graphics::commandBufferExecutions()) {
        if (run.bufferName != LitDecalRenderer::CommandBufferName) continue;
        for (const RenderCommand& command : run.commands) {
            if (command.kind == RenderCommandKind::ClearRenderTarget) ++clears;
            if (command.kind == RenderCommandKind::BlitFullscreen && command.source.Get() == layer->ClearTexture()) ++copies;
        }
    }
    EXPECT_EQ(clears, 5) << "both albedo and packed textures and the wet map";
    EXPECT_EQ(copies, 1);
}

} // namespace LitDecalBootTests
