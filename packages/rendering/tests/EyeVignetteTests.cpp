/*
 * Runs single frames and inspects the mesh draws that Graphics recorded for the eyelid mesh. SetUp
 * builds one object with a camera and a configured vignette, plus a second camera that has no
 * vignette until a test adds one. The closed amount and the colour belong to the class and not to
 * a component, so they are set through static calls before a frame and reset around each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "packages/rendering/EyeVignette.h"

namespace {

using Engine::Color;
using Engine::Graphics;
using Engine::SceneObject;
using Engine::Shader;
using Verrin::Rendering::EyeVignette;

class EyeVignetteTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // This state is static and outlives a test, so it is cleared before the camera and
        // vignette components are added.
        Engine::RenderStep::Reset();
        Engine::RenderStep::EnsureInstalled();
        Graphics::Reset();
        EyeVignette::Reset();
        mesh = new Engine::Mesh("Eyelids");
        mesh->SetVertices({Engine::Vector3(0, 0, 0), Engine::Vector3(1, 0, 0), Engine::Vector3(0, 1, 0)});
        mesh->SetTriangles({0, 1, 2});
        material = new Engine::Material("Eyelid");
        eye = SceneObject::Create("Eye");
        // Away from the origin and turned, so that the matrix comparison could not pass with an
        // identity matrix.
        eye->transform().SetPositionAndRotation(Engine::Vector3(1, 1.6f, 2), Engine::Quaternion::Euler(0, 90, 0));
        camera = eye->AddComponent<Engine::Camera>();
        other = SceneObject::Create("Other")->AddComponent<Engine::Camera>();
        vignette = eye->AddComponent<EyeVignette>();
        vignette->SetOcclusionMesh(mesh);
        vignette->SetMaterial(material);
        vignette->SetDistanceFromCamera(0.4f);
        vignette->SetScaleMultiplier(1.5f);
    }
    // The statics are reset first and the base fixture last, the reverse of SetUp, where the base
    // goes first.
    void TearDown() override {
        EyeVignette::Reset();
        Engine::RenderStep::Reset();
        EngineFixture::TearDown();
    }
    // Filters by mesh name so that unrelated draws do not affect the counts, and returns copies
    // that a later frame cannot change.
    static std::vector<Engine::MeshDraw> VignetteDraws() {
        std::vector<Engine::MeshDraw> found;
        for (const Engine::MeshDraw& draw : Graphics::draws())
            if (draw.meshName == "Eyelids") found.push_back(draw);
        return found;
    }

    // Assigned afresh in SetUp, so no test sees an object made for another one.
    Engine::Mesh* mesh = nullptr;
    Engine::Material* material = nullptr;
    SceneObject* eye = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::Camera* other = nullptr;
    EyeVignette* vignette = nullptr;
};

TEST_F(EyeVignetteTest, AClosedAmountAboveZeroDrawsTheMeshInFrontOfItsOwnCameraOnly) {
    EyeVignette::SetClosedAmount(0.35f);
    EyeVignette::SetColor(Color(0.6f, 0, 0, 1));
    Frames(1);
    const std::vector<Engine::MeshDraw> draws = VignetteDraws();
    // Stops the test here if the count is wrong, since the next line indexes the first element.
    ASSERT_EQ(draws.size(), 1u);
    const Engine::MeshDraw& draw = draws[0];
    EXPECT_EQ(draw.kind, Engine::MeshDrawKind::Mesh);
    EXPECT_EQ(draw.material.Get(), material);
    // The second camera exists in this scene too; one draw aimed at this camera shows that the
    // other gets none.
    EXPECT_EQ(draw.targetCamera.Get(), camera);
    EXPECT_EQ(draw.layer, 0);
    // The draw carries the object's plain matrix; distance and scale travel separately as shader
    // properties, checked below.
    EXPECT_EQ(draw.matrix, eye->transform().localToWorldMatrix());
    EXPECT_FLOAT_EQ(draw.properties.GetFloat(Shader::PropertyToID("_ClosedAmount")), 0.35f);
    EXPECT_FLOAT_EQ(draw.properties.GetFloat(Shader::PropertyToID("_ScaleMultiplier")), 1.5f);
    EXPECT_FLOAT_EQ(draw.properties.GetFloat(Shader::PropertyToID("_DistanceFromCamera")), 0.4f);
    EXPECT_EQ(draw.properties.GetColor(Shader::PropertyToID("_Color")), Color(0.6f, 0, 0, 1));
}

TEST_F(EyeVignetteTest, NothingIsDrawnWhenOpenDisabledOrMissingItsMeshOrMaterial) {
    struct Case {
        const char* name;
        float closedAmount;
        bool enabled, withMesh, withMaterial;
        bool draws;
    };
    // Zero itself counts as open, so the limit is strict. The last row repeats the first to show
    // that a skipped draw leaves nothing behind that blocks a later one.
    const Case cases[] = {
        {"closed", 0.2f, true, true, true, true},
        {"exactly open", 0.0f, true, true, true, false},
        {"below open", -0.1f, true, true, true, false},
        {"disabled", 0.2f, false, true, true, false},
        {"no mesh", 0.2f, true, false, true, false},
        {"no material", 0.2f, true, true, false, false},
        {"enabled again", 0.2f, true, true, true, true},
    };
    for (const Case& c : cases) {
        EyeVignette::SetClosedAmount(c.closedAmount);
        // Each row sets all four inputs, because the same component is reused and would otherwise
        // keep the previous row's values.
        vignette->SetEnabled(c.enabled);
        vignette->SetOcclusionMesh(c.withMesh ? mesh : nullptr);
        vignette->SetMaterial(c.withMaterial ? material : nullptr);
        Frames(1);
        // A drawing row followed by one that expects 0 also requires the recorded draws to cover
        // the latest frame alone.
        EXPECT_EQ(VignetteDraws().size(), c.draws ? 1u : 0u) << c.name;
    }
}

TEST_F(EyeVignetteTest, EveryVignetteFollowsTheOneClassWideAmountAndADestroyedOneLeavesTheHook) {
    // This one gets a mesh and a material but no amount of its own; the static call below has to
    // reach both.
    auto* second = other->sceneObject().AddComponent<EyeVignette>();
    second->SetOcclusionMesh(mesh);
    second->SetMaterial(material);
    EyeVignette::SetClosedAmount(0.5f);
    Frames(1);
    std::vector<Engine::MeshDraw> draws = VignetteDraws();
    ASSERT_EQ(draws.size(), 2u);
    // The order is checked too: the vignette added first draws first.
    EXPECT_EQ(draws[0].targetCamera.Get(), camera);
    EXPECT_EQ(draws[1].targetCamera.Get(), other);
    EXPECT_FLOAT_EQ(draws[1].properties.GetFloat(Shader::PropertyToID("_ClosedAmount")), 0.5f);

    // Takes the first vignette away together with its object; from here on the test relies on the
    // second one alone.
    Engine::Object::DestroyImmediate(eye);
    Frames(1);
    draws = VignetteDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].targetCamera.Get(), other);
}

} // namespace
