// Lightning in the game as the runner composes it, on the scripted headset: the controllers drive the
// shipped gesture through the body history, the held magic's particles and its counters gate it, throw
// detection and the ordered throw listeners carry the throw, physics and the particle model fly the
// shipped bolt into an enemy stand-in, the pause manager pauses.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/wild-weave/composition/tests/magic/LightningOrbBoot.h"
#include "apps/wild-weave/composition/tests/magic/LightningOrbGestures.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "game/courtyard/MagicEffectCastComponent.h"
#include "game/damage/types/HealthComponent.h"
#include "game/flow/pausing/PauseManager.h"
#include "game/magic/ChargingSpellComponent.h"
#include "game/magic/ClearMagicEvent.h"
#include "game/magic/DesktopMagicThrownEvent.h"
#include "game/magic/LightningChargeComponent.h"
#include "game/magic/MagicBlockerComponent.h"
#include "game/magic/MagicSpellStartedEvent.h"
#include "game/magic/WildWeaveSettings.h"
#include "game/magic/lightning/WildWeaveLightningBolt.h"
#include "game/magic/voice/WWSpellHandler.h"
#include "game/user/CameraShakeEvent.h"
#include "game/voice/ActivateSpellVoiceEvent.h"
#include "game/voice/SpellWord.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/Prefab.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/input/haptics/IHapticAction.h"
#include "packages/input/haptics/testing/RecordingHapticAction.h"
#include "packages/scene/platforms/Platform.h"

namespace LightningGameTests {

using namespace LightningOrbTest;
using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::Voice::ActivateSpellVoiceEvent;
using WildWeave::LightningChargeComponent;
using WildWeave::WildWeaveLightning;
using ChargeChanged = Verrin::Entities::Events::EntityComponentChangedEvent<LightningChargeComponent>;

namespace {

// Start is not run by SetUp: a test calls it itself, and most then skip the gesture by adding
// charge directly. The base class's recordings of throws, damages, pushes and their sources are
// what the tests read back.
class LightningGameTest : public LightningOrbBoot {
protected:
    // An enemy 6 m ahead, about 11 degrees to the right of a throw straight ahead from the right palm.
    static constexpr Vector3 EnemyPosition{1.4f, 1.2f, 6.3f};
    // With a half width of 0.3 m and a centre about 1.2 m beside a straight throw at 6 m, the box
    // is missed by an unaided bolt. Damage in a test therefore shows that the throw was aimed.
    static constexpr Vector3 EnemySize{0.6f, 1.8f, 0.6f};

    // The charge listener writes into this fixture, so it has to be removed before the fixture
    // goes. It stays until after the base tear-down, so a change announced during that still finds
    // a living vector.
    void TearDown() override {
        // The clip is null when Start gave up before creating it.
        if (crackle != nullptr && !crackle->IsDestroyed()) Engine::Object::DestroyImmediate(crackle);
        LightningOrbBoot::TearDown();
        EntityEvents::ClearListeners<ChargeChanged>();
    }

    // Boots the game with the hands together before the chest and an enemy ahead.
    void Start() {
        LightningOrbBoot::Start(LightningOrbGestures::TogetherLeft, LightningOrbGestures::TogetherRight, EnemyPosition, EnemySize);
        // A fatal assertion in the base Start returns from that function alone, so the failure is
        // asked for here before the spell is used.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(lightning->enabled());
        // The tower's lightning silences no gesture; the neutron orb's forming gesture, which hands held
        // apart make too, stands in as a rival.
        rival = Verrin::Common::AssetRegistry::Find<Verrin::Gestures::BehaviorGraph>("Neutron Orb");
        ASSERT_NE(rival, nullptr);
        lightning->SetBehaviorGraphsToDisable({rival});
        // The tower ships no crackle sound yet: the crackle's source is given a silent clip.
        ASSERT_NE(lightning->ElectricLoopSource(), nullptr);
        // As many samples as the rate plays in a second, which makes one second of silence. A
        // source needs a clip before the tests can ask whether it plays.
        crackle = Engine::AudioClip::Create("Crackle", 44100, 1, 44100);
        lightning->ElectricLoopSource()->SetClip(crackle);
        SceneObject* boltRoot = StoredField<Verrin::Common::Prefab>(*lightning, "_LightningPrefab").GameObject();
        ASSERT_NE(boltRoot, nullptr) << "the bolt template";
        boltTemplate = boltRoot->GetComponent<WildWeave::WildWeaveLightningBolt>();
        ASSERT_NE(boltTemplate, nullptr);
        // Every announced charge is kept in order, so a test can check the last value or prove
        // that a change was announced exactly once.
        Ext::SubscribeTo<ChargeChanged>(
            entities->User,
            Engine::Delegate<void(ChargeChanged&)>::FromLambda(&heardCharges,
                                                              [this](ChargeChanged& e) { heardCharges.push_back(e.Component.Charge); }));
    }

    // A user without the charge component reads as 0, so a check for 0 holds both for an emptied
    // charge and for one that was never added.
    float Charge() const {
        LightningChargeComponent charge;
        return entities->User.TryGet(charge) ? charge.Charge : 0.0f;
    }
    static void HandsTogether() {
        Move(InputSource::LeftHand, LightningOrbGestures::TogetherLeft);
        Move(InputSource::RightHand, LightningOrbGestures::TogetherRight);
    }
    // Moving the controllers does not detect the gesture by itself. Detection reads the body
    // history, so callers run frames before they look at the result.
    static void HandsApart() {
        Move(InputSource::LeftHand, LightningOrbGestures::LightningLeft);
        Move(InputSource::RightHand, LightningOrbGestures::LightningRight);
    }
    // A throw of the right hand straight ahead, raised as throw detection raises it.
    void Throw() { RaiseThrow(MagicThrowType::RightHand); }
    static std::vector<WildWeave::WildWeaveLightningBolt*> LiveBolts() { return Live<WildWeave::WildWeaveLightningBolt>(); }
    // The flying bolts (the template's own root is no scene object of the active scene).
    static int Bolts() { return static_cast<int>(LiveBolts().size()); }

    Verrin::Gestures::BehaviorGraph* rival = nullptr;
    // The component on the prefab itself, not on a thrown copy. It gives the light's intensity
    // before a flight has changed it.
    WildWeave::WildWeaveLightningBolt* boltTemplate = nullptr;
    Engine::AudioClip* crackle = nullptr;
    std::vector<float> heardCharges;
};

// Follows one charge up and down again. Charging takes 2 s, so the charge grows by 0.5 per second,
// and the spell turns active at 0.25, which is reached after 0.5 s.
TEST_F(LightningGameTest, ChargesWhileTheGestureHoldsAndDrainsWhenItEnds) {
    Start();
    GatherByVoice();
    // Enough particles are held before the hands move, so the missing gesture is the one thing
    // that keeps the charge at 0 in the next step.
    ASSERT_GE(behavior->ParticleCountBoth(), lightning->MinParticleCount());
    HandsTogether();
    For(0.5f);
    EXPECT_EQ(Charge(), 0.0f) << "particles held, but no gesture";

    HandsApart();
    Frames(2);  // the history stores the new hands at the end of the frame
    ASSERT_TRUE(lightning->WasDetected());
    EXPECT_TRUE(rival->IsForcedDisabled()) << "the rival gesture is silenced while lightning is detected";
    // 0.4 s of a 2 s charge is 0.2, still under 0.25. The 0.2 s that follow bring it to 0.3.
    For(0.4f);
    EXPECT_FALSE(lightning->IsPlaying()) << "below the threshold after 0.4 s";
    For(0.2f);
    EXPECT_TRUE(lightning->IsPlaying()) << "above 0.25 after 0.6 s";
    // The tolerance takes in the frames already run while the gesture was being detected.
    EXPECT_NEAR(Charge(), 0.6f / lightning->ChargeDuration(), 0.02f);
    ASSERT_NE(lightning->LightningEffect(), Entity::Null);
    Engine::SceneObject* effect = Verrin::Entities::Components::GetGameObject(lightning->LightningEffect());
    ASSERT_NE(effect, nullptr);
    const Vector3 between = (user->LeftHand()->Transform().position() + user->RightHand()->Transform().position()) * 0.5f;
    EXPECT_LT(Vector3::Distance(effect->transform().position(), between), 0.01f) << "the crackle sits between the hands";
    ASSERT_NE(lightning->ElectricLoopSource(), nullptr);
    EXPECT_TRUE(lightning->ElectricLoopSource()->isPlaying());
    // Together with the 0.4 s and 0.2 s before, the gesture has now held for 2.2 s. The surplus
    // shows that the charge stops at 1.
    For(1.6f);
    EXPECT_FLOAT_EQ(Charge(), 1.0f) << "full after 2 s";
    // The crackle and the effect follow the charge, at full to the spell's settings.
    EXPECT_FLOAT_EQ(lightning->ElectricLoopSource()->volume(), StoredField<float>(*lightning, "_loopVolume"));
    EXPECT_FLOAT_EQ(lightning->ElectricLoopSource()->pitch(), 1.5f);
    auto* sparks = effect->transform().Find("Sparks")->sceneObject().GetComponent<Engine::ParticleSystem>();
    EXPECT_FLOAT_EQ(sparks->emission().rateOverTime.multiplier(), StoredField<float>(*lightning, "_emissionMagnitude"));
    auto* flash = effect->transform().Find("Flash")->sceneObject().GetComponent<Engine::Light>();
    // The light is checked against a bound and not an exact value, unlike the volume, pitch and
    // emission above.
    EXPECT_LE(std::fabs(flash->intensity()), StoredField<float>(*lightning, "_lightIntensity"));

    // Without the gesture: 1 per second while active, 0.5 per second below the threshold.
    HandsTogether();
    Frames(2);
    EXPECT_FALSE(rival->IsForcedDisabled());
    // Read after the two frames in which the gesture ends, so that what they add or drain does not
    // count in the rate measured next.
    const float before = Charge();
    For(0.5f);
    EXPECT_NEAR(Charge(), before - 0.5f, 0.02f);
    // From about 0.5 the charge needs some 0.25 s to reach the threshold at the fast rate. The
    // rest of the 0.4 s drains at the slow rate and leaves roughly 0.17.
    For(0.4f);
    EXPECT_FALSE(lightning->IsPlaying());
    EXPECT_FALSE(lightning->ElectricLoopSource()->isPlaying());
    EXPECT_EQ(lightning->LightningEffect(), Entity::Null);
    const float inactive = Charge();
    // The slow drain takes 0.2 s times 0.5, which is 0.1. The charge is still above 0 afterwards,
    // so the floor does not distort the measured rate.
    For(0.2f);
    EXPECT_NEAR(Charge(), inactive - 0.1f, 0.011f);
}

TEST_F(LightningGameTest, TooFewParticlesNeverLetTheGestureCount) {
    Start();
    HandsApart();
    // Particles at the right hand, one short of the minimum.
    const int fewer = lightning->MinParticleCount() - 1;
    // The particles are made at the hand instead of being gathered, which gives an exact count.
    behavior->RegenerateParticles(behavior->GetHandEnergyR()->transform().position(), fewer);
    For(1.0f);
    // Confirms that no particle was lost or gained during the second, so the refusal below really
    // happened at one short of the minimum.
    ASSERT_EQ(behavior->ParticleCountBoth(), fewer);
    EXPECT_FALSE(lightning->WasDetected());
    EXPECT_EQ(Charge(), 0.0f);
    EXPECT_FALSE(rival->IsForcedDisabled());

    // The hands have been in the gesture all along. One more particle is enough for detection,
    // which shows that the minimum itself counts.
    behavior->RegenerateParticles(behavior->GetHandEnergyR()->transform().position(), 1);
    For(0.3f);
    EXPECT_EQ(behavior->ParticleCountBoth(), lightning->MinParticleCount());
    EXPECT_TRUE(lightning->WasDetected());
    EXPECT_GT(Charge(), 0.0f);
}

TEST_F(LightningGameTest, AThrownBoltIsAimedAtTheEnemyAndTakesTheThrowFromTheDefaultCast) {
    Start();
    GatherByVoice();
    HandsApart();
    // Longer than the 2 s a full charge takes, so the throw starts from exactly 1.
    For(2.2f);
    ASSERT_FLOAT_EQ(Charge(), 1.0f);
    ASSERT_GT(behavior->GetParticlesCount(), 0);

    // A real swing and release through throw detection, where the other tests raise the throw
    // event directly.
    SwingAndRelease(InputSource::RightHand, LightningOrbGestures::LightningRight, 6.0f);
    // laterThrows counts throws that reach the listener ordered after lightning. It stays at 0
    // when lightning takes the throw and rises by one when lightning lets it pass.
    EXPECT_EQ(laterThrows, 0) << "the default cast behind lightning never hears the throw";
    EXPECT_EQ(casts.back(), WildWeavePower::Lightning);
    EXPECT_EQ(behavior->GetParticlesCount(), 0) << "the bolt takes every held particle";
    EXPECT_EQ(Bolts(), 1);
    // A bolt costs 0.25 of the charge. The tolerance is for the frames of the swing, during which
    // the charge can move a little.
    EXPECT_NEAR(Charge(), 0.75f, 0.03f);

    // The bolt flies at the enemy off to the side of the throw and strikes it once, however many of its
    // particles reach it.
    For(1.0f);
    ASSERT_EQ(damages.size(), 1u);
    EXPECT_FLOAT_EQ(damages[0].Amount(), WildWeave::WildWeaveLightningBolt::DefaultHitDamage);
    EXPECT_EQ(damages[0].Type, WildWeave::DamageType::Kinetic);
    ASSERT_EQ(hitSources.size(), 1u);
    EXPECT_EQ(hitSources[0], damageSources[0]) << "hit and damage come from the bolt's entity";
    WildWeave::MagicEffectCastComponent cast;
    ASSERT_TRUE(hitSources[0].TryGet(cast)) << "the magic effects find the bolt's settings on its entity";
    EXPECT_EQ(cast.WildWeaveSettings.Get(),
              Verrin::Common::AssetRegistry::Find<WildWeave::WildWeaveSettings>("Default Wild Weave Settings"));

    // With the second already run this is 5.5 s after the throw, past the bolt's 5 s.
    For(4.5f);
    EXPECT_EQ(Bolts(), 0) << "gone 5 s after the throw";
}

TEST_F(LightningGameTest, WithoutAimAssistanceTheBoltFliesStraightPastTheEnemy) {
    Start();
    // Excluding Quest from the mask turns full aim assistance off on the headset these tests run
    // as.
    lightning->SetFullAimAssistPlatformMask({Verrin::WildWeave::PlatformMask::IncludeExclude::Exclude, Verrin::WildWeave::Platform::Quest});
    // Adding charge directly needs neither particles nor the gesture, so a test can throw in its
    // first frame.
    lightning->AddCharge(1.0f);
    Throw();
    EXPECT_EQ(laterThrows, 0);
    EXPECT_EQ(Bolts(), 1);
    For(1.0f);
    EXPECT_TRUE(damages.empty());
}

TEST_F(LightningGameTest, ADeadEnemyIsNotAimedAt) {
    Start();
    // The enemy still stands inside the cone, so its health is the one difference from a throw
    // that would be aimed at it.
    WildWeave::HealthComponentExtensions::SetHealth(enemy, 0.0f);
    lightning->AddCharge(1.0f);
    Throw();
    For(1.0f);
    EXPECT_TRUE(damages.empty());
}

TEST_F(LightningGameTest, AThrowIsRefusedBelowTheMinimumChargeAndWithinTheCooldown) {
    Start();
    Throw();
    EXPECT_EQ(laterThrows, 1) << "uncharged: the throw goes on";

    lightning->AddCharge(1.0f);
    Throw();
    EXPECT_EQ(laterThrows, 1);
    // Exact, because no frame has run since the throw and nothing could drain.
    EXPECT_FLOAT_EQ(Charge(), 0.75f);
    For(0.3f);
    // The charge has drained from 0.75 to about 0.45, well above the minimum, so it is the
    // cooldown that refuses this throw.
    Throw();
    EXPECT_EQ(laterThrows, 2) << "0.3 s after a bolt: the cooldown lets it through";
    EXPECT_EQ(Bolts(), 1);

    For(0.3f);
    // Adding the difference sets the charge to 0.24 whatever the drain has left. The bolt is now
    // 0.6 s old and the cooldown over, so the charge alone decides.
    lightning->AddCharge(0.24f - Charge());
    Throw();
    EXPECT_EQ(laterThrows, 3) << "refused at 0.24";
    lightning->AddCharge(0.01f);
    ASSERT_FLOAT_EQ(Charge(), lightning->MinCharge());
    // Follows the refused throw without a frame between, so a refused throw starts no cooldown of
    // its own.
    Throw();
    EXPECT_EQ(laterThrows, 3) << "taken at exactly the minimum";
    EXPECT_EQ(Charge(), 0.0f);
}

TEST_F(LightningGameTest, ANamedSpellChargesFullyAndItsListenersHearIt) {
    Start();
    int successes = 0;
    EntityEvents::SubscribeTo<Verrin::WildWeave::Voice::SuccessfulVoiceEvent>(
        Engine::Delegate<void()>::FromLambda(&successes, [&successes] { ++successes; }));
    ActivateSpellVoiceEvent spoken(std::string("Lightning"), false);
    // Invoke returns true when a listener takes the event. The blocked case further down relies on
    // the same result being false.
    EXPECT_TRUE(EntityEvents::Invoke(spoken)) << "the spell handler takes it";
    EXPECT_EQ(successes, 1);
    EXPECT_FLOAT_EQ(Charge(), 1.0f) << "with no particles held";
    ASSERT_FALSE(heardCharges.empty());
    EXPECT_FLOAT_EQ(heardCharges.back(), 1.0f) << "the jump to full is announced like every change";

    // Drains by 1 per second while active (to the threshold in 0.75 s), by 0.5 per second below.
    For(0.74f);
    EXPECT_TRUE(lightning->IsPlaying());
    // 0.74 s leave 0.26, just above the threshold, and 0.78 s are just past it. The two checks
    // enclose the 0.75 s point from both sides.
    For(0.04f);
    EXPECT_FALSE(lightning->IsPlaying());
    const float inactive = Charge();
    EXPECT_NEAR(inactive, 0.25f, 0.021f);
    For(0.2f);
    EXPECT_NEAR(Charge(), inactive - 0.1f, 0.011f);
    // The listener holds a reference to the local counter, so it must be gone before the test
    // returns.
    EntityEvents::ClearListeners<Verrin::WildWeave::Voice::SuccessfulVoiceEvent>();
}

TEST_F(LightningGameTest, TheSpellsSynonymsAreSpokenWordsWhileTheHandlerIsEnabled) {
    Start();
    const auto handlers = Engine::SceneManager::FindObjectsOfType<WildWeave::WWSpellHandler>();
    ASSERT_EQ(handlers.size(), 1u);
    WildWeave::WWSpellHandler* spellHandler = handlers.front();
    // The runtime reports the headset from its first frame on; the handler woke before it.
    spellHandler->SetEnabled(false);
    // Switching the handler off and on makes it register its words again, now that the platform is
    // known.
    spellHandler->SetEnabled(true);
    std::string spell;
    ASSERT_TRUE(Verrin::WildWeave::Voice::SpellWord::TryGetSpell("Thunder", spell));
    EXPECT_EQ(spell, "Lightning");
    // Disabling must take the synonyms out of the shared word list again, or they would still
    // count as spoken words.
    spellHandler->SetEnabled(false);
    EXPECT_FALSE(Verrin::WildWeave::Voice::SpellWord::IsSynonym("thunder"));
    EXPECT_FALSE(Verrin::WildWeave::Voice::SpellWord::IsSynonym("bolt"));
}

TEST_F(LightningGameTest, BlockedMagicIsNeitherChargedNorTakesTheSpokenSpell) {
    Start();
    entities->User.Add(WildWeave::MagicBlockerComponent{});
    ActivateSpellVoiceEvent spoken(std::string("Lightning"), false);
    EXPECT_FALSE(EntityEvents::Invoke(spoken));
    EXPECT_EQ(Charge(), 0.0f);
}

TEST_F(LightningGameTest, AStartedRivalSpellAClearAndAPauseEmptyTheCharge) {
    Start();
    const auto pause = Scene().Resolve<Verrin::WildWeave::PauseManager>();
    // The address serves as the pause's key and the value plays no part. Pausing and resuming must
    // use the same key.
    const int key = 0;
    // One way of emptying the charge, with the step that undoes it for the next case where one is
    // needed.
    struct Case {
        const char* what;
        std::function<void()> empty;
        std::function<void()> after;
    };
    const std::vector<Case> cases{
        {"a neutron orb or hand tornado starts", [&] { entities->User.Event(WildWeave::MagicSpellStartedEvent{}).Invoke(); }, [] {}},
        {"the magic is cleared", [] { EntityEvents::Invoke(WildWeave::ClearMagicEvent{true}); }, [] {}},
        {"the game pauses", [&] { ASSERT_TRUE(pause->WantToPause(Verrin::Entities::ObjectKey(&key))); },
         [&] { pause->WantToResume(Verrin::Entities::ObjectKey(&key)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lightning->AddCharge(1.0f);
        // The added charge shows in the playing state after a frame.
        Frames(1);
        ASSERT_TRUE(lightning->IsPlaying());
        // Drops the announcements of the charging, so that the comparison below sees only what the
        // emptying raised.
        heardCharges.clear();
        c.empty();
        EXPECT_EQ(Charge(), 0.0f);
        // Exactly one announcement, of 0: the charge drops in one step and is not announced twice.
        EXPECT_EQ(heardCharges, std::vector<float>{0.0f});
        // The charge is gone at once, while the crackle and its effect are given frames to end.
        Frames(2);
        EXPECT_FALSE(lightning->IsPlaying());
        EXPECT_FALSE(lightning->ElectricLoopSource()->isPlaying());
        EXPECT_EQ(lightning->LightningEffect(), Entity::Null);
        c.after();
        Frames(2);
        EXPECT_EQ(Charge(), 0.0f) << "nothing comes back";
    }
}

TEST_F(LightningGameTest, TheFlatScreenChargesFromTheMinimumAndCastsWithoutTakingTheThrow) {
    Start();
    entities->User.Add(WildWeave::ChargingSpellComponent{WildWeavePower::Lightning, 0.0f});
    // Adding the charging component raises the charge at once, before a frame runs.
    EXPECT_FLOAT_EQ(Charge(), lightning->MinCharge());
    EXPECT_TRUE(lightning->IsDesktopCharging());
    // Half a second at 0.5 per second adds 0.25, so the charge goes from 0.25 to about 0.5.
    For(0.5f);
    EXPECT_NEAR(Charge(), lightning->MinCharge() + 0.25f, 0.02f) << "grows as if the gesture held";

    const WildWeave::DesktopMagicThrownEvent thrown{
        WildWeavePower::Lightning, Verrin::Common::RayData(user->RightHand()->Palm().position(), Vector3::forward()), true};
    int heardLater = 0;
    // Listens at the default cast's order, which comes after lightning, so hearing the event
    // proves that lightning did not take it.
    Ext::SubscribeTo<WildWeave::DesktopMagicThrownEvent>(
        entities->User,
        Engine::Delegate<void(WildWeave::DesktopMagicThrownEvent&)>::FromLambda(
            &heardLater, [&heardLater](WildWeave::DesktopMagicThrownEvent&) { ++heardLater; }),
        WildWeave::MagicThrowListenerOrder::DefaultCast);
    entities->User.Event(thrown).Invoke();
    EXPECT_EQ(heardLater, 1);
    EXPECT_EQ(Bolts(), 1);
    // About 0.5 was held. A hand throw would have left 0.25 of it, but the flat screen's cast
    // spends the whole charge.
    EXPECT_EQ(Charge(), 0.0f);
    EXPECT_FALSE(lightning->IsDesktopCharging());
    EntityEvents::ClearListeners<WildWeave::DesktopMagicThrownEvent>();
}

TEST_F(LightningGameTest, DisablingLetsTheRivalGestureGoAndEndsTheCrackle) {
    Start();
    GatherByVoice();
    HandsApart();
    For(1.0f);
    ASSERT_TRUE(lightning->IsPlaying());
    ASSERT_TRUE(rival->IsForcedDisabled());
    // Kept before disabling, since the spell may no longer name the effect afterwards.
    const Entity effect = lightning->LightningEffect();
    lightning->SetEnabled(false);
    EXPECT_FALSE(rival->IsForcedDisabled());
    EXPECT_EQ(lightning->ElectricLoopSource(), nullptr);
    // The effect's removal is given a frame to take place before it is checked.
    Frames(1);
    EXPECT_TRUE(effect.IsDestroyed() || Verrin::Entities::Components::GetGameObject(effect) == nullptr);
    // One second of the gesture gave about 0.5. Taking off more than that makes the spell come
    // back without a charge.
    lightning->AddCharge(-1.0f);
    lightning->SetEnabled(true);
    // The hands are still apart and the particles still held, so detection returns without a new
    // movement.
    Frames(2);
    EXPECT_TRUE(rival->IsForcedDisabled()) << "detected again";
}

} // namespace

namespace {

using Verrin::WildWeave::User::CameraShakeEvent;

TEST_F(LightningGameTest, AScaledUserThrowsAScaledBoltThatStrikesHarder) {
    Start();
    user->SetScale(2.0f);
    Frames(2);
    // Placed from the palm after the scaling has taken effect, because a scaled user's palm is
    // elsewhere. The offset keeps the enemy about 11 degrees to the side.
    PlaceEnemy(user->RightHand()->Palm().position() + Vector3{1.2f, 0.0f, 6.0f});
    lightning->AddCharge(1.0f);
    Throw();
    const std::vector<WildWeave::WildWeaveLightningBolt*> bolts = LiveBolts();
    ASSERT_EQ(bolts.size(), 1u);
    EXPECT_FLOAT_EQ(bolts[0]->transform().localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(bolts[0]->HitDamage(), 2.0f * WildWeave::WildWeaveLightningBolt::DefaultHitDamage);
    For(1.0f);
    ASSERT_EQ(damages.size(), 1u);
    EXPECT_FLOAT_EQ(damages[0].Amount(), 2.0f * WildWeave::WildWeaveLightningBolt::DefaultHitDamage);
    // The bolt strikes with one impulse; the held magic's particle effects (the shipped settings'
    // inflation) push with forces of their own at each particle's hit.
    std::vector<WildWeave::EntityPushedEvent> strikes;
    // Pushes of other force modes are left out, so the count below covers the bolt's own strike.
    for (const WildWeave::EntityPushedEvent& push : pushes)
        if (push.ForceMode == Engine::ForceMode::Impulse) strikes.push_back(push);
    ASSERT_EQ(strikes.size(), 1u);
    EXPECT_NEAR(strikes[0].Force.magnitude(), 2.0f * WildWeave::WildWeaveLightningBolt::DefaultHitForce, 0.01f);
    // A dot product above 0.95 allows about 18 degrees between the push and the line from palm to
    // enemy.
    EXPECT_GT(Vector3::Dot(strikes[0].Force.normalized(), (EnemyCentre() - user->RightHand()->Palm().position()).normalized()), 0.95f)
        << "along the bolt's flight";
    ASSERT_TRUE(strikes[0].SourcePosition.has_value());
}

TEST_F(LightningGameTest, ABoltsLightFlashesAtTheHitAndFadesByHalvesEachFrame) {
    Start();
    lightning->AddCharge(1.0f);
    Throw();
    const std::vector<WildWeave::WildWeaveLightningBolt*> bolts = LiveBolts();
    ASSERT_EQ(bolts.size(), 1u);
    Engine::Light* light = bolts[0]->sceneObject().GetComponentInChildren<Engine::Light>();
    ASSERT_NE(light, nullptr);
    const Engine::Light* templateLight = boltTemplate->sceneObject().GetComponentInChildren<Engine::Light>();
    ASSERT_NE(templateLight, nullptr);
    const float spawned = templateLight->intensity();
    ASSERT_GT(spawned, 0.0f);
    EXPECT_FLOAT_EQ(light->intensity(), spawned) << "the template's intensity at the spawn";
    Frames(1);
    // The intensity halves with each frame, so after ten frames about a thousandth of it would be
    // left.
    EXPECT_FLOAT_EQ(light->intensity(), spawned / 2.0f);
    // Stops at the frame of the hit, before the flash fades further. The limit of 30 frames ends
    // the loop if the bolt misses.
    for (int i = 0; i < 30 && damages.empty(); ++i) Frames(1);
    ASSERT_EQ(damages.size(), 1u);
    EXPECT_LT(Vector3::Distance(light->transform().position(), EnemyCentre()), 1.0f) << "moved to the hit";
    EXPECT_LE(light->intensity(), WildWeave::WildWeaveLightningBolt::DefaultLightStrength);
    // A light that had merely kept halving during the flight would be dim by now, so a value above
    // 1 shows the new flash.
    EXPECT_GT(light->intensity(), 1.0f);
}

TEST_F(LightningGameTest, AHitShakesTheCameraOnlyWithinTheDistanceRange) {
    struct Case {
        const char* what;
        float duration;
        float nearest, farthest;
        bool shakes;
    };
    // The enemy is about 6 m away: inside a range of 0 to 20 and nearer than one that starts at
    // 10. The last case is in range again, so the zero duration alone stops the shake.
    const std::vector<Case> cases{
        {"the enemy within the range", 0.5f, 0.0f, 20.0f, true},
        {"the enemy nearer than the range", 0.5f, 10.0f, 20.0f, false},
        {"a shake of no duration", 0.0f, 0.0f, 20.0f, false},
    };
    Start();
    std::vector<Entity> shaken;
    EntityEvents::SubscribeTo<CameraShakeEvent>(Engine::Delegate<void(CameraShakeEvent&, Entity)>::FromLambda(
        &shaken, [&shaken](CameraShakeEvent&, Entity target) { shaken.push_back(target); }));
    // Each case sets the shake of the bolt it throws, before the bolt arrives.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shaken.clear();
        damages.clear();
        damageSources.clear();
        // A new enemy for each case, so damage from the case before cannot change the next one.
        // The frame below lets the exchange take effect before the aim looks for a target.
        Engine::Object::Destroy(enemyObject);
        PlaceNewEnemy(EnemyPosition, EnemySize);
        Frames(1);
        lightning->AddCharge(1.0f);
        Throw();
        for (WildWeave::WildWeaveLightningBolt* bolt : LiveBolts()) {
            bolt->SetHitCameraShakeEffectSettings({c.duration, Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f), 1.0f});
            bolt->SetDistanceMultiplierRange(Verrin::Common::CurvedRange(c.nearest, c.farthest));
        }
        // Long enough for the bolt to arrive and also for the cooldown to end before the next case
        // throws.
        For(1.0f);
        // The bolt must have struck even where no shake is expected, otherwise a miss would pass
        // as a correct result.
        ASSERT_EQ(damages.size(), 1u);
        EXPECT_EQ(!shaken.empty(), c.shakes);
        for (Entity target : shaken) EXPECT_EQ(target, damageSources[0]) << "raised on the bolt's entity";
    }
    // The listener writes into a local vector, so it may not outlive the test.
    EntityEvents::ClearListeners<CameraShakeEvent>();
}

} // namespace

namespace {

TEST_F(LightningGameTest, TheHandsFeelTheChargeWhileActiveAndEachBolt) {
    Start();
    using Verrin::Input::Tests::RecordingHapticAction;
    // Comparing whole lists checks the hands, their order and that each was played exactly once.
    const std::vector<InputSource> bothHands{InputSource::LeftHand, InputSource::RightHand};
    auto charge = std::make_shared<RecordingHapticAction>();
    auto thrown = std::make_shared<RecordingHapticAction>();
    // The throw's haptic comes first and the charge's second. The test keeps its own shared
    // pointers so it can read the recordings later.
    lightning->SetHaptics(Engine::Ref<Verrin::Input::IHapticAction>(thrown), Engine::Ref<Verrin::Input::IHapticAction>(charge));
    lightning->AddCharge(0.5f);
    Frames(1);
    EXPECT_EQ(charge->played, bothHands);
    EXPECT_TRUE(charge->stopped.empty());
    // The bolt takes 0.25 of the 0.5, which leaves the charge at or just under the threshold. The
    // charge haptic then ends well within the 0.4 s below.
    Throw();
    EXPECT_EQ(thrown->played, bothHands);
    EXPECT_TRUE(thrown->stopped.empty());
    For(0.4f);
    EXPECT_EQ(charge->played, bothHands) << "played once";
    EXPECT_EQ(charge->stopped, bothHands) << "the charge falls below the threshold";
}

} // namespace

namespace {

// A still box on a layer.
SceneObject* Box(const char* name, int layer, Vector3 position, Vector3 size) {
    // The box has a collider but neither a body nor an entity; callers add those where the aim
    // needs them.
    SceneObject* box = SceneObject::Create(name);
    box->SetLayer(layer);
    box->transform().SetPosition(position);
    box->AddComponent<Engine::BoxCollider>()->SetSize(size);
    return box;
}

TEST_F(LightningGameTest, AimAssistanceAimsAtTheNearestVisibleEnemyInTheCone) {
    Start();
    const Vector3 origin{0.0f, 1.2f, 0.3f};
    const Vector3 ahead{0.0f, 0.0f, 6.0f};
    Frames(1);
    // The length of the direction matters as well: 6 m go in and the aimed result comes out at 1.5
    // m.
    Vector3 aimed = lightning->AimAssist(origin, ahead);
    EXPECT_NEAR(aimed.magnitude(), WildWeaveLightning::AimAssistMaxDirectionLength, 0.001f) << "cut to 1.5 m";
    // Above 0.9999 means within about 0.8 degrees of the enemy's centre.
    EXPECT_GT(Vector3::Dot(aimed.normalized(), (EnemyCentre() - origin).normalized()), 0.9999f);

    // A nearer enemy with a body wins; a still nearer one without a body is passed over.
    SceneObject* nearer = Box("Nearer Enemy", WildWeaveLightning::EnemyLayer, {-0.5f, 1.2f, 3.0f}, {0.4f, 0.4f, 0.4f});
    // Inactive while the body and the entity behavior are added, so both are in place when the
    // object becomes active.
    nearer->SetActive(false);
    nearer->AddComponent<Engine::RigidBody>()->SetIsKinematic(true);
    nearer->AddComponent<Verrin::Entities::EntityBehavior>();
    nearer->SetActive(true);
    SceneObject* bodiless = Box("Bodiless Enemy", WildWeaveLightning::EnemyLayer, {0.3f, 1.2f, 2.0f}, {0.4f, 0.4f, 0.4f});
    // At about 1.7 m it is closer than the 2.7 m of the enemy with a body and lies in the cone
    // too, so only the missing body can rule it out.
    bodiless->AddComponent<Verrin::Entities::EntityBehavior>();
    Frames(1);
    aimed = lightning->AimAssist(origin, ahead);
    EXPECT_GT(Vector3::Dot(aimed.normalized(), (Vector3{-0.5f, 1.2f, 3.0f} - origin).normalized()), 0.9999f);
    Engine::Object::Destroy(nearer);
    Engine::Object::Destroy(bodiless);
    // The destroyed boxes need a frame to go, or the nearer enemy could still win the aim.
    Frames(1);

    // A wall between keeps the throw's own direction, as does an enemy outside the cone.
    SceneObject* wall = Box("Wall", WildWeaveLightning::WallLayer, {0.7f, 1.2f, 3.3f}, {3.0f, 3.0f, 0.2f});
    Frames(1);
    // Halfway to the enemy the line of sight is at x 0.7, the wall's centre. The direction comes
    // back unchanged, with its full length of 6 and not cut to 1.5.
    EXPECT_EQ(lightning->AimAssist(origin, ahead), ahead);
    Engine::Object::Destroy(wall);
    Frames(1);
    // The enemy is about 103 degrees away from this direction.
    EXPECT_EQ(lightning->AimAssist(origin, Vector3{-6.0f, 0.0f, 0.0f}), (Vector3{-6.0f, 0.0f, 0.0f}));
}

TEST_F(LightningGameTest, TheFlatScreensAimMeetsTheWorldOnItsLayersOnly) {
    Start();
    const Vector3 origin{0.0f, 1.2f, 0.3f};
    const Vector3 effectOrigin{0.5f, 1.0f, 0.0f};
    // The enemy's box starts at x 1.1, so a ray straight ahead at x 0 passes it and the direction
    // is returned as given.
    EXPECT_EQ(lightning->DesktopAimAssist(origin, Vector3::forward(), effectOrigin), Vector3::forward()) << "nothing met";
    Box("Ignored Layer", 0, {0.0f, 1.2f, 3.0f}, {2.0f, 2.0f, 0.2f});
    Frames(1);
    EXPECT_EQ(lightning->DesktopAimAssist(origin, Vector3::forward(), effectOrigin), Vector3::forward());
    // Stands behind the box on layer 0, which is still there, so the ray has to pass through that
    // one to reach it.
    Box("Prop", WildWeaveLightning::PhysicalObjectsLayer, {0.0f, 1.2f, 4.0f}, {2.0f, 2.0f, 0.2f});
    Frames(1);
    const Vector3 aimed = lightning->DesktopAimAssist(origin, Vector3::forward(), effectOrigin);
    // The prop's near face is at 4.0 minus half of 0.2, so the hit is at z 3.9. Less the effect's
    // origin that gives (-0.5, 0.2, 3.9), a full offset and not a unit vector.
    EXPECT_LT(Vector3::Distance(aimed, Vector3{0.0f, 1.2f, 3.9f} - effectOrigin), 0.01f) << "from the effect to the hit";
}

} // namespace

} // namespace LightningGameTests
