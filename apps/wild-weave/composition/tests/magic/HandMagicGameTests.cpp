// The magic as the template files compose it, on the headset player of the runner's composition: each
// controller hand's template makes an instance of the hand's magic when it starts, and the held magic
// (the gathering, the default cast, throw detection, the spells on the rig) is an instance of its file
// template under the game object. A gather, a hold and a throw then take the road the default cast's
// own composition takes.
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "apps/wild-weave/composition/tests/GameBoot.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/FieldTable.h"
#include "game/magic/WildWeaveCastEvent.h"
#include "game/magic/cast/WildWeaveEffectCast.h"
#include "game/magic/cluster/WildWeaveParticleCluster.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "game/magic/neutron-orb/WildWeaveNeutronOrb.h"
#include "game/magic/sword/WildWeaveSword.h"
#include "game/magic/tornado/WildWeaveTornadoDetectionVR.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/particle-effectors/ParticleCountWithinRadius.h"
#include "packages/scene/user/UserInfo.h"

namespace HandMagicGameTests {

using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Input::InputSource;
using WildWeave::WildWeavePower;

namespace {

// The left hand hangs at the side: with both hands before the chest, 40 cm apart, lightning would
// charge and take the throw.
constexpr Vector3 LeftRest{-0.4f, 0.9f, 0.0f};
constexpr Vector3 RightRest{0.2f, 1.2f, 0.3f};

class HandMagicGameTest : public GameTest::GameBoot {
protected:
    void TearDown() override {
        Verrin::Entities::Events::EntityEvents::ClearListeners<WildWeave::WildWeaveCastEvent>();
        GameBoot::TearDown();
    }

    void BootHeadset() {
        Boot(true);
        PlaceController(InputSource::LeftHand, LeftRest);
        PlaceController(InputSource::RightHand, RightRest);
        Frames(3);
        ASSERT_TRUE(Scene().Resolve<Verrin::Scene::User::UserInfo>()->IsLoaded());
        behavior = Scene().Resolve<WildWeave::WildWeaveBehavior>().get();
        ASSERT_NE(behavior, nullptr);
        const auto casts = Engine::SceneManager::FindObjectsOfType<WildWeave::WildWeaveEffectCast>();
        ASSERT_EQ(casts.size(), 1u);
        cast = casts.front();
        Verrin::Entities::Events::EntityEvents::SubscribeTo<WildWeave::WildWeaveCastEvent>(
            Engine::Delegate<void(WildWeave::WildWeaveCastEvent&)>::FromLambda(
                this, [this](WildWeave::WildWeaveCastEvent& e) { powers.push_back(e.WildWeavePower); }));
        Frames(5);
    }


    int Count(WildWeavePower power) const {
        int n = 0;
        for (WildWeavePower p : powers) n += p == power ? 1 : 0;
        return n;
    }

    WildWeave::WildWeaveBehavior* behavior = nullptr;
    WildWeave::WildWeaveEffectCast* cast = nullptr;
    std::vector<WildWeavePower> powers;
};

TEST_F(HandMagicGameTest, EachHandCarriesTheHandsMagicAndTheRigTheHeldMagic) {
    BootHeadset();
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<WildWeave::WildWeaveSword>(true).size(), 2u);
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<WildWeave::WildWeaveTornadoDetectionVR>(true).size(), 2u);
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<WildWeave::WildWeaveBehavior>(true).size(), 1u);
    ASSERT_NE(behavior->MainParticleSystem(), nullptr);
    EXPECT_EQ(behavior->MainParticleSystem()->sceneObject().name(), "Held Particles");
    EXPECT_EQ(behavior->MainParticleSystem()->particleCount(), 0) << "the held system makes particles only when told";

    // The headset variant's override reached the first counter of the base's held particles: the orb's.
    const auto orbs = Engine::SceneManager::FindObjectsOfType<WildWeave::WildWeaveNeutronOrb>(true);
    ASSERT_EQ(orbs.size(), 1u);
    const auto counter = std::any_cast<Engine::Handle<Verrin::ParticleEffectors::ParticleCountWithinRadius>>(
        Engine::FieldTables::Find<WildWeave::WildWeaveNeutronOrb>()->FindField("_particleCount")->get(orbs.front()));
    ASSERT_NE(counter.Get(), nullptr);
    EXPECT_EQ(&counter->sceneObject(), &behavior->MainParticleSystem()->sceneObject());
    ASSERT_NE(counter->CenterOfRadius(), nullptr);
    EXPECT_EQ(counter->CenterOfRadius()->sceneObject().name(), "Ball");
    EXPECT_FLOAT_EQ(counter->Radius(), 0.08f);
}

TEST_F(HandMagicGameTest, AHandGathersHoldsAndThrowsAClusterThatFliesAhead) {
    BootHeadset();
    Gather(InputSource::RightHand, RightRest);
    ASSERT_EQ(Count(WildWeavePower::Gather), 1) << "the shipped graph's snatch gathered";
    // As many as the shipped settings gather at once.
    const int gathered = behavior->MainParticleSystem()->particleCount();
    ASSERT_GT(gathered, 0);
    For(1.0f);
    EXPECT_EQ(behavior->MainParticleSystem()->particleCount(), gathered) << "held while the fist stays closed";
    EXPECT_EQ(cast->ParticleCountRight(), gathered) << "the right counter follows the right hand's energy";
    EXPECT_EQ(cast->ParticleCountLeft(), 0);

    Throw(InputSource::RightHand, RightRest);
    EXPECT_EQ(Count(WildWeavePower::WildWeave), 1);
    WildWeave::WildWeaveParticleCluster* cluster = cast->LastMagicParticleClusterRight();
    ASSERT_NE(cluster, nullptr) << "the cast spawned its cluster template";
    EXPECT_EQ(cast->LastMagicParticleClusterLeft(), nullptr);
    Frame();
    ASSERT_NE(cluster->GetLoopingParticles(), nullptr);
    EXPECT_EQ(cluster->GetLoopingParticles()->particleCount(), gathered) << "every held particle left with the throw";
    EXPECT_EQ(behavior->MainParticleSystem()->particleCount(), 0);
    ASSERT_NE(cluster->FirstParticleFollower(), nullptr);
    const float start = cluster->FirstParticleFollower()->transform().position().z;
    For(0.3f);
    EXPECT_GT(cluster->FirstParticleFollower()->transform().position().z, start + 0.3f);
}

} // namespace

} // namespace HandMagicGameTests
