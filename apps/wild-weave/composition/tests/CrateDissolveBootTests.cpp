// The disintegration effect on the tower's small green crate in the game as the runner composes it
// (the skull's own disintegration comes later and plays the same component): idle it emits nothing;
// played, the crate's own material gets the growing cut-out, the particle system emits from the band the
// front passes, and once past the end it stops and says it has finished, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GameBoot.h"
#include "engine/core/Jobs.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/disintegration/DisintegrationParticleEffect.h"

namespace CrateDissolveBootTests {

using namespace GameTest;
using Verrin::Disintegration::DisintegrationParticleEffect;

namespace {

class CrateDissolveBootTest : public GameBoot {
protected:
    static int OpenTexels(const DisintegrationParticleEffect& effect) {
        int open = 0;
        for (const Engine::Color& c : effect.ParticleSystem()->shape().texture.GetPixels()) open += c.a == 1.0f ? 1 : 0;
        return open;
    }
};

} // namespace

TEST_F(CrateDissolveBootTest, ThePlayedCrateDissolvesFromItsMiddleOutAndFinishesOnce) {
    Boot(false);
    Frames(2);
    Engine::SceneObject* crate = Engine::SceneObject::Find("Small Green Crate");
    ASSERT_NE(crate, nullptr);
    Engine::Transform* dissolve = crate->transform().Find("Dissolve");
    ASSERT_NE(dissolve, nullptr);
    auto* effect = dissolve->sceneObject().GetComponent<DisintegrationParticleEffect>();
    ASSERT_NE(effect, nullptr);
    Engine::ParticleSystem* system = effect->ParticleSystem();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->shape().meshRenderer.Get(), crate->GetComponent<Engine::MeshRenderer>());
    EXPECT_EQ(system->shape().texture.width(), 4) << "the distance texture's grid";
    EXPECT_EQ(OpenTexels(*effect), 0) << "idle: masked out";
    EXPECT_FALSE(system->emission().enabled);

    int finished = 0;
    effect->FinishedEvent.Add(Engine::Delegate<void()>::FromLambda(this, [&finished] { ++finished; }));
    effect->PlayEffect();
    EXPECT_TRUE(system->emission().enabled);
    EXPECT_TRUE(system->isPlaying());
    // The front moves 1/4 of the way a second; the middle texel (distance 0) opens first, the corners
    // (distance 1) last.
    std::vector<int> open;
    float lastRadius = effect->radius();
    int frames = 0;
    for (; frames < 2000; ++frames) {
        Frames(1);
        Engine::JobSystem::CompleteAll();
        if (!effect->isActive()) break;
        EXPECT_GT(effect->radius(), lastRadius);
        lastRadius = effect->radius();
        open.push_back(OpenTexels(*effect));
    }
    EXPECT_NEAR(static_cast<float>(frames + 1) * FrameDelta, 4.4f, 0.05f) << "(1.05 + 0.05) x 4 s";
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(effect->isActive());
    EXPECT_EQ(effect->radius(), -1.0f);
    EXPECT_FALSE(system->emission().enabled);
    Engine::Material* own = crate->GetComponent<Engine::MeshRenderer>()->material();
    EXPECT_GT(own->GetVector(DisintegrationParticleEffect::SphereCutoutNameID()).w, 1.0f * 0.0325f) << "cut out past the mesh";
    const auto first = std::find_if(open.begin(), open.end(), [](int n) { return n > 0; });
    ASSERT_NE(first, open.end());
    EXPECT_EQ(*first, 1) << "the middle texel opens first";
    EXPECT_EQ(*std::max_element(open.begin(), open.end()), 8) << "the ring at 2/3 is the widest band";
    For(2.0f);
    EXPECT_EQ(finished, 1) << "once per play";
}

} // namespace CrateDissolveBootTests
