// The kinds of grenade on top of the base: the holy grenade's weightless blast and its blink, the
// body's blink itself, the normal grenade's liquid and colour flash, the effect grenade's component,
// the shell that breaks apart, and the pin's sliding sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "game/damage/types/HealthComponent.h"
#include "game/explosive/grenade/DeconstructOnDeath.h"
#include "game/explosive/grenade/EffectComponentGrenade.h"
#include "game/explosive/grenade/FieldTables.h"
#include "game/explosive/grenade/HolyGrenade.h"
#include "game/explosive/grenade/NormalGrenade.h"
#include "game/explosive/grenade/StickyGrenadeMaterialBlink.h"
#include "game/explosive/grenade/VelocityAudioGrenadePin.h"
#include "game/explosive/grenade/tests/GrenadeTestScene.h"
#include "game/magic/effects/MagicEffectComponents.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/interaction/interactables/testing/InteractionTestScene.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/rendering/ResetShaderTime.h"

namespace GrenadeKindsTests {

using Engine::Color;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::ZeroGravityComponent;
using Verrin::WildWeave::TESSERA::DungeonObjectDespawner;
using Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::HolyGrenade;
using Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::StickyGrenadeMaterialBlink;

namespace {

// Differs from the default white blink colour, so a check can tell a body that is blinking from
// one that is not.
const Color Main{0.2f, 0.4f, 0.6f, 1.0f};

// Scene for the grenade kinds. It keeps handles to the materials it creates, as they are made with
// new and belong to no scene object.
class GrenadeKindsTest : public GrenadeTesting::GrenadeScene {
protected:
    void TearDown() override {
        Verrin::Common::VerrinTime::SetPause(false);
        // The handles are resolved first, because a material may already have been destroyed
        // during the test.
        for (const Engine::Handle<Engine::Material>& material : materials)
            if (Engine::Material* m = material.Get()) Engine::Object::DestroyImmediate(m);
        GrenadeScene::TearDown();
    }

    // An entity with a small collider at `at`.
    static Entity Body(Vector3 at) {
        Engine::SceneObject* object = EntityObject("Body");
        object->transform().SetPosition(at);
        object->AddComponent<Engine::SphereCollider>()->SetRadius(0.1f);
        // Activated once the position and collider are in place; the entity is looked up after
        // that.
        object->SetActive(true);
        Entity entity;
        Verrin::Entities::TryGetEntity(*object, entity);
        return entity;
    }
    // A mesh renderer on `object` with materials of the given colours ("_EmissionColor" and "_Color").
    Engine::MeshRenderer* Renderer(Engine::SceneObject& object, std::vector<Color> colours) {
        auto* renderer = object.AddComponent<Engine::MeshRenderer>();
        std::vector<Engine::Handle<Engine::Material>> shared;
        for (Color colour : colours) {
            auto* material = new Engine::Material("Grenade");
            material->SetColor(colour);
            // Both properties get the same colour: the body's blink works on "_EmissionColor" by
            // default, while the normal grenade's flash is read through color().
            material->SetColor(Engine::ShaderPropertyId("_EmissionColor"), colour);
            materials.emplace_back(material);
            shared.emplace_back(material);
        }
        renderer->SetSharedMaterials(shared);
        return renderer;
    }
    HolyGrenade& MakeHoly() {
        return MakeGrenade<HolyGrenade>([](HolyGrenade&) {});
    }

    std::vector<Engine::Handle<Engine::Material>> materials;
};

// Entities within 3.4 m float for 6 s of game time; farther ones do not; a pause does not count.
TEST_F(GrenadeKindsTest, TheHolyBlastMakesNearbyEntitiesWeightlessForSixSeconds) {
    // With a radius of 0.1 the near body spans 2.9 to 3.1 along x and the far one 3.9 to 4.1, so
    // neither straddles the 3.4 m limit.
    const Entity near = Body({3.0f, 0.0f, 0.0f});
    const Entity far = Body({4.0f, 0.0f, 0.0f});
    HolyGrenade& grenade = MakeHoly();
    Frames(1);
    // Called directly, without a pin or fuse, and checked before another frame runs: the
    // weightlessness has to be there when the call returns.
    grenade.Explode();
    EXPECT_TRUE(near.Has<ZeroGravityComponent>());
    EXPECT_FALSE(far.Has<ZeroGravityComponent>());
    // The two waits put the checks at 5.9 s and 6.1 s, just before and just after the end.
    Seconds(5.9f);
    EXPECT_TRUE(near.Has<ZeroGravityComponent>());
    Seconds(0.2f);
    EXPECT_FALSE(near.Has<ZeroGravityComponent>()) << "falls again after 6 s";
}

TEST_F(GrenadeKindsTest, AnotherKeyKeepsTheEntityWeightlessAndAPauseExtendsTheBlast) {
    const Entity held = Body({1.0f, 0.0f, 0.0f});
    const Entity paused = Body({-1.0f, 0.0f, 0.0f});
    // The variable's address is the key and its value plays no part. The blast asks under a key of
    // its own, so when it withdraws its request this one still holds the component.
    const int otherSource = 0;
    held.WantToAdd<ZeroGravityComponent>(&otherSource);
    HolyGrenade& grenade = MakeHoly();
    Frames(1);
    grenade.Explode();
    Seconds(2.0f);
    Verrin::Common::VerrinTime::SetPause(true);
    Seconds(2.0f);
    Verrin::Common::VerrinTime::SetPause(false);
    // The scene has now run for 6.1 s, of which 4.1 s were play, so a blast that counted the pause
    // would already be over. The next steps reach 5.9 s and 6.2 s of play.
    Seconds(2.1f);
    EXPECT_TRUE(paused.Has<ZeroGravityComponent>()) << "only 4 s of play have passed";
    Seconds(1.8f);
    EXPECT_TRUE(held.Has<ZeroGravityComponent>());
    EXPECT_TRUE(paused.Has<ZeroGravityComponent>());
    Seconds(0.3f);
    EXPECT_FALSE(paused.Has<ZeroGravityComponent>()) << "6 s of play and the pause's 2 s";
    EXPECT_TRUE(held.Has<ZeroGravityComponent>());
}

// Its fuse ticks blink the body (after the base's flash).
TEST_F(GrenadeKindsTest, TheHolyGrenadesTicksBlinkItsBody) {
    HolyGrenade& grenade = MakeGrenade<HolyGrenade>([this](HolyGrenade& g) {
        Engine::SceneObject* body = Engine::SceneObject::Create("Body", &g.transform());
        // The renderer is added before the blink component, whose Awake looks for it just once; in
        // the other order the blink could be left without a material.
        Renderer(*body, {Main});
        g._stickyGrenadeMaterialBlink = body->AddComponent<StickyGrenadeMaterialBlink>();
    });
    Frames(1);
    StickyGrenadeMaterialBlink* blink = grenade._stickyGrenadeMaterialBlink.Get();
    ASSERT_NE(blink, nullptr);
    grenade.ExplosiveTickerOnTick();
    // The four frames have to end after the 0.05 s fade to the blink colour and before the way
    // back starts at 0.1 s, as the check wants the exact colour.
    Frames(4);
    // Read from the material instance the blink animates, not from the one the fixture made and
    // passed to the renderer.
    EXPECT_EQ(blink->BlinkMaterial()->GetColor(Engine::ShaderPropertyId("_EmissionColor")), blink->_blinkColor);
    EXPECT_GT(made.light->intensity(), 1.0f) << "the base's flash too";
}

TEST_F(GrenadeKindsTest, TwoQuickBlinksBothEndOnTheMainColour) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Body");
    // Kept inactive while it is built, so that Awake finds the renderer and its material when the
    // object is switched on; the main colour can then be checked at once.
    object->SetActive(false);
    Renderer(*object, {Main});
    auto* blink = object->AddComponent<StickyGrenadeMaterialBlink>();
    // Components above 1 also show that the tween passes such values on without clamping them.
    blink->_blinkColor = Color(4.0f, 4.0f, 4.0f, 1.0f);
    object->SetActive(true);
    EXPECT_EQ(blink->MainColor(), Main);
    const Engine::ShaderPropertyId emission("_EmissionColor");
    // Steps of one blink tween: the second blink starts as the first reaches the blink colour.
    blink->Blink();
    Engine::FrameLoop::Step(0.05f);
    EXPECT_EQ(blink->BlinkMaterial()->GetColor(emission), blink->_blinkColor);
    // This blink starts at 0.05 s, with the material already at the blink colour. The first turns
    // back at about 0.1 s and this one at about 0.15 s, so both are done by about 0.2 s; the four
    // steps further down run to 0.3 s.
    blink->Blink();
    Engine::FrameLoop::Step(0.05f);
    EXPECT_EQ(blink->BlinkMaterial()->GetColor(emission), blink->_blinkColor) << "held at the blink colour";
    for (int i = 0; i < 4; ++i) Engine::FrameLoop::Step(0.05f);
    EXPECT_EQ(blink->BlinkMaterial()->GetColor(emission), Main);
    blink->SetToBlinkColor();
    // Enough frames for the 0.1 s fade to finish. Unlike a blink, this has no second half, so the
    // colour stays until SetToMainColor is called.
    Frames(6);
    EXPECT_EQ(blink->BlinkMaterial()->GetColor(emission), blink->_blinkColor) << "and left there";
    blink->SetToMainColor();
    Frames(6);
    EXPECT_EQ(blink->BlinkMaterial()->GetColor(emission), Main);
}

TEST_F(GrenadeKindsTest, TheNormalGrenadesLiquidSlowsAndItsColourFlashesOnTicks) {
    const Color start{0.1f, 0.2f, 0.05f, 0.1f};
    WildWeave::NormalGrenade& grenade = MakeGrenade<WildWeave::NormalGrenade>([&](WildWeave::NormalGrenade& g) {
        // The liquid is the second material. The first has a different colour, so reading the
        // wrong slot would fail the start colour check.
        g._grenadeRenderer = Renderer(*made.whole, {Main, start});
        g._resetShaderTime = made.whole->AddComponent<Verrin::Rendering::ResetShaderTime>();
        g._liquidFlowSpeedRange = {0.5f, 3.0f};
    });
    Frames(1);
    EXPECT_EQ(grenade._startColor, start) << "read in the first frame";
    // The second argument sets the flow speed: 1 gives the top of the range, 3.0, where a linear
    // step by the first, 0.75, would give 2.375.
    grenade.ExplosiveTickerOnTickRemaining(0.75f, 1.0f);
    EXPECT_FLOAT_EQ(grenade._resetShaderTime.Get()->TimeMultiplier(), 3.0f);
    // Taken linearly and without a clamp, -0.5 would give 0.5 - 0.5 x 2.5 = -0.75, a flow running
    // backwards.
    grenade.ExplosiveTickerOnTickRemaining(0.0f, -0.5f);
    EXPECT_FLOAT_EQ(grenade._resetShaderTime.Get()->TimeMultiplier(), 0.5f) << "clamped";

    grenade.ExplosiveTickerOnTick();
    Engine::FrameLoop::Step(0.05f);
    // Fetched once and kept, so that both checks look at the same material: at ten times the start
    // colour (red 1, green 2, blue 0.5) after 0.05 s, and back again after 0.1 s.
    Engine::Material* flashed = grenade._grenadeRenderer.Get()->materials()[1];
    EXPECT_EQ(flashed->color(), start * 10.0f);
    Engine::FrameLoop::Step(0.05f);
    EXPECT_EQ(flashed->color(), start);
}

TEST_F(GrenadeKindsTest, AnEffectGrenadeAddsItsComponentOnlyWhereItIsMissing) {
    WildWeave::RegisterGrenadeFieldTables();
    const Entity bare = Body({1.0f, 0.0f, 0.0f});
    const Entity marked = Body({-1.0f, 0.0f, 0.0f});
    const Entity far = Body({5.0f, 0.0f, 0.0f});
    int changes = 0;
    // Added before the listener is subscribed, so the test's own add is not counted. A count of 0
    // at the end then means that the blast raised no add event for this entity.
    marked.Add(WildWeave::ButterflyDisintegrateComponent{});
    Verrin::Entities::Events::EntityEventListenerDelegateExtensions::SubscribeTo<
        Verrin::Entities::Events::EntityComponentAddedEvent<WildWeave::ButterflyDisintegrateComponent>>(
        marked, Engine::Delegate<void(Verrin::Entities::Events::EntityComponentAddedEvent<
                                      WildWeave::ButterflyDisintegrateComponent>&)>::FromLambda(this, [&](auto&) { ++changes; }));
    WildWeave::EffectComponentGrenade& grenade = MakeGrenade<WildWeave::EffectComponentGrenade>([](auto& g) {
        // The component is chosen by its type id at run time, so the grenade class itself is not
        // tied to one effect.
        g._componentToAdd = Engine::TypeId::Of<WildWeave::ButterflyDisintegrateComponent>();
    });
    Frames(1);
    grenade.Explode();
    EXPECT_TRUE(bare.Has<WildWeave::ButterflyDisintegrateComponent>());
    EXPECT_FALSE(far.Has<WildWeave::ButterflyDisintegrateComponent>());
    EXPECT_EQ(changes, 0) << "the marked entity keeps its own";
}

// The shell swaps once, whether the kill comes twice or an explosion follows; without a despawner its
// parts stay.
TEST_F(GrenadeKindsTest, AShellBreaksOnceAndKeepsItsPartsWithoutADespawner) {
    Engine::SceneObject* object = EntityObject("Urn");
    Engine::SceneObject* whole = Engine::SceneObject::Create("Whole", &object->transform());
    Engine::SceneObject* part = Engine::SceneObject::Create("Shard", &object->transform());
    part->AddComponent<Engine::RigidBody>();
    part->SetActive(false);
    auto* shell = object->AddComponent<WildWeave::DeconstructOnDeath>();
    shell->_wholePart = whole;
    // The empty handle stands for a part that no longer exists and must not stop the others from
    // being switched on.
    shell->_parts = {part, Engine::Handle<Engine::SceneObject>()};
    object->SetActive(true);
    Entity entity;
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(*object, entity));
    // No frame is run after the kill: the swap has to be complete when the event call returns.
    entity.Event(WildWeave::EntityKilledEvent{}).From(Entity::Null).Invoke();
    EXPECT_TRUE(shell->HasRagdolled());
    EXPECT_FALSE(whole->activeSelf());
    EXPECT_TRUE(part->activeSelf());
    EXPECT_FALSE(DungeonObjectDespawner::IsObjectMarked(part));
    // Put back by hand, the parts are not swapped again.
    whole->SetActive(true);
    // Undoing the swap by hand makes a repeat visible. If the objects were left as they were, a
    // second swap would set the same states again and the last two checks could not tell.
    part->SetActive(false);
    entity.Event(WildWeave::EntityKilledEvent{}).From(Entity::Null).Invoke();
    shell->Ragdoll();
    EXPECT_TRUE(whole->activeSelf());
    EXPECT_FALSE(part->activeSelf());
}

// The pin's sliding sound by its movement, by mode; once pulled it stops.
TEST_F(GrenadeKindsTest, ThePinsSoundFollowsItsSlide) {
    const struct {
        const char* name;
        WildWeave::TypeOfAudioMovement mode;
        bool playsWhileStill;   // the pin held out, standing still
        bool playsBackAtRest;
    } cases[] = {
        {"velocity: pauses when it stands still", WildWeave::TypeOfAudioMovement::Velocity, false, false},
        {"distance: plays while out, stops back at rest", WildWeave::TypeOfAudioMovement::Distance, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeGrenade<WildWeave::Grenade>([](auto&) {}, {0.0f, 1.0f, 0.0f});
        // Switched off while the sound is set up, so that the component wakes with the source
        // present and its mode already chosen.
        made.pin->SetActive(false);
        auto* source = made.pin->AddComponent<Engine::AudioSource>();
        Engine::AudioClip* slide = Engine::AudioClip::Create("Slide", 44100, 1, 44100);
        source->SetClip(slide);
        // The clip lasts one second, and looping keeps it from ending by itself, so that a silent
        // source is the component's doing.
        source->SetLoop(true);
        made.pin->AddComponent<WildWeave::VelocityAudioGrenadePin>()->_audioMovement = c.mode;
        made.pin->SetActive(true);
        // Taken before the grab, as the fixed point from which the hand's steps are measured.
        const Vector3 rest = made.pin->transform().position();
        auto* hand = Engine::SceneObject::Create("Hand")->AddComponent<InteractionTests::TestGrabHandler>();
        hand->transform().SetPosition(rest);
        Frames(1);
        ASSERT_TRUE(hand->Grab(*made.pin->GetComponent<Verrin::Interaction::Interactables::Grabbable>()));
        for (int i = 1; i <= 3; ++i) {
            // The hand goes down by 0.01 a frame, to 0.03. For a pin that follows it fully,
            // Velocity mode reaches 150 x 0.01 = 1.5, clamped to 1, while Distance mode climbs
            // through 0.1 and 0.2 to 0.3.
            hand->transform().SetPosition(rest - Vector3(0.0f, 0.01f * static_cast<float>(i), 0.0f));
            Frames(1);
        }
        EXPECT_TRUE(source->isPlaying()) << "sliding";
        // The hand now rests with the pin still out, which is where the modes part: no movement
        // pauses the one, while an offset that is still negative keeps the other playing.
        Frames(3);
        EXPECT_EQ(source->isPlaying(), c.playsWhileStill);
        hand->Release();
        // The way back is movement too and may sound in Velocity mode, so the frames must cover
        // both the return and a moment of standing still.
        Frames(2);
        EXPECT_EQ(source->isPlaying(), c.playsBackAtRest);
        // Pulls the pin through its interaction. From then on Update takes its early branch, which
        // does not look at the mode.
        made.interact->TryStartInteract();
        Frames(1);
        EXPECT_FALSE(source->isPlaying()) << "pulled";
        // Each case builds its own grenade, pin and hand, so these are removed at once and cannot
        // touch the next case. The clip goes last, after the pin whose source uses it.
        Engine::Object::DestroyImmediate(made.object);
        Engine::Object::DestroyImmediate(made.pin);
        Engine::Object::DestroyImmediate(&hand->sceneObject());
        Engine::Object::DestroyImmediate(slide);
    }
}

} // namespace

} // namespace GrenadeKindsTests
