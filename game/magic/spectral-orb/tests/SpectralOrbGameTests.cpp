// The spectral orb on the real frame loop with its neighbours: the scripted headset's controllers make
// the gesture the game ships through the body history, the held magic's particles gate it, throw
// detection and the ordered throw listeners carry the throw, the physics bounces the orb off walls
// into an enemy, the pause manager pauses.
#include <gtest/gtest.h>

#include "SpectralOrbGame.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Time.h"
#include "game/flow/pausing/PauseManager.h"
#include "game/voice/ActivateSpellVoiceEvent.h"
#include "game/voice/WWPowerVoiceEvent.h"
#include "packages/entities/core/EntityComponentExtensions.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/entities/hierarchy/SpawnedByComponent.h"
#include "packages/input/haptics/IHapticAction.h"

using namespace SpectralOrbTest;

namespace {

using Verrin::WildWeave::Voice::ActivateSpellVoiceEvent;

class SpectralOrbGameTest : public SpectralOrbGame {};

// The controllers' vibration as the hands would feel it.
class RecordedHaptic final : public Verrin::Input::IHapticAction {
public:
    void AddListenerOnFinish(const Verrin::Input::HapticActionFinishedEventHandler&, InputSource) override {}
    void RemoveListenerOnFinish(const Verrin::Input::HapticActionFinishedEventHandler&, InputSource) override {}
    float GetAmplitudeMultiplier(InputSource) override { return 1.0f; }
    void SetAmplitudeMultiplier(InputSource, float) override {}
    float GetFrequencyMultiplier(InputSource) override { return 1.0f; }
    void SetFrequencyMultiplier(InputSource, float) override {}
    bool IsExecuting(InputSource) override { return false; }
    void Execute(InputSource source) override { played.push_back(source); }
    void Execute(InputSource source, float) override { Execute(source); }
    void Execute(InputSource source, float, float) override { Execute(source); }
    void Stop(InputSource) override {}
    std::vector<InputSource> played;
};

TEST_F(SpectralOrbGameTest, AnUnderhandThrowWithTheGestureBecomesAnOrbAndTakesTheThrow) {
    Start();
    auto haptic = std::make_shared<RecordedHaptic>();
    orb->SetThrowHaptic(Engine::Ref<Verrin::Input::IHapticAction>(haptic));
    GatherByVoice();
    ASSERT_GE(behavior->GetParticlesCount(), orb->MinParticleCount());
    Underhand(InputSource::RightHand);
    Frames(2);

    SwingAndRelease(6.0f);
    EXPECT_EQ(laterThrows, 0) << "the default cast behind the orb never hears the throw";
    ASSERT_FALSE(casts.empty());
    EXPECT_EQ(casts.back(), WildWeavePower::SpectralOrb);
    EXPECT_EQ(behavior->GetParticlesCount(), 0) << "the orb takes every held particle";
    EXPECT_EQ(haptic->played, std::vector<InputSource>{InputSource::RightHand}) << "felt in the throwing hand";
    const std::vector<WildWeaveSpectralOrbDamage*> orbs = LiveOrbs();
    ASSERT_EQ(orbs.size(), 1u);
    EXPECT_LT(Vector3::Distance(orbs[0]->transform().position(), user->RightHand()->Palm().position()), 0.2f)
        << "it leaves from the palm";
    Frames(1);
    const Vector3 velocity = Body(orbs[0])->velocity();
    EXPECT_GT(velocity.z, 4.0f) << "it flies along the throw";
    EXPECT_LT(std::fabs(velocity.x), 0.5f);
    EXPECT_EQ(orbs[0]->OrbEntity().Get<Verrin::Entities::Components::SpawnedByComponent>().Entity, entities->User)
        << "spawned by the user's entity";

    For(5.0f);
    EXPECT_EQ(Orbs(), 0) << "gone 5 s after the throw";
}

} // namespace
