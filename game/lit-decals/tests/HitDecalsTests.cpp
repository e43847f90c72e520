// Impact marks on the real physics: a painted crate without gravity thrown at a wall that is static,
// kinematic or a free body, the engine's random generator set so the chance draw is known.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/PhysicsFixture.h"
#include "game/lit-decals/HitDecals.h"
#include "game/lit-decals/LitDecalRenderer.h"

namespace Verrin::WildWeave::Rendering::LitDecal {
namespace {

using Engine::Matrix4x4;
using Engine::Vector3;

enum class Wall { Static, Kinematic, Free };

// Makes the next Random::value() read `bits` >> 9 over 2^23 - 1: with s0 = 0 the xorshift step
// returns s3 ^ (s3 >> 19), which s3 = y ^ (y >> 19) turns into y.
void NextRandomBitsAre(uint32_t bits) { Engine::Random::SetState({0u, 0x9E3779B9u, 0x7F4A7C15u, bits ^ (bits >> 19)}); }

class HitDecalsTest : public PhysicsTest::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Engine::Time::SetFixedDeltaTime(0.02f);
        Engine::Physics::SetGravity(Vector3::zero());
        decal = new Engine::Material("Wild Weave/Lit Decal");
        crate = Engine::SceneObject::Create("Crate");
        crate->SetActive(false);
        crate->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        body = crate->AddComponent<Engine::RigidBody>();
        crate->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Mesh::CreatePrimitive(Engine::PrimitiveType::Cube));
        crate->AddComponent<Engine::MeshRenderer>();
        layer = crate->AddComponent<LitDecalRenderer>();
        layer->SetResolution(8);
        layer->SetWetMapResolution(4);
        hits = crate->AddComponent<HitDecals>();
        hits->SetLitDecalRenderer(layer);
        hits->SetDecalMaterials({decal});
        hits->SetChanceOfDecal(1.0f);
        crate->SetActive(true);
        layer->DecalChangedEvent().Add(Engine::Delegate<void()>::FromLambda(this, [this] {
            ++decals;
            crateAtDecal = crate->transform().localToWorldMatrix();
        }));
    }

    void MakeWall(Wall kind, float mass = 10.0f) {
        wall = Box("Wall", {1, 0, 0}, {0.2f, 2, 2});
        if (kind == Wall::Static) return;
        auto* wallBody = wall->AddComponent<Engine::RigidBody>();
        wallBody->SetMass(mass);
        wallBody->SetIsKinematic(kind == Wall::Kinematic);
    }

    // The crate from the origin towards the wall at `speed`, stepped until it has hit.
    void Throw(float speed) {
        body->SetPosition(Vector3::zero());
        crate->transform().SetPosition(Vector3::zero());
        body->SetVelocity({speed, 0, 0});
        Steps(static_cast<int>(std::ceil(1.0f / std::max(speed, 0.5f) / 0.02f)) + 3);
    }

    Engine::Material* decal = nullptr;
    Engine::SceneObject* crate = nullptr;
    Engine::SceneObject* wall = nullptr;
    Engine::RigidBody* body = nullptr;
    LitDecalRenderer* layer = nullptr;
    HitDecals* hits = nullptr;
    int decals = 0;
    Matrix4x4 crateAtDecal;
};

TEST_F(HitDecalsTest, OnlyAnImpactAboveTheEnergyPaintsAndStaticOrKinematicWallsWeighOne) {
    struct Case {
        const char* name;
        Wall wall;
        float minEnergy;
        float speed;
        bool paints;
    };
    const std::vector<Case> cases = {
        {"static wall, exactly the least energy", Wall::Static, 5.0f, 5.0f, false},
        {"static wall, just above", Wall::Static, 5.0f, 5.25f, true},
        {"soft throw", Wall::Static, 5.0f, 1.0f, false},
        {"kinematic wall of mass 10 weighs 1", Wall::Kinematic, 20.0f, 5.5f, false},
        {"free wall of mass 10", Wall::Free, 20.0f, 5.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeWall(c.wall);
        hits->SetMinImpactEnergy(c.minEnergy);
        decals = 0;
        Throw(c.speed);
        EXPECT_EQ(decals, c.paints ? 1 : 0);
        Engine::Object::DestroyImmediate(wall);
        Steps(1);
        clock->Advance(10.0);
    }
}

TEST_F(HitDecalsTest, ADrawEqualToTheChancePaintsAndOneAboveDoesNot) {
    MakeWall(Wall::Static);
    const uint32_t bits = 0x66666600u;
    const float draw = Engine::Random::ToUnitFloat(bits);
    struct Case {
        const char* name;
        float chance;
        bool paints;
    };
    for (const Case& c : {Case{"equal", draw, true}, Case{"just below the draw", std::nextafter(draw, 0.0f), false}}) {
        SCOPED_TRACE(c.name);
        hits->SetChanceOfDecal(c.chance);
        decals = 0;
        clock->Advance(10.0);
        body->SetPosition({0.6f, 0, 0});
        crate->transform().SetPosition({0.6f, 0, 0});
        body->SetVelocity({10, 0, 0});
        NextRandomBitsAre(bits);
        Steps(4);
        EXPECT_EQ(decals, c.paints ? 1 : 0);
    }
}

TEST_F(HitDecalsTest, ImpactsWithinTheCooldownPaintNothingAndPostponeIt) {
    MakeWall(Wall::Static);
    hits->SetCooldownDuration(2.0f);
    struct Step {
        double waitBefore;
        int decalsAfter;
    };
    // Throws take about 0.2 s each; the second comes 0.5 s after the first, the third 1.7 s after the
    // second (2.4 s after the first, but within 2 s of the rejected one), the fourth 2.5 s after that.
    const std::vector<Step> steps = {{0.0, 1}, {0.3, 1}, {1.5, 1}, {2.3, 2}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        clock->Advance(steps[i].waitBefore);
        Throw(6.0f);
        EXPECT_EQ(decals, steps[i].decalsAfter);
    }
}

TEST_F(HitDecalsTest, TheDecalSitsAtTheContactFacingTheCentreOfMass) {
    MakeWall(Wall::Static);
    hits->SetDecalScale({0.15f, 0.25f});
    hits->SetDecalDepth(0.15f);
    Throw(8.0f);
    ASSERT_EQ(decals, 1);
    const Matrix4x4 worldToDecal = decal->GetMatrix("_DecalMatrix") * crateAtDecal.inverse();
    const Matrix4x4 box = worldToDecal.inverse();
    // At the contact, inside the wall's slab, looking from it to the crate's centre of mass.
    const Vector3 at = box.GetPosition();
    EXPECT_GE(at.x, 0.9f - 1e-4f);
    EXPECT_LE(at.x, 1.1f + 1e-4f);
    const Vector3 forward = Vector3(box.m02, box.m12, box.m22).normalized();
    const Vector3 toCentre = (crateAtDecal.GetPosition() - at).normalized();
    EXPECT_NEAR(Vector3::Dot(forward, toCentre), 1.0f, 1e-4f);
    const Vector3 scale = box.lossyScale();
    EXPECT_NEAR(scale.x, scale.y, 1e-4f);
    EXPECT_GE(scale.x, 0.15f - 1e-4f);
    EXPECT_LE(scale.x, 0.25f + 1e-4f);
    EXPECT_NEAR(scale.z, 0.15f, 1e-4f);
}

TEST_F(HitDecalsTest, NoMaterialsOrNoLayerPaintNothing) {
    MakeWall(Wall::Static);
    hits->SetDecalMaterials({});
    Throw(8.0f);
    EXPECT_EQ(decals, 0);
    hits->SetDecalMaterials({decal});
    hits->SetLitDecalRenderer(nullptr);
    clock->Advance(10.0);
    Throw(8.0f);
    EXPECT_EQ(decals, 0);
}

} // namespace
} // namespace Verrin::WildWeave::Rendering::LitDecal
