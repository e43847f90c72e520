#pragma once
// The hand spells in a scene composed as the game composes its player (the held magic's scene: the
// root installer with the headset's controls, the interaction aliases, the haptic actions, the
// platform; the player's rig with two hand templates and the body history), played on the real frame
// loop and physics with the scripted headset. On top of it:
// - each hand template carries a sword (WildWeaveSword with its hum source) and its blade (inactive:
//   the slice finder, the cut damage, the slice sound and feel, the burst), the gesture from
//   assets/data/graphs/magic-sword.json;
// - the shield spell sits on the player with its settings and the shield template (the spectral
//   shield, the strike component, a renderer whose material has "_HighlightColor", a particle system
//   and a collider object of its own), the gesture from assets/data/graphs/magic-shield.json;
// - the held magic, whose gather graph is never met (the hand above 3 m), so it stays out of the way.
// Sounds, haptics, damage and pushes are recorded. What the scene logs as an error fails the test.
//
// The poses (engine space, the rig at the origin, the head at 1.6 m): at rest the hands hang at
// (+-0.2, 1.2, 0.3); the shield pose brings both together in front of the chest; the sword pose
// holds one hand out at shoulder height, the other at rest.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/input/HeadsetCameraRig.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/input/XRManager.h"
#include "engine/math/AnimationCurve.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/CommandLine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/Application.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/RuntimeInitialize.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/HeadsetFixture.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "game/entities/AudioClipComponents.h"
#include "game/flow/installers/injection/AutoAddChildInstallers.h"
#include "game/flow/installers/services/EntityInstaller.h"
#include "game/flow/installers/platform/HapticActionsInstaller.h"
#include "game/flow/installers/platform/InteractionInputInstaller.h"
#include "game/flow/installers/LoadTimeHooks.h"
#include "game/flow/installers/MainInstaller.h"
#include "game/flow/installers/platform/OculusInputInstaller.h"
#include "game/flow/installers/platform/PlatformProviderInstaller.h"
#include "game/flow/installers/rig/UserHandInstaller.h"
#include "game/flow/installers/rig/UserInstaller.h"
#include "game/flow/pausing/PauseGameInstaller.h"
#include "game/flow/pausing/TimeScaleInstaller.h"
#include "game/hands/HandEntityGrabManager.h"
#include "game/magic/held/testing/HeldMagicGame.h"
#include "game/magic/WildWeaveSettings.h"
#include "game/magic/held/HandEnergyCastingEffect.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "game/magic/held/WildWeaveInstaller.h"
#include "game/magic/held/testing/ShippedGraphs.h"
#include "game/magic/shield/WildWeaveShield.h"
#include "game/magic/shield/WildWeaveShieldHit.h"
#include "game/magic/shield/WildWeaveShieldSettings.h"
#include "game/magic/shield/WildWeaveSpectralShield.h"
#include "game/magic/sword/SwordSliceDecalDrawer.h"
#include "game/magic/sword/WildWeaveSword.h"
#include "game/magic/sword/WildWeaveSwordDamage.h"
#include "game/magic/sword/WildWeaveSwordParticles.h"
#include "game/magic/sword/WildWeaveSwordSliceAudioAndHaptics.h"
#include "packages/gestures/GestureGraphTypes.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities-spawning/SpawnComponents.h"
#include "packages/entities-spawning/SpawningLoadTimeHooks.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/GestureAssets.h"
#include "packages/gestures/testing/GestureTestSupport.h"
#include "packages/input/haptics/testing/RecordingHapticAction.h"
#include "packages/interaction/grabbing/BasicGrabTrigger.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/scene/oculus/OculusCameraRig.h"
#include "packages/scene/user/HandReferences.h"
#include "packages/scene/user/UserColliders.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/UserRigManager.h"

namespace SpellTest {

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using HeldMagicTest::Child;
using Verrin::Input::InputSource;
using Verrin::Input::Tests::RecordingHapticAction;

struct Damage {
    Entity target;
    Entity source;
    float amount = 0.0f;
};
struct Push {
    Entity target;
    Entity source;
    Vector3 force;
    Engine::ForceMode mode = Engine::ForceMode::Force;
    std::optional<Vector3> sourcePosition;
};

// Sounds by clip name, damage and pushes, in the order they were raised.
class Recorder {
public:
    Recorder() {
        using Verrin::Entities::Events::EntityEvents;
        EntityEvents::SubscribeTo<&Recorder::OnSpawned>(this, 100);
        EntityEvents::SubscribeTo<&Recorder::OnDamaged>(this, 100);
        EntityEvents::SubscribeTo<&Recorder::OnPushed>(this, 100);
    }
    ~Recorder() {
        using Verrin::Entities::Events::EntityEvents;
        EntityEvents::UnsubscribeFrom<&Recorder::OnSpawned>(this);
        EntityEvents::UnsubscribeFrom<&Recorder::OnDamaged>(this);
        EntityEvents::UnsubscribeFrom<&Recorder::OnPushed>(this);
    }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    int Sounds(const std::string& clip) const {
        int count = 0;
        for (const std::string& played : sounds) count += played == clip ? 1 : 0;
        return count;
    }

    int Spawned(const std::string& prefab) const {
        int count = 0;
        for (const std::string& made : spawned) count += made == prefab ? 1 : 0;
        return count;
    }

    std::vector<std::string> sounds;
    // Templates spawned as entities, by name.
    std::vector<std::string> spawned;
    std::vector<Damage> damage;
    std::vector<Push> pushes;

private:
    void OnSpawned(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity entity, Entity) {
        WildWeave::AudioClipComponent clip;
        if (entity.TryGet(clip) && clip.AudioClip.Get() != nullptr) sounds.push_back(clip.AudioClip->name());
        Verrin::Entities::Spawning::PrefabComponent prefab;
        if (entity.TryGet(prefab) && prefab.Prefab.GameObject() != nullptr) spawned.push_back(prefab.Prefab.GameObject()->name());
    }
    void OnDamaged(WildWeave::EntityDamagedEvent& damaged, Entity target, Entity source) {
        damage.push_back({target, source, damaged.InflictedDamage.Amount()});
    }
    void OnPushed(WildWeave::EntityPushedEvent& pushed, Entity target, Entity source) {
        pushes.push_back({target, source, pushed.Force, pushed.ForceMode, pushed.SourcePosition});
    }
};

class SpellGame : public HeldMagicTest::HeldMagicGame {
protected:
    static constexpr const char* SceneName = "Spells";
    static constexpr int ShieldLayer = 8;
    // The struck collider's depth: deep enough that a fast ball meets its front half in one step.
    static constexpr float ShieldDepth = 0.4f;

    // Shield and sword poses of the hands (engine space; the rest poses are the held magic game's).
    static constexpr Vector3 LeftShield{-0.08f, 1.3f, 0.35f};
    static constexpr Vector3 RightShield{0.08f, 1.3f, 0.35f};
    static constexpr Vector3 RightSword{0.25f, 1.4f, 0.55f};
    static constexpr Vector3 LeftSword{-0.25f, 1.4f, 0.55f};

    void SetUp() override {
        HeldMagicGame::SetUp();
        Verrin::Common::AssetRegistry::Clear();
        _graphs.Load({"magic-shield.json", "magic-sword.json"});
        shieldGesture = HeldMagicTest::ShippedGraphs::Find("Magic Shield");
        swordGesture = HeldMagicTest::ShippedGraphs::Find("Magic Sword");
        ASSERT_NE(shieldGesture, nullptr);
        ASSERT_NE(swordGesture, nullptr);
        recorder = std::make_unique<Recorder>();
    }
    void TearDown() override {
        recorder.reset();
        ShutDownGame();
        _graphs.Release();
        TearDownHeadset();
    }

    HeldMagicLook Look() const override {
        HeldMagicLook look;
        look.scene = SceneName;
        look.program = "spells";
        look.startName = "Spells.StartHeadsetRuntime";
        look.gatherHeight = 3.0f;
        look.energiesOnPalms = false;
        look.airDrawing = false;
        return look;
    }
    WildWeave::WildWeaveSettings* MakeHeldSettings() override { return new WildWeave::WildWeaveSettings("Default"); }
    Engine::ParticleSystem* MakeHeldSystem(const char* name, SceneObject& parent) override {
        return Child(name, parent)->AddComponent<Engine::ParticleSystem>();
    }
    void AfterBoot() override {
        // The player template's mark, editor content of the game's own rig.
        if (!entities->User.Has<Verrin::Entities::Components::UserComponent>())
            entities->User.Add(Verrin::Entities::Components::UserComponent{});
        ASSERT_NE(shield, nullptr);
        FindSwords();
    }

    // The controller's hand trigger: the grab input held (or let go).
    static void Grab(InputSource hand, bool held) { Close(hand, held); }
    static void Rest() {
        PlaceController(InputSource::LeftHand, LeftRest);
        PlaceController(InputSource::RightHand, RightRest);
    }
    // Both hands together in front of the chest; the left a little further out with leftAhead.
    static void ShieldPose(bool leftAhead = false) {
        PlaceController(InputSource::LeftHand, leftAhead ? Vector3{-0.08f, 1.3f, 0.42f} : LeftShield);
        PlaceController(InputSource::RightHand, RightShield);
    }
    static void SwordPose(InputSource hand) {
        Rest();
        PlaceController(hand, hand == InputSource::LeftHand ? LeftSword : RightSword);
    }
    static void Say(WildWeave::WildWeavePower power) {
        Verrin::Entities::Events::EntityEvents::Invoke(WildWeave::WWPowerVoiceEvent{power});
    }

    Entity HandEntity(InputSource hand) const { return hand == InputSource::LeftHand ? entities->LeftHand : entities->RightHand; }
    WildWeave::WildWeaveSword* Sword(InputSource hand) const {
        return (hand == InputSource::LeftHand ? leftSword : rightSword).Get();
    }
    WildWeave::WildWeaveSpectralShield* Spectral() const { return shield->SpectralShield(); }

    // A body at a point with an entity of its own (a collider; a rigid body without gravity unless
    // isStatic); the entity is its proxy's.
    static SceneObject* Target(const char* name, Vector3 position, Vector3 size, bool isStatic = false) {
        SceneObject* target = SceneObject::Create(name);
        target->SetActive(false);
        target->transform().SetPosition(position);
        target->AddComponent<Engine::BoxCollider>()->SetSize(size);
        if (!isStatic) target->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
        target->AddComponent<Verrin::Entities::EntityBehavior>();
        target->SetActive(true);
        return target;
    }

    WildWeave::WildWeaveShield* shield = nullptr;
    WildWeave::WildWeaveShieldSettings* shieldSettings = nullptr;
    Engine::Handle<WildWeave::WildWeaveSword> leftSword;
    Engine::Handle<WildWeave::WildWeaveSword> rightSword;
    Verrin::Gestures::BehaviorGraph* shieldGesture = nullptr;
    Verrin::Gestures::BehaviorGraph* swordGesture = nullptr;
    std::shared_ptr<RecordingHapticAction> shieldHaptics = std::make_shared<RecordingHapticAction>();
    std::shared_ptr<RecordingHapticAction> hitHaptics = std::make_shared<RecordingHapticAction>();
    std::shared_ptr<RecordingHapticAction> swordHaptics = std::make_shared<RecordingHapticAction>();
    std::shared_ptr<RecordingHapticAction> swingHaptics = std::make_shared<RecordingHapticAction>();
    std::unique_ptr<Recorder> recorder;
    // The sword's hum curve: the pitch is the speed (so 3 m/s asks for 3, 0.1 m/s for 0.1).
    Engine::AnimationCurve humCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 10.0f, 10.0f);

private:
    Verrin::Audio::AudioAsset* Sound(const char* clipName) {
        Engine::AudioClip* clip = Engine::AudioClip::Create(clipName, 4410, 1, 44100);
        return Verrin::Audio::AudioClipAsset::CreateInstance(clip);
    }

    void FindSwords() {
        const std::vector<WildWeave::WildWeaveSword*> swords = Engine::SceneManager::FindObjectsOfType<WildWeave::WildWeaveSword>(true);
        ASSERT_EQ(swords.size(), 2u);
        for (WildWeave::WildWeaveSword* sword : swords) {
            Entity entity;
            ASSERT_TRUE(Verrin::Entities::TryGetEntity(static_cast<const Engine::Component&>(*sword), entity));
            (entity == entities->LeftHand ? leftSword : rightSword) = sword;
        }
        ASSERT_NE(leftSword.Get(), nullptr);
        ASSERT_NE(rightSword.Get(), nullptr);
    }

    void AddToHand(SceneObject& root, InputSource) override {
        // The sword: the hum on the hand, the blade along the hand's forward axis, off until it comes out.
        SceneObject* blade = Child("Blade", root);
        blade->SetActive(false);
        blade->AddComponent<Engine::RigidBody>()->SetIsKinematic(true);
        auto* drawer = blade->AddComponent<WildWeave::SwordSliceDecalDrawer>();
        drawer->SetBlade(0.8f, 0.03f);
        auto* damage = blade->AddComponent<WildWeave::WildWeaveSwordDamage>();
        damage->SetSliceDecalDrawer(drawer);
        damage->SetRanges(Verrin::Common::CurvedRange(1.0f, 3.0f), Verrin::Common::Range(1.0f, 5.0f),
                          Verrin::Common::CurvedRange(2.0f, 10.0f));
        blade->AddComponent<Engine::AudioSource>();
        auto* slice = blade->AddComponent<WildWeave::WildWeaveSwordSliceAudioAndHaptics>();
        slice->SetSliceAudios(Sound("Slice"), Sound("Slice Magic"));
        blade->AddComponent<Engine::ParticleSystem>();
        blade->AddComponent<WildWeave::WildWeaveSwordParticles>();
        SceneObject* close = Child("Close Effect", root);
        auto* closeEffect = close->AddComponent<Engine::ParticleSystem>();
        closeEffect->emission().rateOverTime = Engine::MinMaxCurve(0.0f);
        auto* hum = root.AddComponent<Engine::AudioSource>();
        hum->SetClip(Engine::AudioClip::Create("Hum", 44100, 1, 44100));
        hum->SetLoop(true);
        auto* sword = root.AddComponent<WildWeave::WildWeaveSword>();
        sword->SetSword(blade);
        sword->SetCloseEffect(closeEffect);
        sword->SetBehaviorGraph(swordGesture);
        sword->SetAudio(Sound("Sword On"), Sound("Sword Off"), Sound("Swing"));
        sword->SetPitchChangeCurve(humCurve);
        sword->SetVolumeRange({0.2f, 0.8f});
        sword->SetHaptics(swordHaptics, swingHaptics);
    }

    // The shield template: the shield's look and life on its root, the struck collider on a child.
    Engine::ObjectTemplate* MakeShield() {
        Engine::ObjectTemplate* shieldTemplate = Engine::ObjectTemplate::Create("Shield");
        SceneObject& root = shieldTemplate->root();
        root.AddComponent<Verrin::Entities::EntityBehavior>();
        auto* renderer = root.AddComponent<Engine::MeshRenderer>();
        auto* material = new Engine::Material();
        material->SetColor(WildWeave::WildWeaveSpectralShield::HighlightColorProperty, Engine::Color(0.2f, 0.6f, 1.0f, 0.7f));
        renderer->SetSharedMaterial(material);
        Child("Particles", root)->AddComponent<Engine::ParticleSystem>();
        SceneObject* collider = Child("Collider", root);
        collider->SetLayer(ShieldLayer);
        collider->AddComponent<Engine::BoxCollider>()->SetSize({0.5f, 0.5f, ShieldDepth});
        auto* body = collider->AddComponent<Engine::RigidBody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        auto* hit = root.AddComponent<WildWeave::WildWeaveShieldHit>();
        hit->SetCollider(collider);
        hit->SetStartColor(Engine::Color(0.2f, 0.6f, 1.0f, 1.0f));
        auto* spectral = root.AddComponent<WildWeave::WildWeaveSpectralShield>();
        spectral->SetSettings(shieldSettings);
        spectral->SetShieldHit(hit);
        Engine::ObjectTemplate* start = Engine::ObjectTemplate::Create("Shield Start");
        start->root().AddComponent<Verrin::Entities::EntityBehavior>();
        spectral->SetStartParticles(Verrin::Common::Prefab(start));
        return shieldTemplate;
    }

    static Engine::ObjectTemplate* MakeEffect(const char* name) {
        Engine::ObjectTemplate* effect = Engine::ObjectTemplate::Create(name);
        effect->root().AddComponent<Verrin::Entities::EntityBehavior>();
        effect->root().AddComponent<Engine::ParticleSystem>();
        Child("Sparks", effect->root())->AddComponent<Engine::ParticleSystem>();
        return effect;
    }

    void BuildMagic(Engine::Scene&, SceneObject&, SceneObject& magic) override {
        shieldSettings = new WildWeave::WildWeaveShieldSettings("Shield Settings");
        shieldSettings->SetShieldPrefab(Verrin::Common::Prefab(MakeShield()));
        shieldSettings->SetHitEffect(Verrin::Common::Prefab(MakeEffect("Hit Effect")), 1 << 3);
        shieldSettings->SetDissolveEffect(Verrin::Common::Prefab(MakeEffect("Dissolve")));
        shieldSettings->SetAudio(Sound("Shield Cast"), Sound("Shield Hit"), Sound("Shield Break"), Sound("Shield Stop"));
        shieldSettings->SetHaptics(shieldHaptics, hitHaptics);
        shield = Child("Shield Spell", magic)->AddComponent<WildWeave::WildWeaveShield>();
        shield->SetSettings(shieldSettings);
        shield->SetGesture(shieldGesture);
    }

    HeldMagicTest::ShippedGraphs _graphs;
};

} // namespace SpellTest
