/*
 * Builds contact-shadow scenes in code and reads back what a frame sent to the shaders. SetUp
 * clears the engine's global state, the Make helpers add objects, Frame advances the loop by a
 * fixed step, and the readers look at the global shader properties or at a renderer's property
 * block. A test therefore makes its objects first, steps, and reads afterwards, since the readers
 * compute nothing themselves.
 */
#pragma once
// A scene with the contact-shadow manager, casters and surfaces made in code, stepped frame by frame,
// and readers of what reached the shaders: the global buffers and a surface renderer's block.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/passthrough/ContactShadowCaster.h"
#include "game/passthrough/ContactShadowJobs.h"
#include "game/passthrough/ContactShadowManager.h"
#include "game/passthrough/ContactShadowSurfacePlane.h"

namespace ContactShadowTesting {

class ContactShadowFixture : public ::testing::Test {
protected:
    using Caster = Verrin::WildWeave::Passthrough::ContactShadows::ContactShadowCaster;
    using Surface = Verrin::WildWeave::Passthrough::ContactShadows::ContactShadowSurfacePlane;
    using Manager = Verrin::WildWeave::Passthrough::ContactShadows::ContactShadowManager;
    using IndexRange = Verrin::WildWeave::Passthrough::ContactShadows::IndexRange;
    using GpuCaster = Verrin::WildWeave::Passthrough::ContactShadows::CapsuleShadowCasterGPU;

    void SetUp() override {
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::Log::SetEchoToStderr(false);
        // A manual clock keeps time from following the real one, so a test's result does not
        // depend on how fast the machine runs.
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        // Global shader properties outlive a scene, so without this a test could read buffers or
        // values bound by the one before it.
        Engine::Shader::ResetGlobals();
    }
    // A test may also call TearDown and then SetUp in its own body to begin a second, empty scene.
    void TearDown() override { Engine::Application::Reset(); }

    static void Frame() { Engine::FrameLoop::Step(0.02f); }

    static Manager& MakeManager() { return *Engine::SceneObject::Create("Contact Shadows")->AddComponent<Manager>(); }
    // The default height of 0 makes the caster a sphere, which has the same start and end point.
    static Caster& MakeCaster(Engine::Vector3 position, float radius = 0.05f, float height = 0.0f) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Caster");
        object->transform().SetPosition(position);
        auto* caster = object->AddComponent<Caster>();
        caster->SetRadius(radius);
        caster->SetHeight(height);
        return *caster;
    }
    // A surface of the fallback size with a renderer, in the XY plane of its pose.
    static Surface& MakeSurface(Engine::Vector2 size, Engine::Vector3 position = Engine::Vector3::zero(),
                                Engine::Quaternion rotation = Engine::Quaternion::identity()) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Surface");
        object->transform().SetPositionAndRotation(position, rotation);
        // BlockVector and BlockFloat read through the surface's renderer, so the object needs one.
        object->AddComponent<Engine::MeshRenderer>();
        auto* surface = object->AddComponent<Surface>();
        surface->SetFallbackDimension(size);
        return *surface;
    }

    static Engine::ComputeBuffer* GlobalBuffer(const char* name) {
        Engine::Handle<Engine::Object> value;
        Engine::Shader::globals().TryGetBuffer(Engine::Shader::PropertyToID(name), value);
        // The cast gives null both for a name with no live buffer and for an object of another
        // type, so callers have one case to test.
        return dynamic_cast<Engine::ComputeBuffer*>(value.Get());
    }
    static float GlobalFloat(const char* name) {
        // Returned as it stands when the lookup writes nothing, so a property that was never set
        // shows up as -1.
        float value = -1.0f;
        Engine::Shader::globals().TryGetFloat(Engine::Shader::PropertyToID(name), value);
        return value;
    }
    // The casters listed for one cell (of the whole grid), as the shader reads them.
    static std::vector<uint32_t> CellCasters(int cell) {
        Engine::ComputeBuffer* ranges = GlobalBuffer("_ContactShadowCastersIndexRanges");
        Engine::ComputeBuffer* indices = GlobalBuffer("_ContactShadowCastersIndices");
        // A list holding 999 stands for missing buffers. It is neither empty nor a possible caster
        // index, so a test that expects an empty cell fails instead of passing by accident.
        if (ranges == nullptr || indices == nullptr) return {999};
        const IndexRange range = ranges->GetData<IndexRange>().at(static_cast<std::size_t>(cell));
        const std::vector<uint32_t> all = indices->GetData<uint32_t>();
        // Start counts elements of the shared index buffer, not bytes: cell 55 begins at 55 × 16 =
        // 880, and Count says how many of its 16 slots are filled.
        return std::vector<uint32_t>(all.begin() + range.Start, all.begin() + range.Start + range.Count);
    }
    static Engine::Vector4 BlockVector(const Surface& surface, const char* name) {
        Engine::MaterialPropertyBlock block;
        // The block is a local copy filled by the renderer, so reading it changes nothing on the
        // surface.
        surface.SurfaceRenderer()->GetPropertyBlock(block);
        return block.GetVector(name);
    }
    static float BlockFloat(const Surface& surface, const char* name) {
        Engine::MaterialPropertyBlock block;
        surface.SurfaceRenderer()->GetPropertyBlock(block);
        return block.GetFloat(name);
    }
};

} // namespace ContactShadowTesting
