// The floating suggestion texts on the real entity events, spawner, pools, layout, tweens and text
// animation: containers follow the suggestion list, sit where their target is, show one word text per
// word, change words, and go with their effect.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/di/SceneContext.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnimation.h"
#include "game/voice/suggestions/SuggestionTextContainerComponent.h"
#include "game/voice/suggestions/VoiceSuggestion.h"
#include "game/voice/suggestions/VoiceSuggestionWords.h"
#include "game/voice/suggestions/text/VoiceSuggestionTextManager.h"
#include "game/voice/suggestions/text/VoiceSuggestionTextSpawner.h"
#include "game/voice/suggestions/text/VoiceSuggestionWordTextHandler.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities/components/ListComponent.h"
#include "packages/entities/components/ListComponentExtensions.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/entities-spawning/EntityPrefabSpawner.h"
#include "packages/entities-spawning/SpawnComponents.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/SceneContextRegistry.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace SuggestionTextTests {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::ListComponent;
using namespace Verrin::WildWeave::Voice;

constexpr float FontSize = 0.1f;
// The gradient the word template's handler gets as its global one; the style test expects this
// same value back on the words of user and world suggestions.
const Engine::TextColorGradient Gradient{"Suggestion Glow", {1, 1, 0, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}, {0, 1, 1, 1}};

// Seconds of frames at the fixed step.
void Seconds(float seconds) {
    // Frames advance by the engine's own fixed step, so a wait covers the same number of frames on
    // every run.
    const float step = Engine::Time::fixedDeltaTime();
    // The small margin absorbs rounding in the summed time. With a step of 0.02, say, 0.1 s is
    // five frames; if the sum came to 0.0999999 after five, a bare comparison would run a sixth.
    for (float t = 0; t < seconds - 1e-4f; t += step) Engine::FrameLoop::Step(step);
}

WordPtr Constant(const char* text) { return std::make_shared<ConstantStringWord>(text); }
// Builds a word with several variants, each variant being a constant word. Which one shows first
// is left to the word, so tests read the text back instead of assuming it.
WordPtr Either(std::vector<const char*> texts) {
    std::vector<WordPtr> words;
    for (const char* text : texts) words.push_back(Constant(text));
    return std::make_shared<VariationWord>(std::move(words));
}
// Takes a new id for every suggestion, so two built from the same words still come from separate
// id draws.
VoiceSuggestionPtr Suggestion(std::vector<WordPtr> words) {
    return std::make_shared<VoiceSuggestion>(std::move(words), VoiceSuggestion::GetNextID());
}

// Sets up a scene with a user, a head rig, templates and a live spawner. Tests then act from
// outside: they add or remove suggestions in an entity's list, or raise a refresh event, and read
// the resulting containers, words and effects back through the static helpers. Frames move on when
// a test steps them, so anything checked directly after a list change must have happened within
// that change.
class SuggestionTextTest : public SceneEntityTest::SceneEntityFixture {
protected:
    // The order matters: the scene context and the user's rig come before the spawner, and the
    // word, effect and sound come before Container, which hands them to the manager it builds.
    void SetUp() override {
        SceneEntityFixture::SetUp();
        // Pools are reached through static calls, so they are emptied here as well as in TearDown;
        // a container left by another test could otherwise be handed out in this one.
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Entities::Spawning::EntityPrefabSpawner::OnInitialize();
        Verrin::Common::CoroutineStarter::Initialize();
        sceneContext = std::make_shared<Engine::DI::SceneContext>(nullptr);
        Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(), sceneContext);
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        rig.Load(*user);

        word = Engine::ObjectTemplate::Create("Word");
        word->root().AddComponent<Engine::RichText>()->SetFontSize(FontSize);
        // The size starts at zero, so the preferred size that the tests find on a word must have
        // been set by the handler.
        word->root().GetComponent<Engine::RectTransform>()->SetSizeDelta(Vector2(0, 0));
        // No delay between letters, so the waits in the tests need not grow with the length of a
        // word.
        word->root().AddComponent<Engine::TextAnimation>()->SetWaitPerCharacter(0.0f);
        word->root().AddComponent<VoiceSuggestionWordTextHandler>()->SetGlobalGradient(Gradient);

        effect = Engine::ObjectTemplate::Create("Spawn Effect");
        effect->root().AddComponent<Verrin::Entities::EntityBehavior>();
        // The width of 0.1 is the base for the stretch by word count: the two-word suggestion of
        // the despawn test expects 2 * 0.1 = 0.2.
        effect->root().AddComponent<Engine::ParticleSystem>()->shape().scale = Vector3(0.1f, 1, 1);

        // 4410 samples at 44100 per second, which is a clip of a tenth of a second.
        sound = Verrin::Audio::AudioClipAsset::CreateInstance(Engine::AudioClip::Create("Change", 4410, 1, 44100));

        spawnerObject = Node("Voice Suggestions");
        // The object stays inactive while the spawner is added and given its user, offset and
        // template, so it first becomes active with all of them in place.
        spawnerObject->SetActive(false);
        spawner = spawnerObject->AddComponent<VoiceSuggestionTextSpawner>();
        spawner->SetUserInfo(user);
        spawner->SetUserOffset(UserOffset);
        spawner->SetTextContainer(Container(false));
        spawnerObject->SetActive(true);
    }
    // Empties the pools and the context registry while the scene still stands; the base fixture,
    // set up first, is taken down last.
    void TearDown() override {
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        SceneEntityFixture::TearDown();
    }

    // Builds the container template. With pooled set, its entity carries a PoolableComponent from
    // the start, which lets a despawned container be taken again; without it the object is
    // destroyed. Requires word, effect and sound to be set already.
    Engine::ObjectTemplate* Container(bool pooled) {
        Engine::ObjectTemplate* made = Engine::ObjectTemplate::Create("Suggestion Text");
        std::vector<Verrin::Entities::BoxedValue> components;
        if (pooled) components.push_back(Verrin::Entities::BoxedValue::Of(Verrin::Entities::Spawning::PoolableComponent{}));
        made->root().AddComponent<Verrin::Entities::EntityBehavior>(std::move(components));
        auto* layout = made->root().AddComponent<Engine::HorizontalLayoutGroup>();
        layout->SetSpacing(Spacing);
        // The layout places the words but leaves their width and height alone, so the sizes that
        // the handler sets are the ones that count in the row.
        layout->SetChildControlWidth(false);
        layout->SetChildControlHeight(false);
        auto* manager = made->root().AddComponent<VoiceSuggestionTextManager>();
        manager->SetSuggestionText(word);
        manager->SetSuggestionSpawnEffect(effect);
        manager->SetRefreshWordAudio(sound);
        return made;
    }

    // An entity with a centre of mass and no UserComponent, which is what the spawner treats as an
    // object: text beside it and the template's own look.
    static Entity Object(Vector3 centerOfMass) {
        const Entity entity = Entity::CreateEmpty();
        entity.Add(Verrin::Entities::Components::CenterOfMassComponent(centerOfMass));
        return entity;
    }
    // Returns the target's containers in list order, which the tests compare with the order of the
    // suggestions. A target without a list gives an empty result and gets no list from being
    // asked.
    static std::vector<Entity> Containers(Entity target) {
        std::vector<Entity> containers;
        ListComponent<SuggestionTextContainerEntity> list;
        if (target.TryGetList(list))
            for (int32_t i = 0; i < list.Count(); ++i) containers.push_back(std::as_const(list)[i].Entity);
        return containers;
    }
    static SceneObject* ObjectOf(Entity entity) { return Verrin::Entities::Components::GetGameObject(entity); }
    // Collects the direct children that carry a word handler, in child order. The filter is needed
    // because the spawn effect is a child of the container too. A container whose object is gone
    // gives an empty list, so a loop over the result then checks nothing.
    static std::vector<SceneObject*> Words(Entity container) {
        std::vector<SceneObject*> words;
        if (SceneObject* object = ObjectOf(container))
            for (std::size_t i = 0; i < object->childCount(); ++i)
                if (object->GetChild(i).GetComponent<VoiceSuggestionWordTextHandler>() != nullptr)
                    words.push_back(&object->GetChild(i));
        return words;
    }
    static std::vector<std::string> Texts(Entity container) {
        std::vector<std::string> texts;
        for (SceneObject* w : Words(container)) texts.push_back(w->GetComponent<Engine::RichText>()->text());
        return texts;
    }
    // Searches every root object and what lies below it, so it finds effects that hang under a
    // container as well as those that stand alone in the scene.
    static std::vector<Engine::ParticleSystem*> Effects() {
        std::vector<Engine::ParticleSystem*> effects;
        std::vector<SceneObject*> roots;
        Engine::SceneManager::GetActiveScene()->GetRootSceneObjects(roots);
        for (SceneObject* root : roots) {
            std::vector<Engine::ParticleSystem*> found;
            root->GetComponentsInChildren(found);
            effects.insert(effects.end(), found.begin(), found.end());
        }
        return effects;
    }

    // Used for the template's layout and again in the expected width of the shrunken row, so both
    // change together.
    static constexpr float Spacing = 0.02f;
    // A point in the head's own space, 0.2 down and 1 along z, which TransformPoint turns into a
    // world position.
    static constexpr Vector3 UserOffset{0.0f, -0.2f, 1.0f};

    std::shared_ptr<Engine::DI::SceneContext> sceneContext;
    // Created with the fixture object, before SetUp runs, because the rig and the spawner both
    // need it there. The test framework makes a new fixture for each test, so no user is shared.
    std::shared_ptr<Verrin::Scene::User::UserInfo> user = std::make_shared<Verrin::Scene::User::UserInfo>();
    Verrin::Scene::User::Testing::UserRig rig;
    Engine::ObjectTemplate* word = nullptr;
    Engine::ObjectTemplate* effect = nullptr;
    Verrin::Audio::AudioClipAsset* sound = nullptr;
    SceneObject* spawnerObject = nullptr;
    VoiceSuggestionTextSpawner* spawner = nullptr;
};

// Walks one list through adding, removing the oldest, adding again and removing the whole list,
// and checks after each step that container i belongs to suggestion i.
TEST_F(SuggestionTextTest, ContainersFollowTheSuggestionListIndexForIndex) {
    const Entity thing = Object({0, 1, 2});
    ListComponent<VoiceSuggestionPtr> list = thing.GetOrCreateList<VoiceSuggestionPtr>();
    const VoiceSuggestionPtr first = Suggestion({Constant("Make"), Constant("it"), Constant("float")});
    const VoiceSuggestionPtr second = Suggestion({Constant("Pin"), Constant("it")});
    list.Add(first);
    list.Add(second);
    // No frame has run since the two additions, so the containers must be made while Add is
    // running.
    const std::vector<Entity> both = Containers(thing);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].Get<SuggestionTextContainerComponent>().VoiceSuggestion, first);
    EXPECT_EQ(both[1].Get<SuggestionTextContainerComponent>().TargetEntity, thing);
    EXPECT_EQ(Texts(both[0]), (std::vector<std::string>{"Make", "it", "float"}));
    EXPECT_EQ(Texts(both[1]), (std::vector<std::string>{"Pin", "it"}));

    // The oldest goes first: its container loses its mark at once and its object half a second later.
    list.RemoveAt(0);
    EXPECT_FALSE(both[0].Has<SuggestionTextContainerComponent>());
    EXPECT_EQ(Containers(thing), (std::vector<Entity>{both[1]}));
    // The two waits bracket the half second: at 0.4 s the object must still be there, at 0.6 s it
    // must be gone.
    Seconds(0.4f);
    EXPECT_NE(ObjectOf(both[0]), nullptr);
    Seconds(0.2f);
    EXPECT_EQ(ObjectOf(both[0]), nullptr);

    const VoiceSuggestionPtr third = Suggestion({Constant("Drop"), Constant("it")});
    list.Add(third);
    const std::vector<Entity> now = Containers(thing);
    ASSERT_EQ(now.size(), 2u);
    // The surviving container has moved from index 1 to index 0 and must be the same entity, not a
    // rebuilt one; the new suggestion's container comes after it.
    EXPECT_EQ(now[0], both[1]);
    EXPECT_EQ(now[1].Get<SuggestionTextContainerComponent>().VoiceSuggestion, third);

    // Removing the whole list takes every text away.
    thing.RemoveList<VoiceSuggestionPtr>();
    EXPECT_TRUE(Containers(thing).empty());
    // Checked on the entities kept from before, since the target's list no longer leads to them.
    EXPECT_FALSE(now[0].Has<SuggestionTextContainerComponent>() || now[1].Has<SuggestionTextContainerComponent>());
}

// Covers the choice of place for each kind of target. Just the entity that has a centre of mass
// and is not a user gets its text beside it; the others share the point in front of the head.
TEST_F(SuggestionTextTest, ObjectTextsSitByTheirCentreOfMassTheOthersAtTheHeadsOffsetPoint) {
    rig.head->transform().SetPosition({1, 1.6f, 0});
    // Computed after the head has moved. For an unrotated, unscaled head at (1, 1.6, 0) the point
    // is (1, 1.4, 1).
    const Vector3 offsetPoint = rig.head->transform().TransformPoint(UserOffset);
    struct Case {
        const char* name;
        Entity target;
        Vector3 expected;
        bool nearObject;
    };
    // Has a centre of mass and a UserComponent at once, so the case shows that being a user wins
    // over having a centre.
    const Entity person = Object({5, 1, 5});
    person.Add(Verrin::Entities::Components::UserComponent{});
    const Case cases[] = {
        {"object", Object({3, 1, 4}), {3, 1, 4}, true},
        {"user, even with a centre of mass", person, offsetPoint, false},
        {"world", Entity::World, offsetPoint, false},
        {"no centre of mass", Entity::CreateEmpty(), offsetPoint, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.target.GetOrCreateList<VoiceSuggestionPtr>().Add(Suggestion({Constant("Hello")}));
        const std::vector<Entity> containers = Containers(c.target);
        // Exactly one container is expected for every target, the world included, so no case may
        // start with suggestions already listed.
        ASSERT_EQ(containers.size(), 1u);
        const Vector3 at = ObjectOf(containers[0])->transform().position();
        if (c.nearObject) {
            // The direction from the centre is left open and the distance alone is checked: the
            // text must lie on a sphere of radius ObjectSpread, not merely inside it.
            EXPECT_NEAR(Vector3::Distance(at, c.expected), VoiceSuggestionTextSpawner::ObjectSpread, 1e-4f);
        } else {
            EXPECT_LT(Vector3::Distance(at, c.expected), 1e-4f);
        }
    }
}

// Adds the same three words to an object, a user and the world, and compares the look of every
// word with what that kind of target calls for.
TEST_F(SuggestionTextTest, UserAndGeneralWordsAreBoldWithTheGlobalGradientObjectWordsKeepTheTemplatesLook) {
    const Entity person = Entity::CreateEmpty();
    person.Add(Verrin::Entities::Components::UserComponent{});
    struct Case {
        const char* name;
        Entity target;
        bool styled;
    };
    const Case cases[] = {{"object", Object({0, 1, 3}), false}, {"user", person, true}, {"world", Entity::World, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.target.GetOrCreateList<VoiceSuggestionPtr>().Add(Suggestion({Constant("Make"), Constant("me"), Constant("big")}));
        const std::vector<SceneObject*> words = Words(Containers(c.target).back());
        ASSERT_EQ(words.size(), 3u);
        for (SceneObject* w : words) {
            const Engine::RichText& text = *w->GetComponent<Engine::RichText>();
            EXPECT_EQ(Engine::HasStyle(text.fontStyle(), Engine::FontStyles::Bold), c.styled);
            EXPECT_EQ(text.colorGradientPreset().has_value(), c.styled);
            if (c.styled) EXPECT_EQ(*text.colorGradientPreset(), Gradient);
            // No frame has run yet, so a word must take its preferred size as it is spawned.
            // Measuring through the word's own text includes bold, which can change the width.
            EXPECT_EQ(w->GetComponent<Engine::RectTransform>()->sizeDelta(), text.GetPreferredValues(text.text()));
        }
    }
}

// Follows a three-word row whose middle word fails its chance. The row starts with room for that
// word and ends with it shrunk to HiddenSize while it remains a child of the container.
TEST_F(SuggestionTextTest, TheContainerReportsItsLaidOutSizeAndAFailedOptionalWordShrinksOutOfIt) {
    // A chance of 0 makes the word fail its draw, so the outcome does not depend on luck.
    auto optional = std::make_shared<ChanceVoiceSuggestionWord>(Constant("really"), 0.0f);
    const Entity thing = Object({0, 1, 3});
    thing.GetOrCreateList<VoiceSuggestionPtr>().Add(Suggestion({Constant("Make"), optional, Constant("big")}));
    const Entity container = Containers(thing)[0];
    // Two frames go by before the size is read, which gives the layout and the component that
    // reports it time to run.
    Engine::FrameLoop::Step(Engine::Time::fixedDeltaTime());
    Engine::FrameLoop::Step(Engine::Time::fixedDeltaTime());
    // A word of the container itself serves as the measure, so font size and style match the words
    // being checked.
    const Engine::RichText& probe = *Words(container)[0]->GetComponent<Engine::RichText>();
    const Vector2 make = probe.GetPreferredValues("Make");
    const Vector2 big = probe.GetPreferredValues("big");
    const Vector2 size = container.Get<SuggestionTextContainerComponent>().Size;
    EXPECT_GT(size.x, make.x + big.x) << "the left-out word is still on its way out";
    EXPECT_FLOAT_EQ(size.y, std::max(make.y, big.y));

    Seconds(0.9f);
    EXPECT_EQ(Words(container)[1]->GetComponent<Engine::RectTransform>()->sizeDelta(),
              VoiceSuggestionWordTextHandler::HiddenSize);
    // The hidden word keeps its place in the row, so both gaps remain: with a spacing of 0.02 they
    // add 0.04 to the widths of the two visible words and the hidden one.
    EXPECT_NEAR(container.Get<SuggestionTextContainerComponent>().Size.x,
                make.x + big.x + VoiceSuggestionWordTextHandler::HiddenSize.x + 2 * Spacing, 1e-4f);
    EXPECT_FALSE(Words(container)[1]->GetComponent<Engine::TextAnimation>()->anyLetterVisible());
}

// Follows one change from the event to the finished new text: the index moves and the old text
// starts to leave at once, while the new text, its size and its effects are checked a second
// later.
TEST_F(SuggestionTextTest, AWordChangeShowsTheNextVariantWithItsSound) {
    const Entity thing = Object({0, 1, 3});
    thing.GetOrCreateList<VoiceSuggestionPtr>().Add(Suggestion({Constant("Make"), Constant("it"), Either({"bigger", "larger"})}));
    const Entity container = Containers(thing)[0];
    SceneObject* changing = Words(container)[2];
    auto* handler = changing->GetComponent<VoiceSuggestionWordTextHandler>();
    const std::string before = changing->GetComponent<Engine::RichText>()->text();
    // Either variant may be drawn first; the expected next text is derived from the one found, so
    // the test holds for both draws.
    ASSERT_TRUE(before == "bigger" || before == "larger") << before;
    const std::string after = before == "bigger" ? "larger" : "bigger";
    const int32_t index = handler->RandomIndex();
    Seconds(0.1f);

    // Raised on the container's entity, the way the suggestion trigger raises it on the text it
    // has picked.
    container.Event(MakeWordRefreshEvent{}).Invoke();
    // Still in the same frame as the event: the next variant has been chosen, but the old text is
    // only on its way out.
    EXPECT_EQ(handler->RandomIndex(), index + 1);
    EXPECT_TRUE(changing->GetComponent<Engine::TextAnimation>()->isDisappearing());
    Seconds(1.0f);
    const Engine::RichText& text = *changing->GetComponent<Engine::RichText>();
    EXPECT_EQ(text.text(), after);
    EXPECT_FLOAT_EQ(text.alpha(), 1.0f);
    EXPECT_EQ(changing->GetComponent<Engine::RectTransform>()->sizeDelta(), text.GetPreferredValues(after));
    std::vector<std::string> tags;
    for (const Engine::TextEffect& e : changing->GetComponent<Engine::TextAnimation>()->effects()) tags.push_back(e.tag);
    // Exactly these two, in this order: an effect left over from the disappearing text, or one
    // added twice, would fail here.
    EXPECT_EQ(tags, (std::vector<std::string>{"vertexp", "fade"}));
    EXPECT_EQ(Texts(container)[0], "Make") << "constant words never change";
}

// Two ways for a refresh to change nothing: the next variant reads the same as the present one, or
// no word has variants. The texts must stay equal and visible in both.
TEST_F(SuggestionTextTest, AChangeToTheSameTextOrWithNothingToChangeLeavesTheWordsAlone) {
    struct Case {
        const char* name;
        std::vector<WordPtr> words;
    };
    const Case cases[] = {
        {"same text drawn", {Constant("Make"), Either({"big", "big"})}},
        {"no word has variants", {Constant("Make"), Constant("it"), Constant("big")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Entity thing = Object({0, 1, 3});
        thing.GetOrCreateList<VoiceSuggestionPtr>().Add(Suggestion(c.words));
        const Entity container = Containers(thing)[0];
        const std::vector<std::string> before = Texts(container);
        container.Event(MakeWordRefreshEvent{}).Invoke();
        // As long as the wait in the test of a real change, so a change wrongly begun would have
        // run its course by now.
        Seconds(1.0f);
        EXPECT_EQ(Texts(container), before);
        // Equal text alone would not reveal a word that was faded out and not brought back.
        for (SceneObject* w : Words(container)) EXPECT_TRUE(w->GetComponent<Engine::TextAnimation>()->anyLetterVisible());
    }
}

// Destroys the word's object between spawn and refresh; the event and the frames after it must
// pass over the missing word and leave the container marked.
TEST_F(SuggestionTextTest, AWordTextGoneBeforeItsChangeIsSkipped) {
    const Entity thing = Object({0, 1, 3});
    thing.GetOrCreateList<VoiceSuggestionPtr>().Add(Suggestion({Either({"bigger", "larger"})}));
    const Entity container = Containers(thing)[0];
    // Destroyed immediately, so the word is already gone when the event is raised on the next
    // line.
    Engine::Object::DestroyImmediate(Words(container)[0]);
    container.Event(MakeWordRefreshEvent{}).Invoke();
    // Runs some frames, so that later steps of the change meet the missing word as well.
    Seconds(0.2f);
    EXPECT_TRUE(container.Has<SuggestionTextContainerComponent>());
}

// Removes a suggestion while a word change is under way, then checks in turn the words leaving,
// the two effects, the end of the container and the end of the effects.
TEST_F(SuggestionTextTest, ADespawnedContainerStopsItsChangesAndLeavesItsEffectBehind) {
    const Entity thing = Object({0, 1, 3});
    thing.GetOrCreateList<VoiceSuggestionPtr>().Add(Suggestion({Constant("Make"), Either({"bigger", "larger"})}));
    const Entity container = Containers(thing)[0];
    SceneObject* containerObject = ObjectOf(container);
    ASSERT_EQ(Effects().size(), 1u);
    EXPECT_EQ(&Effects()[0]->transform().parent()->sceneObject(), containerObject) << "the spawn effect is the container's child";
    EXPECT_FLOAT_EQ(Effects()[0]->shape().scale.x, 0.2f) << "stretched by the two words";

    Seconds(0.1f);
    // The change is started and the suggestion removed with no frame between them, so the despawn
    // falls in the middle of the change.
    container.Event(MakeWordRefreshEvent{}).Invoke();
    thing.GetOrCreateList<VoiceSuggestionPtr>().RemoveAt(0);
    // Includes the constant word, which the refresh would have left alone, so its leaving comes
    // from the despawn.
    for (SceneObject* w : Words(container)) EXPECT_TRUE(w->GetComponent<Engine::TextAnimation>()->isDisappearing());
    const std::vector<Engine::ParticleSystem*> effects = Effects();
    ASSERT_EQ(effects.size(), 2u);
    int loose = 0;
    // Adds 1 for each effect without a parent. The spawn effect still hangs under the container,
    // so just the leaving one counts.
    for (Engine::ParticleSystem* e : effects) loose += e->transform().parent() == nullptr;
    EXPECT_EQ(loose, 1) << "the leaving effect is not the container's child";

    // Below the half second after which the object goes, so there are still words to look at.
    Seconds(0.4f);
    for (SceneObject* w : Words(container)) EXPECT_FALSE(w->GetComponent<Engine::TextAnimation>()->anyLetterVisible())
        << "the change stopped with the despawn and shows nothing new";
    Seconds(0.6f);
    EXPECT_EQ(ObjectOf(container), nullptr);
    // By now 0.4 + 0.6 + 4.5 = 5.5 s have passed since the despawn, and more since the spawn, so
    // both effects are past their 5 s.
    Seconds(4.5f);
    EXPECT_TRUE(Effects().empty()) << "both effects go after 5 s";
}

// Uses a pooled container first for a user and then for an object, to show that neither the old
// words nor their bold gradient look come back with it.
TEST_F(SuggestionTextTest, AContainerTakenAgainFromItsPoolShowsOnlyItsNewWords) {
    // Replaces the template from SetUp, whose containers are destroyed instead of being kept for
    // another use.
    spawner->SetTextContainer(Container(true));
    // A user comes first on purpose: its words are styled, so a style left over would show on the
    // object's words afterwards.
    const Entity person = Entity::CreateEmpty();
    person.Add(Verrin::Entities::Components::UserComponent{});
    ListComponent<VoiceSuggestionPtr> mine = person.GetOrCreateList<VoiceSuggestionPtr>();
    mine.Add(Suggestion({Constant("Make"), Constant("me"), Constant("tiny")}));
    // Kept to compare identity after the container has gone back to the pool and been taken out
    // again.
    SceneObject* first = ObjectOf(Containers(person)[0]);
    mine.RemoveAt(0);
    // Longer than the half second a leaving container stays, so it is back in the pool before the
    // next one is asked for.
    Seconds(0.6f);

    const Entity thing = Object({0, 1, 3});
    thing.GetOrCreateList<VoiceSuggestionPtr>().Add(Suggestion({Constant("Pin"), Constant("it")}));
    const Entity again = Containers(thing)[0];
    EXPECT_EQ(ObjectOf(again), first) << "the pool hands the same container out";
    // The first use had three words and this one has two, so a word left from before would show up
    // as an extra entry.
    EXPECT_EQ(Texts(again), (std::vector<std::string>{"Pin", "it"}));
    for (SceneObject* w : Words(again)) {
        const Engine::RichText& text = *w->GetComponent<Engine::RichText>();
        EXPECT_FALSE(Engine::HasStyle(text.fontStyle(), Engine::FontStyles::Bold));
        EXPECT_FALSE(text.colorGradientPreset().has_value());
    }
}

} // namespace SuggestionTextTests
