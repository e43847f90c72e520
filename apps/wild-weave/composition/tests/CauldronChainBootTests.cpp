// The chain over the tower's cauldron in the game as the runner composes it: it hangs from its anchor
// straight down, its links on the simulated particles; a push on its last link swings it aside and it
// comes back to hang again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameBoot.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/verlet/VerletSimulation.h"
#include "packages/verlet/VerletSimulationExtensions.h"

namespace CauldronChainBootTests {

using namespace GameTest;
using Engine::Vector3;
using Verrin::Verlet::VerletSimulation;
using Verrin::Verlet::VerletSimulationExtensions;

namespace {

class CauldronChainBootTest : public GameBoot {
protected:
    static VerletSimulation* Chain() {
        Engine::SceneObject* chain = Engine::SceneObject::Find("Cauldron Chain");
        Engine::Transform* anchor = chain == nullptr ? nullptr : chain->transform().Find("Anchor");
        return anchor == nullptr ? nullptr : anchor->sceneObject().GetComponent<VerletSimulation>();
    }
    static Engine::Transform* Link(int index) {
        Engine::Transform* at = Chain()->transform().Find("Link 0");
        for (int i = 0; i < index && at != nullptr; ++i) at = at->Find("Link " + std::to_string(i + 1));
        return at;
    }
};

} // namespace

TEST_F(CauldronChainBootTest, TheChainHangsSwingsWhenPushedAndSettles) {
    Boot(false);
    Frames(30);
    VerletSimulation* chain = Chain();
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->Particles().Count(), 6);
    EXPECT_NEAR(chain->particleDistance(), 0.1f, 1e-5f) << "five gaps of 0.12 over six links";
    const Vector3 anchor(-2.5f, 2.2f, -1.0f);
    for (int i = 0; i < 6; ++i) {
        const Vector3 link = Link(i)->position();
        EXPECT_NEAR(link.x, anchor.x, 1e-3f) << i;
        EXPECT_NEAR(link.z, anchor.z, 1e-3f) << i;
        EXPECT_NEAR(link.y, anchor.y - 0.1f * static_cast<float>(i), 0.01f) << "hanging at the rest distance: " << i;
        EXPECT_LT((link - chain->Particles()[i]).magnitude(), 1e-5f) << "the link on its particle";
    }

    // A shove sideways on the free end, as a hand pulling a petal would, for a few frames.
    for (int frame = 0; frame < 5; ++frame) {
        VerletSimulationExtensions::AddForceAtBoneIndex(*chain, 5, {4.0f, 0.0f, 0.0f});
        Frames(1);
    }
    Frames(3);
    EXPECT_GT(Link(5)->position().x, anchor.x + 0.02f) << "the end swung aside";
    EXPECT_NEAR(Link(1)->position().x, anchor.x, 1e-3f) << "the first links stay on the anchor's axis";

    For(6.0f);
    EXPECT_NEAR(Link(5)->position().x, anchor.x, 0.01f) << "swung back to hang";
    EXPECT_NEAR(Link(5)->position().y, anchor.y - 0.5f, 0.02f);
}

} // namespace CauldronChainBootTests
