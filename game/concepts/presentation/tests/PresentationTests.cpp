// Outline highlights through the highlighting service, the sound emission point read by the sound
// emission, the original scale read by size clamping, and the skull's eye colour.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "game/concepts/AbstractConceptInitializer.h"
#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/components/BonewickEyeColorComponent.h"
#include "game/concepts/DefaultMultiplierImplementation.h"
#include "game/concepts/components/HighlightComponent.h"
#include "game/concepts/clamping/ConceptMultiplierClamping.h"
#include "game/concepts/presentation/BonewickEyeColor.h"
#include "game/concepts/presentation/EntitySoundEmissionPoint.h"
#include "game/concepts/presentation/HighlightComponentSystem.h"
#include "game/concepts/presentation/OriginalScaleOverride.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities-spawning/SpawnComponents.h"
#include "packages/entities/Entities.h"
#include "packages/entities/core/components/OriginalComponent.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/highlighting/Highlight.h"
#include "packages/highlighting/HighlightManager.h"

namespace PresentationTests {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using namespace WildWeave;

namespace {

// Shared helpers for these tests. The highlight checks read through Shown and Alpha, so a
// highlight that is missing and one that is switched off look the same to a test.
class PresentationTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Runs after the engine's own set-up and before the test body, so the coroutine starter is
        // ready when a test first adds a highlight.
        Verrin::Common::CoroutineStarter::Initialize();
    }
    // An object with its entity.
    static Entity Thing(SceneObject*& object, const char* name, SceneObject* parent = nullptr) {
        // Create wants a transform, so a null parent has to become a null transform here instead
        // of being dereferenced.
        object = SceneObject::Create(name, parent == nullptr ? nullptr : &parent->transform());
        return object->AddComponent<Verrin::Entities::EntityBehavior>()->Entity();
    }
    // The object's highlight while it is switched on, or null.
    static const ::Highlight* Shown(const SceneObject& object) {
        // The handle is tested before IsEnabled is called, since an object that was never
        // highlighted has no active highlight to ask.
        const Engine::Handle<::Highlight> highlight = ::HighlightManager::GetActiveHighlight(object);
        return highlight && highlight->IsEnabled() ? highlight.Get() : nullptr;
    }
    static float Alpha(const SceneObject& object) {
        const ::Highlight* highlight = Shown(object);
        // -1 lies outside the range of a fade, which keeps "no highlight" apart from a highlight
        // that is shown but still fully transparent at alpha 0.
        return highlight != nullptr ? highlight->Color().a : -1.0f;
    }
};

// ---- Highlights

// Fades in from zero, keeps the fade through a colour change, and on removal fades out over the fade-out
// time and only then stops; removed halfway through the fade-in it fades out from where it had got to.
TEST_F(PresentationTest, AHighlightFadesInKeepsItsFadeThroughAColourChangeAndFadesOutBeforeItStops) {
    // Called directly, so the system listens without a scene being booted first.
    HighlightComponentSystem::OnInitialize();
    // The first pass lets the fade-in finish before the removal, the second removes the component
    // about halfway. Each pass makes its own crate, so no fade carries over.
    for (bool removedWhileFadingIn : {false, true}) {
        SCOPED_TRACE(removedWhileFadingIn ? "removed while fading in" : "removed when shown");
        SceneObject* crate = nullptr;
        const Entity entity = Thing(crate, "Crate");
        entity.Add(HighlightComponent(Color(1, 0, 0, 1), 1.0f, 0.5f, VisionMask::VRUser));
        const ::Highlight* shown = Shown(*crate);
        ASSERT_NE(shown, nullptr);
        // Only the alpha takes part in the fade: the red is there at once, with alpha 0 until the
        // first frame runs.
        EXPECT_EQ(shown->Color(), Color(1, 0, 0, 0));
        EXPECT_EQ(shown->visionMask(), VisionMask::VRUser);
        ASSERT_TRUE(entity.Has<HighlightComponentSystem::InternalHighlight>());

        // 20 frames make 0.4 s further down, so a frame is 0.02 s and these 25 frames are 0.5 s of
        // the 1 s fade-in. The bounds below are loose, so the exact shape of the fade is left
        // open.
        Frames(25);
        const float halfway = Alpha(*crate);
        EXPECT_GT(halfway, 0.1f);
        EXPECT_LT(halfway, 1.0f);
        // No frame runs between reading halfway and the check below, so the alpha must be exactly
        // the same after the colour change.
        entity.Set(HighlightComponent(Color(0, 0, 1, 1), 1.0f, 0.5f, VisionMask::VRUser));
        ASSERT_NE(Shown(*crate), nullptr);
        EXPECT_EQ(Shown(*crate)->Color(), Color(0, 0, 1, halfway)) << "new colour, same fade";
        if (!removedWhileFadingIn) {
            // Altogether 55 frames, or 1.1 s, which is past the 1 s fade-in. Had the colour change
            // restarted the fade, only 0.6 s of it would have run and the alpha would still be
            // below 1.
            Frames(30);
            EXPECT_FLOAT_EQ(Alpha(*crate), 1.0f) << "the fade went on";
        }

        // Full alpha in the first pass, the halfway value in the second. The fade-out has to start
        // from this value in both, without a jump.
        const float before = Alpha(*crate);
        entity.Remove<HighlightComponent>();
        // The internal marker goes together with the component, while the outline itself lives on
        // until its fade-out ends.
        EXPECT_FALSE(entity.Has<HighlightComponentSystem::InternalHighlight>()) << "at once";
        float last = before;
        for (int i = 0; i < 20; ++i) { // 0.4 s of the 0.5 s fade-out
            Frames(1);
            const float alpha = Alpha(*crate);
            // Alpha gives -1 once the highlight has stopped, so this fails if it ends before its
            // fade-out time.
            ASSERT_GE(alpha, 0.0f) << "still highlighted";
            EXPECT_LE(alpha, last + 1e-6f) << "only ever fading out";
            last = alpha;
        }
        // The loop also accepts an alpha that stands still, so this asks for a real drop.
        EXPECT_LT(last, before);
        // Brings the time since the removal to 30 frames, or 0.6 s, which is past the 0.5 s
        // fade-out.
        Frames(10);
        EXPECT_EQ(Shown(*crate), nullptr) << "stopped after the fade-out";
    }
}

// The system starts listening by its load-time hook, once the first scene has loaded.
TEST_F(PresentationTest, HighlightsWorkFromTheFirstSceneOnThroughTheLoadTimeHook) {
    // Registering the hook does not subscribe anything yet: the highlight added before the boot
    // must stay unseen.
    HighlightComponentSystem::RegisterLoadTimeHooks();
    Engine::SceneManager::RegisterScene("Level", [](Engine::Scene&) {});
    SceneObject* early = nullptr;
    const Entity before = Thing(early, "Early");
    before.Add(HighlightComponent(Color::green(), 0.0f, 0.0f, VisionMask::All));
    EXPECT_EQ(Shown(*early), nullptr) << "not listening before the scene";
    Engine::Application::Boot("Level");
    // Made after the boot, so its component is added while the system listens. With no fade-in
    // time the alpha is 1 without a frame being run.
    SceneObject* chair = nullptr;
    Thing(chair, "Chair").Add(HighlightComponent(Color::green(), 0.0f, 0.0f, VisionMask::All));
    EXPECT_FLOAT_EQ(Alpha(*chair), 1.0f);
}

// Highlighted again during the fade-out, the new outline outlives the old one's stop; an entity without a
// scene object is not outlined.
TEST_F(PresentationTest, AHighlightAddedAgainDuringTheFadeOutStaysAndOneWithoutASceneObjectIsIgnored) {
    HighlightComponentSystem::OnInitialize();
    SceneObject* lamp = nullptr;
    const Entity entity = Thing(lamp, "Lamp");
    entity.Add(HighlightComponent(Color::green(), 0.0f, 1.0f, VisionMask::All));
    EXPECT_FLOAT_EQ(Alpha(*lamp), 1.0f) << "no fade-in time: shown at once";
    entity.Remove<HighlightComponent>();
    // 0.2 s into the 1 s fade-out, so the old outline is still on its way out when the new one is
    // added.
    Frames(10);
    entity.Add(HighlightComponent(Color::green(), 0.0f, 1.0f, VisionMask::All));
    // 60 frames are 1.2 s, so 1.4 s have passed since the removal and the old fade-out would have
    // ended at 1 s. If its end still switched off the object's highlight, Alpha would give -1
    // here.
    Frames(60);
    EXPECT_FLOAT_EQ(Alpha(*lamp), 1.0f) << "still shown after the old one's stop";

    // An entity made without an entity behaviour has no object to outline, so no internal marker
    // is added. The removal below must then cope with a highlight that was never started.
    const Entity loose = Entity::CreateEmpty();
    loose.Add(HighlightComponent(Color::green(), -1.0f, -1.0f, VisionMask::All));
    EXPECT_FALSE(loose.Has<HighlightComponentSystem::InternalHighlight>());
    loose.Remove<HighlightComponent>();
}

// ---- The sound emission point

// The entity's sounds come from the child object, wherever it is when they are emitted; disabled, they
// come from the entity again.
TEST_F(PresentationTest, SoundsOfTheEntityComeFromTheEmissionPointAndFollowItUntilItIsDisabled) {
    SceneObject* creature = nullptr;
    const Entity entity = Thing(creature, "Creature");
    SceneObject* mouth = SceneObject::Create("Mouth", &creature->transform());
    // The creature still stands at the origin, so this local position is also the mouth's world
    // position in the first check.
    mouth->transform().SetLocalPosition({0, 1.5f, 0.2f});
    auto* point = mouth->AddComponent<EntitySoundEmissionPoint>();
    Engine::AudioClip* clip = Engine::AudioClip::Create("growl", 4000, 1, 1000);
    Verrin::Audio::AudioClipAsset* growl = Verrin::Audio::AudioClipAsset::CreateInstance(clip);

    // Emits a new sound on each call and returns where it was placed and what it was parented to,
    // so the calls can be compared before and after a change.
    const auto emitted = [&] {
        const Entity sound = AudioClipComponentExtensions::EmitSound(entity, *growl).Entity();
        return std::make_pair(sound.Get<Verrin::Entities::Spawning::SpawnPositionComponent>(),
                              sound.Get<Verrin::Entities::Spawning::TransformParentComponent>().Parent.Get());
    };
    auto [position, parent] = emitted();
    EXPECT_EQ(position.Position, Vector3(0, 1.5f, 0.2f));
    // The sound is parented to the mouth, yet its spawn position is given in world space.
    EXPECT_FALSE(position.IsLocal);
    EXPECT_EQ(parent, &mouth->transform());

    // Only the parent moves. The mouth keeps its local offset, so its world position becomes (4,
    // 1.5, 0.2), and a position stored when the point was enabled would be out of date.
    creature->transform().SetPosition({4, 0, 0});
    std::tie(position, parent) = emitted();
    EXPECT_EQ(position.Position, Vector3(4, 1.5f, 0.2f)) << "it follows the child";

    // Disabling takes the emission point component off the entity, and emission then falls back to
    // the creature's own transform.
    point->SetEnabled(false);
    EXPECT_FALSE(entity.Has<DefaultSoundEmissionPointComponent>());
    std::tie(position, parent) = emitted();
    EXPECT_EQ(parent, &creature->transform());
    // The asset belongs to no scene object, so the test destroys it itself.
    Engine::Object::DestroyImmediate(growl);
}

// ---- The original scale

// Size clamping measures against the scale the override sets, not the one the entity framework recorded.
TEST_F(PresentationTest, TheOriginalScaleOverrideIsWhatSizeClampingMeasuresAgainst) {
    using Verrin::Entities::Components::ScaleComponent;
    using Verrin::Entities::Components::Overrides::OriginalComponent;
    // Both the concept initialization and an enabled multiplier implementation are needed, or the
    // multiplier writes below would have no effect.
    AbstractConceptInitializer::OnInitialize();
    SceneObject::Create("Multipliers")->AddComponent<DefaultMultiplierImplementation>();
    SceneObject* clampingObject = SceneObject::Create("Clamping");
    // Kept inactive while the component is added, so its list of behaviours is filled before the
    // component is enabled.
    clampingObject->SetActive(false);
    auto* clamping = clampingObject->AddComponent<ConceptMultiplierClamping>();
    clamping->_conceptClampingBehaviors = {std::make_shared<ConceptMultiplierClamping::SizeConceptClampingBehavior>()};
    clampingObject->SetActive(true);

    SceneObject* statue = SceneObject::Create("Statue");
    // The same order as above: the scale to set has to be known before the override is enabled by
    // activating the statue.
    statue->SetActive(false);
    const Entity entity = statue->AddComponent<Verrin::Entities::EntityBehavior>()->Entity();
    statue->AddComponent<OriginalScaleOverride>()->SetScaleToSet(2.0f);
    statue->SetActive(true);
    // The statue's transform is never scaled in this test, so the 2 can only come from the
    // override.
    EXPECT_FLOAT_EQ(entity.Get<OriginalComponent<ScaleComponent>>().Value.Scale, 2.0f);

    // The product of original scale and multiplier is held to at most 10, so 1000 is cut to 5, as
    // 2 * 5 = 10. Measured against an unscaled 1 it would have been 10.
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(entity, 1000.0f);
    EXPECT_NEAR(AbstractEntityConcept::GetMultiplierOfConcept<SizeConcept>(entity), 5.0f, 1e-5f) << "10 / 2";
    // The lower end works the same way: 2 * 0.05 = 0.1.
    AbstractEntityConcept::SetMultiplierOfConcept<SizeConcept>(entity, 0.0001f);
    EXPECT_NEAR(AbstractEntityConcept::GetMultiplierOfConcept<SizeConcept>(entity), 0.05f, 1e-6f) << "0.1 / 2";
}

// ---- The eye colour

TEST_F(PresentationTest, TheEyesAreTintedByTheColoursAlphaAndIntensityAndGetTheirDefaultBack) {
    const Color eyeDefault(0.2f, 0.4f, 0.6f, 1.0f);
    SceneObject* skull = nullptr;
    const Entity entity = Thing(skull, "Skull");
    SceneObject* eyes = SceneObject::Create("Eyes", &skull->transform());
    std::vector<Engine::Handle<Engine::Renderer>> renderers;
    // Owns the materials for the length of the test, since the renderers are handed plain
    // pointers. Each eye gets its own, so a tint that reached only one of them would show.
    std::vector<std::unique_ptr<Engine::Material>> materials;
    for (const char* name : {"Left", "Right"}) {
        auto* renderer = SceneObject::Create(name, &eyes->transform())->AddComponent<Engine::MeshRenderer>();
        materials.push_back(std::make_unique<Engine::Material>());
        materials.back()->SetColor(eyeDefault);
        renderer->SetSharedMaterial(materials.back().get());
        renderers.emplace_back(renderer);
    }
    // Inactive until the renderers are set, because the default colour is taken from their
    // materials and must be known once the tint is enabled.
    eyes->SetActive(false);
    auto* tint = eyes->AddComponent<BonewickEyeColor>();
    tint->SetEyeRenderers(renderers);
    eyes->SetActive(true);
    EXPECT_EQ(tint->DefaultColor(), eyeDefault);

    const auto shown = [&](int i) { return renderers[i].Get()->material()->color(); };
    const Color c(0.5f, 0.25f, 0.0f, 1.0f);
    // The result blends from the default towards colour times intensity, with alpha as the share,
    // limited to 1. For alpha 0.5 the red is 0.2 + (0.5 - 0.2) * 0.5 = 0.35. With alpha 3 the
    // share is 1, but the colour is passed on with its alpha of 3 unchanged.
    const struct {
        const char* name;
        Color color;
        float intensity;
        Color expected;
    } cases[] = {
        {"alpha 0 leaves the default", Color(0.5f, 0.25f, 0, 0), 1.0f, eyeDefault},
        {"alpha 1 with intensity 2 shows twice the colour", c, 2.0f, c * 2.0f},
        {"alpha 0.5 goes halfway", Color(0.5f, 0.25f, 0, 0.5f), 1.0f,
         eyeDefault + (Color(0.5f, 0.25f, 0, 0.5f) - eyeDefault) * 0.5f},
        {"alpha above 1 counts as 1", Color(0.5f, 0.25f, 0, 3.0f), 1.0f, Color(0.5f, 0.25f, 0, 3.0f)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // Set before the component, so the colour checked below has both the new intensity and the
        // new colour in it.
        tint->SetIntensityMultiplier(each.intensity);
        entity.Set(BonewickEyeColorComponent{each.color});
        EXPECT_EQ(shown(0), each.expected);
        EXPECT_EQ(shown(1), each.expected);
    }

    entity.Remove<BonewickEyeColorComponent>();
    EXPECT_EQ(shown(0), eyeDefault);
    // Tints the eyes again, so that disabling has something to undo.
    entity.Add(BonewickEyeColorComponent{c});
    tint->SetEnabled(false);
    EXPECT_EQ(shown(1), eyeDefault) << "disabled: the default back";
    // The component is still on the entity and does change here, but the disabled tint must leave
    // the renderers alone.
    entity.Set(BonewickEyeColorComponent{Color(0, 1, 0, 1)});
    EXPECT_EQ(shown(1), eyeDefault) << "and no longer listening";
}

} // namespace

} // namespace PresentationTests
