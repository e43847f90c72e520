// Leaving the program with materials in use: shader property ids must hold while the scene content that
// touches its materials is torn down.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/AsyncGPUReadback.h"
#include "engine/render/CustomRenderTexture.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"

namespace TeardownTests {

using namespace Engine;

namespace {

// Makes its object's renderer glow while enabled and gives the look back when disabled. A destroyed one
// leaves without its callbacks (as at the end of the program), so its destructor gives the look back
// itself, as game components do.
class Glow : public SceneComponent {
public:
    ~Glow() override { OnDisable(); }
    void OnEnable() override { _renderer = Handle<MeshRenderer>(sceneObject().GetComponent<MeshRenderer>()); }
    void Update() override {
        MaterialPropertyBlock block;
        block.SetFloat("_GlowAmount", 0.5f);
        if (MeshRenderer* r = _renderer.Get()) r->SetPropertyBlock(block);
    }
    void OnDisable() override {
        if (MeshRenderer* r = _renderer.Get()) {
            r->SetPropertyBlock(MaterialPropertyBlock{});
            r->material()->SetColor("_EmissionColor", Color(0, 0, 0, 1));
        }
    }

private:
    Handle<MeshRenderer> _renderer;
};

// A program's whole life in a child process, left through exit() (which runs the static destructors, as
// returning from main does).
[[noreturn]] void GlowAndExit() {
    Log::SetEchoToStderr(false);
    SceneObject* lamp = SceneObject::Create("Lamp");
    auto* shared = new Material("Standard");
    shared->SetColor("_EmissionColor", Color(1, 1, 0, 1));
    lamp->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
    lamp->AddComponent<Glow>();
    for (int i = 0; i < 5; ++i) FrameLoop::Step(0.02f);
    std::exit(Shader::PropertyName(Shader::PropertyToID("_GlowAmount")) == "_GlowAmount" ? 0 : 3);
}

TEST(RenderTeardownDeathTest, LeavingTheProgramWithMaterialsInUseExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(GlowAndExit(), ::testing::ExitedWithCode(0), "");
}

// Leaving with a custom render texture that has updates asked for and a read-back in flight.
[[noreturn]] void AskAndExit() {
    Log::SetEchoToStderr(false);
    auto* waves = new CustomRenderTexture(16, 16);
    FrameLoop::Step(0.02f);
    waves->Update(3);
    AsyncGPUReadback::Request(waves, 0, AsyncGPUReadback::Callback::FromLambda(waves, [](const AsyncGPUReadbackRequest&) {}), waves);
    std::exit(waves->updateCount() == 1 && AsyncGPUReadback::pendingCount() == 1 ? 0 : 3);
}

TEST(RenderTeardownDeathTest, LeavingTheProgramWithTextureWorkAskedForExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(AskAndExit(), ::testing::ExitedWithCode(0), "");
}

} // namespace

} // namespace TeardownTests
