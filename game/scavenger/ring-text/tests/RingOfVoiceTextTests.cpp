// The voice text ring on the real entity events, spawner, pools, tweens, labels and text animation:
// rows grow in, fade and go; words are split, hidden, capped and marked successful; the container sits
// where the platform wants it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/SceneManager.h"
#include "engine/input/XRManager.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnimation.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/concepts/components/CappedWordComponent.h"
#include "game/scavenger/ring-text/RingOfVoiceText.h"
#include "game/scavenger/ring-text/RingOfVoiceTextEvent.h"
#include "game/scavenger/ring-text/RingOfVoiceTextHandler.h"
#include "game/scavenger/ring-text/RingOfVoiceTextManager.h"
#include "game/scavenger/ring-text/testing/RingTextTemplates.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "game/voice/dispatch/UserUtteredIntentEvent.h"
#include "game/voice/intents/MakeThisIntents.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/entities-spawning/EntityPrefabSpawner.h"
#include "packages/intents/NumberComponent.h"
#include "packages/scene/PoolManager.h"
#include "packages/scene/SceneContextRegistry.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/UserRigManager.h"
#include "packages/scene/user/testing/UserRig.h"
#include "packages/voice/SummoningClampedEvent.h"

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Scavenger_Update::RingOfVoiceText;
using Scavenger_Update::RingOfVoiceTextHandler;
using Scavenger_Update::RingOfVoiceTextManager;
using Scavenger_Update::Testing::RingTextTemplates;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
namespace Catalogue = Verrin::WildWeave::Voice::Intents;

// The label colour the word template gives, then the colour of a hidden word and the final colour
// of a successful one.
constexpr Color White{1, 1, 1, 1};
constexpr Color Red{1, 0, 0, 1};
constexpr Color Green{0, 1, 0, 1};

// Seconds of frames; physics-step tweens move once per frame here.
void Seconds(float seconds) {
    const float step = Engine::Time::fixedDeltaTime();
    // The small slack keeps rounding in the sum from adding a frame. A time that is no multiple of
    // the step is rounded up: with a step of 0.02, 1.05 s runs 53 frames, which is 1.06 s.
    for (float t = 0; t < seconds - 1e-4f; t += step) Engine::FrameLoop::Step(step);
}

bool Near(Color a, Color b) {
    // Alpha is compared as well, so a match with White also shows that the word is not faded.
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
           std::abs(a.a - b.a) < 1e-3f;
}

// Gives each test new templates, an empty pool and a rig that is not loaded yet. The container is
// left to the test, because headset mode and platform settings have to be in place before the
// manager's first frame.
class RingTextTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        // The headset loader is global state; one left by another test would turn the flat-screen
        // tests into headset tests.
        Engine::XRManager::Reset();
        // The templates are made anew below, so words pooled from an earlier test's template must
        // not linger.
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Entities::Spawning::EntityPrefabSpawner::OnInitialize();
        Verrin::Common::CoroutineStarter::Initialize();
        templates = RingTextTemplates::Make();
        sceneContext = std::make_shared<Engine::DI::SceneContext>(nullptr);
        Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(), sceneContext);
        // Only makes the rig. The user info counts as loaded after rig.Load, which tests call when
        // the container is meant to move.
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
    }
    void TearDown() override {
        // The pause is global too. A test that stops halfway through its paused stretch would
        // otherwise leave the clock standing for the next one.
        Verrin::Common::VerrinTime::SetPause(false);
        Verrin::Scene::PoolManager::ClearCache();
        Verrin::Scene::SceneContextRegistry::Clear();
        Engine::XRManager::Reset();
        SceneEntityFixture::TearDown();
    }

    RingOfVoiceTextManager* MakeContainer(std::vector<RingOfVoiceTextManager::PlatformSpecificSettings> settings = {}) {
        container = Node("Ring Text Container");
        // Kept inactive until everything is configured, since the manager reads its platform
        // settings and limit just once.
        container->SetActive(false);
        container->AddComponent<Verrin::Entities::EntityBehavior>();
        container->AddComponent<Engine::VerticalLayoutGroup>();
        manager = container->AddComponent<RingOfVoiceTextManager>();
        templates.Configure(*manager);
        manager->SetPlatformSettings(std::move(settings));
        manager->SetUserInfo(user);
        container->SetActive(true);
        // Runs the manager's first frame, so the limit and the layout are settled before a test
        // looks at them.
        Steps(1);
        return manager;
    }

    static SceneObject* ObjectOf(Entity entity) { return Verrin::Entities::Components::GetGameObject(entity); }
    // Takes every child of the row as a word. A row whose object is gone gives an empty list, so
    // indexing the result needs a row that still exists.
    static std::vector<SceneObject*> Words(Entity row) {
        std::vector<SceneObject*> words;
        SceneObject* object = ObjectOf(row);
        if (object == nullptr) return words;
        for (std::size_t i = 0; i < object->transform().childCount(); ++i)
            words.push_back(&object->transform().GetChild(i).sceneObject());
        return words;
    }
    static Entity EntityOfWord(SceneObject* word) {
        Entity entity;
        Verrin::Entities::TryGetEntity(*word, entity);
        return entity;
    }
    static Engine::RichText& Label(SceneObject* word) { return *word->GetComponent<Engine::RichText>(); }
    static Engine::TextAnimation& Animation(SceneObject* word) { return *word->GetComponent<Engine::TextAnimation>(); }
    static std::vector<std::string> Texts(Entity row) {
        std::vector<std::string> texts;
        for (SceneObject* word : Words(row)) texts.push_back(Label(word).text());
        return texts;
    }

    // The text in the event is the same for all intents; the manager looks only at the intent, and
    // the sentence it shows is passed to CreateSentence separately.
    static void Uttered(std::shared_ptr<Verrin::Intents::Intent> intent) {
        EntityEvents::Invoke(Verrin::WildWeave::Voice::UserUtteredIntentEvent("make ten frogs appear", std::move(intent)));
    }
    // The range counts characters from 0 with an exclusive end: 5 to 8 covers "ten" in "make ten
    // frogs appear". The value does not reach the display, which shows the spoken text or the
    // clamped amount.
    static std::shared_ptr<Verrin::Intents::Intent> Summoning(int32_t start, int32_t end, double value = 10) {
        auto intent = std::make_shared<Catalogue::MakeThisAppearIntent>();
        intent->Set(Verrin::Intents::NumberComponent{value, {start, end}});
        return intent;
    }
    static void Clamped(int32_t amount) { EntityEvents::Invoke(Verrin::Voice::SummoningClampedEvent{amount}); }

    void LoadUserWithCamera(Vector3 position) {
        rig.Load(*user);
        rig.head->transform().SetPosition(position);
        // The manager asks for the main camera, which is found by this tag.
        rig.head->SetTag("MainCamera");
        camera = rig.head->AddComponent<Engine::Camera>();
    }

    std::shared_ptr<Engine::DI::SceneContext> sceneContext;
    RingTextTemplates templates;
    // Shared by the rig, which loads it, and the manager, which reads it; loading the rig is what
    // lets the container move.
    std::shared_ptr<Verrin::Scene::User::UserInfo> user = std::make_shared<Verrin::Scene::User::UserInfo>();
    Verrin::Scene::User::Testing::UserRig rig;
    SceneObject* container = nullptr;
    RingOfVoiceTextManager* manager = nullptr;
    Engine::Camera* camera = nullptr;
};

TEST_F(RingTextTest, AFourthSentenceEvictsTheOldestRowThenOlderRowsFadeAndTheNewOneGrowsIn) {
    MakeContainer();
    for (const char* sentence : {"one", "two", "three"}) {
        manager->CreateSentence(sentence);
        // The first row is about 3 s old when the fourth sentence comes, far below its 15 s
        // lifetime, so only the limit can remove it.
        Seconds(1.0f);
    }
    // A copy, because Rows() refers to the live list that the next sentence changes.
    const std::vector<Entity> before = manager->Rows();
    ASSERT_EQ(before.size(), 3u);

    manager->CreateSentence("four");
    const Entity newest = manager->Rows().back();
    EXPECT_EQ(manager->Rows(), (std::vector<Entity>{before[1], before[2], newest}));
    // The evicted row is off the list, but its words exist for another second and can still be
    // inspected.
    EXPECT_TRUE(Animation(Words(before[0])[0]).isDisappearing()) << "the evicted row's words disappear";
    SceneObject* newRow = ObjectOf(newest);
    // No frame has run since the row was made, so both tweens are still at their starting values.
    EXPECT_EQ(newRow->transform().localScale(), Vector3::zero());
    EXPECT_FLOAT_EQ(newRow->GetComponent<Engine::LayoutElement>()->preferredHeight(), 0.0f);

    // Long enough for the 1 s growth and the 0.8 s fade to finish.
    Seconds(1.05f);
    EXPECT_NEAR(newRow->transform().localScale().x, 0.1f, 1e-4f);
    EXPECT_NEAR(newRow->GetComponent<Engine::LayoutElement>()->preferredHeight(), RingTextTemplates::RowHeight, 1e-3f);
    EXPECT_FLOAT_EQ(Label(Words(newest)[0]).alpha(), 1.0f);
    for (const Entity row : {before[1], before[2]}) EXPECT_NEAR(Label(Words(row)[0]).alpha(), 0.35f, 1e-4f);
    // Brings the time since the eviction to just over the 2 s after which the row object is
    // destroyed.
    Seconds(1.0f);
    EXPECT_EQ(ObjectOf(before[0]), nullptr) << "gone 2 s after its eviction";
}

TEST_F(RingTextTest, ASentenceIsSplitAtEverySingleSpace) {
    MakeContainer();
    struct Case {
        const char* sentence;
        std::vector<std::string> words;
    };
    // Two spaces in a row or a leading one give an empty word, because each space ends a piece
    // whatever lies before it.
    for (const Case& c : std::vector<Case>{{"make  it", {"make", "", "it"}},
                                           {"hello", {"hello"}},
                                           {" lead", {"", "lead"}},
                                           {"make it bigger", {"make", "it", "bigger"}}}) {
        SCOPED_TRACE(c.sentence);
        manager->CreateSentence(c.sentence);
        // The fourth case evicts the first case's row at the limit of 3, so only the newest row is
        // read.
        EXPECT_EQ(Texts(manager->Rows().back()), c.words);
    }
}

TEST_F(RingTextTest, AFilteredWordIsShownAsRedShakingSymbolsOfItsLength) {
    MakeContainer();
    // The filter holds "stupid" in lower case, so this also covers matching without regard to
    // case.
    manager->CreateSentence("you Stupid skull");
    const std::vector<SceneObject*> words = Words(manager->Rows().back());
    ASSERT_EQ(words.size(), 3u);
    SceneObject* hidden = words[1];
    EXPECT_TRUE(Near(Label(hidden).color(), Red));
    EXPECT_TRUE(Near(Label(words[0]).color(), White));
    const std::string shown = Label(hidden).text();
    // The label's text no longer holds the shake tag, which the animation has turned into an
    // effect. What is left is one symbol for each of the six letters.
    ASSERT_EQ(shown.size(), 6u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_NE(std::string("!@#%&*?").find(shown[i]), std::string::npos) << shown;
        if (i > 0) {
            EXPECT_NE(shown[i], shown[i - 1]) << shown;
        }
    }
    ASSERT_EQ(Animation(hidden).effects().size(), 1u);
    const Engine::TextEffect& shake = Animation(hidden).effects()[0];
    EXPECT_EQ(shake.tag, "shake");
    EXPECT_FLOAT_EQ(shake.amplitude, 0.01f);
    // The end is exclusive, so the difference is the number of shaken symbols.
    EXPECT_EQ(shake.endCharacter - shake.firstCharacter, 6);
    // The rectangle is sized to the word itself.
    EXPECT_EQ(Label(hidden).rectTransform().sizeDelta(), Label(hidden).GetPreferredValues("Stupid"));

    // A length of 0 still gives the pair of tags, with nothing between them.
    EXPECT_EQ(RingOfVoiceTextHandler::CreateBlurredWord(0), "<shake a=0.01></shake>");
    const std::string many = RingOfVoiceTextHandler::CreateBlurredWord(500);
    // The opening tag "<shake a=0.01>" is 14 characters long, so the symbols start there.
    const std::string symbols = many.substr(14, 500);
    // With seven symbols to pick from, 500 independent picks would almost surely put two equal
    // ones side by side, so a missing rule against repeats would show.
    for (std::size_t i = 1; i < symbols.size(); ++i) ASSERT_NE(symbols[i], symbols[i - 1]);
}

TEST_F(RingTextTest, ACappedSummoningShowsTheSpokenNumberInTheClampEffectThenTheAmountSummoned) {
    MakeContainer();
    // The order matters: the utterance leaves the range, the clamping the amount, and the sentence
    // then uses both.
    Uttered(Summoning(5, 8));
    Clamped(4);
    manager->CreateSentence("make ten frogs appear");
    const Entity row = manager->Rows().back();
    EXPECT_EQ(Texts(row), (std::vector<std::string>{"make", "<mark>ten</mark>", "frogs", "appear"}));
    SceneObject* capped = Words(row)[1];
    ::WildWeave::CappedWordComponent component;
    // Asserted, not just expected, because the next line reads the component.
    ASSERT_TRUE(EntityOfWord(capped).TryGet(component));
    EXPECT_EQ(component.NumberCappedTo, 4);
    EXPECT_FALSE(EntityOfWord(Words(row)[2]).Has<::WildWeave::CappedWordComponent>());

    // Just short of the 1.75 s delay, so the spoken number must still be there.
    Seconds(1.7f);
    EXPECT_EQ(Label(capped).text(), "<mark>ten</mark>");
    // Now 2.0 s after the sentence, which leaves a quarter of a second for the old text to
    // disappear and the amount to take its place.
    Seconds(0.3f);
    EXPECT_EQ(Label(capped).text(), "<gradient=\"Yellow to green\">4</gradient>");
    std::vector<std::string> tags;
    for (const Engine::TextEffect& effect : Animation(capped).effects()) tags.push_back(effect.tag);
    EXPECT_EQ(tags, (std::vector<std::string>{"vertexp", "fade"}));
    Seconds(1.0f);
    // The rectangle was first sized to the clamped word and has to follow the shorter number.
    EXPECT_EQ(Label(capped).rectTransform().sizeDelta(), Label(capped).GetPreferredValues("4"));

    // The clamped amount is used up: the same sentence again shows its number plainly.
    manager->CreateSentence("make ten frogs appear");
    // No new utterance came, so the range 5 to 8 is still remembered; it is the missing amount
    // alone that keeps the number plain.
    EXPECT_EQ(Texts(manager->Rows().back()), (std::vector<std::string>{"make", "ten", "frogs", "appear"}));
}

// The remembered range comes from the classified text, not from the shown sentence: one that starts
// the sentence, is empty, or does not fit it shows the sentence plainly and keeps the amount.
TEST_F(RingTextTest, ANumberRangeAtTheStartEmptyOrOutsideTheSentenceShowsItPlainly) {
    MakeContainer();
    struct Case {
        const char* name;
        int32_t start;
        int32_t end;
    };
    // The sentence is 16 characters long, so an end of 40 lies outside it. The range 0 to 3 does
    // cover "ten" but is refused for its start, as are 0 to 0 and -3 to 2; 8 to 5 fails because
    // its end comes first.
    for (const Case& c : std::vector<Case>{{"at the start", 0, 3},
                                           {"an amount word's empty range", 0, 0},
                                           {"past the end", 5, 40},
                                           {"ends before it starts", 8, 5},
                                           {"negative", -3, 2}}) {
        SCOPED_TRACE(c.name);
        // Replaces the range of the case before, so the cases do not depend on each other.
        Uttered(Summoning(c.start, c.end));
        Clamped(4);
        manager->CreateSentence("ten frogs appear");
        const Entity row = manager->Rows().back();
        EXPECT_EQ(Texts(row), (std::vector<std::string>{"ten", "frogs", "appear"}));
        for (SceneObject* word : Words(row)) EXPECT_FALSE(EntityOfWord(word).Has<::WildWeave::CappedWordComponent>());
    }
    // Another command forgets the number: the amount alone clamps nothing.
    Uttered(std::make_shared<Catalogue::MakeBiggerIntent>());
    // The amount is present again, so a plain sentence can only come from the forgotten number.
    Clamped(4);
    manager->CreateSentence("make ten frogs appear");
    EXPECT_EQ(Texts(manager->Rows().back()), (std::vector<std::string>{"make", "ten", "frogs", "appear"}));
}

TEST_F(RingTextTest, ASentenceRightAfterASuccessfulCommandPunchesAndTurnsGreenLater) {
    MakeContainer();
    EntityEvents::Invoke(Verrin::WildWeave::Voice::SuccessfulVoiceEvent{});
    manager->CreateSentence("make it big");
    const Entity marked = manager->Rows().back();
    // Ends before the 0.8 s delay, when neither the punch nor the colour change has begun.
    Seconds(0.75f);
    for (SceneObject* word : Words(marked)) EXPECT_TRUE(Near(Label(word).color(), White));
    // Now about 1.1 s in, some 0.3 s into the effect.
    Seconds(0.35f);
    EXPECT_GT(Label(Words(marked)[0]).transform().localScale().x, 1.0f) << "punching";
    // Passes 1.8 s, the delay plus the 1 s colour change, so the words must be fully green and
    // back at their normal size.
    Seconds(1.0f);
    for (SceneObject* word : Words(marked)) {
        EXPECT_TRUE(Near(Label(word).color(), Green));
        EXPECT_NEAR(word->transform().localScale().x, 1.0f, 1e-4f);
    }

    manager->CreateSentence("make it small");
    // Longer than the whole effect, so a success flag carried over from the first sentence would
    // have turned these words green.
    Seconds(2.0f);
    for (SceneObject* word : Words(manager->Rows().back())) EXPECT_TRUE(Near(Label(word).color(), White));
}

TEST_F(RingTextTest, ARowLivesItsLifetimeInRealTimeThatStandsStillWhilePaused) {
    MakeContainer();
    manager->CreateSentence("hello skull");
    const Entity row = manager->Rows().back();
    Seconds(5.0f);
    Verrin::Common::VerrinTime::SetPause(true);
    // Longer than the whole lifetime: a clock that ran on during the pause would have removed the
    // row.
    Seconds(20.0f);
    Verrin::Common::VerrinTime::SetPause(false);
    EXPECT_EQ(manager->Rows().size(), 1u);
    // Unpaused time is now about 14.8 s of the 15 s; the next 0.4 s crosses the limit.
    Seconds(9.8f);
    EXPECT_EQ(manager->Rows().size(), 1u);
    Seconds(0.4f);
    EXPECT_TRUE(manager->Rows().empty());
    // The words are destroyed 1 s after the removal, so they can still be read here, about 0.2 s
    // after it.
    EXPECT_FALSE(Animation(Words(row)[0]).anyLetterVisible()) << "its words disappeared";
    // Passes the 2 s the row object outlives its removal.
    Seconds(2.1f);
    EXPECT_EQ(ObjectOf(row), nullptr);
}

TEST_F(RingTextTest, APooledWordTakenAgainIsOpaqueInItsOriginalColour) {
    MakeContainer();
    manager->CreateSentence("stupid");
    // A second sentence is needed because a row fades only when a newer one is added.
    manager->CreateSentence("later");
    Seconds(1.0f); // the first row has faded
    // Applies only to rows made from here on; the two already shown keep their 15 s.
    manager->SetLifetime(0.1f);
    // Three are needed: the first fills the limit of 3, the second evicts "stupid" and the third
    // "later". The long-lived rows thus leave at once and the new ones after 0.1 s.
    for (int i = 0; i < 3; ++i) manager->CreateSentence("again");
    Seconds(3.0f); // every row is gone and its words are back in the pool
    ASSERT_TRUE(manager->Rows().empty());
    manager->CreateSentence("fresh words here");
    // White includes full alpha, so neither the red of a hidden word nor the fade of an older row
    // may be left over.
    for (SceneObject* word : Words(manager->Rows().back())) EXPECT_TRUE(Near(Label(word).color(), White));
}

TEST_F(RingTextTest, OnTheFlatScreenTheContainerSitsTopCentreAndTheFirstMatchingPlatformSettingsApply) {
    using Verrin::WildWeave::Platform;
    using Verrin::WildWeave::PlatformMask;
    LoadUserWithCamera(Vector3(0, 1.6f, 0));
    Engine::ObjectTemplate* otherRow = Engine::ObjectTemplate::Create("Other Row");
    otherRow->root().AddComponent<Verrin::Entities::EntityBehavior>();
    // Excludes both the screen and the headset, so this mask cannot match here and its setting has
    // to be skipped.
    const PlatformMask never{PlatformMask::IncludeExclude::Exclude, Platform::ScreenMode | Platform::VR};
    const PlatformMask screens{PlatformMask::IncludeExclude::Include, Platform::ScreenMode};
    // The last setting matches the platform as well. A limit of 2 instead of 7 therefore shows
    // that the first match ends the search.
    MakeContainer({{never, otherRow, 5, false}, {screens, templates.row, 2, true}, {screens, otherRow, 7, false}});

    EXPECT_EQ(manager->MaxSentences(), 2);
    EXPECT_EQ(container->GetComponent<Engine::RectTransform>()->pivot(), Vector2(0.5f, 1.0f));
    EXPECT_TRUE(container->GetComponent<Engine::VerticalLayoutGroup>()->reverseArrangement());
    // 0.88 is the manager's default height in the viewport, and the depth is one user scale.
    const Vector3 expected = camera->ViewportToWorldPoint(Vector3(0.5f, 0.88f, user->Scale()));
    EXPECT_LT(Vector3::Distance(container->transform().position(), expected), 1e-4f);
    for (const char* sentence : {"a", "b", "c"}) manager->CreateSentence(sentence);
    // Three sentences against the matching limit of 2: the first row is evicted.
    EXPECT_EQ(manager->Rows().size(), 2u);
    // Tests for a name that begins with "Row", which "Other Row" does not, while anything added
    // after the template's name is allowed.
    EXPECT_EQ(ObjectOf(manager->Rows().back())->name().rfind("Row", 0), 0u) << "the matching setting's row";
}

TEST_F(RingTextTest, InTheHeadsetTheContainerFollowsAPointAheadOfTheCamera) {
    // The loader and the rig manager must exist before MakeContainer, whose first frame fixes the
    // headset mode for good.
    Engine::XRManager::AddLoader("Test Loader");
    Engine::XRManager::InitializeLoader();
    Node("Rig Manager")->AddComponent<Verrin::Scene::User::UserRigManager>();
    LoadUserWithCamera(Vector3(0, 1.6f, 0));
    MakeContainer();
    // The offset is read every frame, so setting it after the first one still counts.
    manager->SetOffset(Vector3(0, -0.2f, 0));
    EXPECT_EQ(container->GetComponent<Engine::RectTransform>()->pivot(), Vector2(0.5f, 0.5f)) << "left as it is";

    // Far outside the dead zone it closes at 1.5 per second towards the point plus the offset.
    container->transform().SetPosition(Vector3(0, 1.6f, -5));
    Steps(1);
    // The share of the way the manager covers in one frame outside the dead zone.
    const float t = 1.5f * Engine::Time::unscaledDeltaTime();
    const Vector3 target(0, 1.4f, 1.0f);
    const Vector3 start(0, 1.6f, -5);
    EXPECT_LT(Vector3::Distance(container->transform().position(), start + (target - start) * t), 1e-3f);
    // The offset of 0.2 lies inside the dead zone, so the end of the approach is slow. After
    // roughly 2 s at 1.5 per second the container enters the zone; the remaining 8 s at 0.5 per
    // second shrink what is left to about 0.005, below the 0.01 allowed.
    Seconds(10.0f);
    EXPECT_LT(Vector3::Distance(container->transform().position(), target), 1e-2f);
    const Vector3 away = (container->transform().position() - Vector3(0, 1.6f, 0)).normalized();
    EXPECT_LT(Vector3::Distance(container->transform().forward(), away), 1e-3f) << "faces away from the camera";
}

TEST_F(RingTextTest, WithoutALoadedRigOrACameraTheContainerStays) {
    MakeContainer();
    // A place neither follow mode would choose, so any move shows.
    container->transform().SetPosition(Vector3(3, 3, 3));
    Steps(3);
    EXPECT_EQ(container->transform().position(), Vector3(3, 3, 3)) << "rig not loaded";
    // Loads the rig without giving it a camera, which leaves the missing main camera as the only
    // reason to stay.
    rig.Load(*user);
    Steps(3);
    EXPECT_EQ(container->transform().position(), Vector3(3, 3, 3)) << "no main camera";
}

TEST(RingOfVoiceTextEvent, CarriesItsSentence) {
    EXPECT_EQ(Scavenger_Update::RingOfVoiceTextEvent("hello").Sentence, "hello");
}

// Borrows the fixture for its user and rig; no container or manager is made here.
class PhysicsWordTest : public RingTextTest {};

TEST_F(PhysicsWordTest, FacesTheHeadPushesItsBodyAndNeverSinksUnlessSet) {
    LoadUserWithCamera(Vector3(0, 1.6f, 0));
    SceneObject* word = Node("Floating Word", Vector3(0, 1.6f, 2));
    // Inactive until the collider, body, user and force are in place, so the word wakes fully set
    // up.
    word->SetActive(false);
    word->AddComponent<Engine::SphereCollider>();
    auto* body = word->AddComponent<Engine::RigidBody>();
    body->SetUseGravity(false);
    auto* physicsWord = word->AddComponent<RingOfVoiceText>();
    physicsWord->SetUserInfo(user);
    physicsWord->SetForce(Vector3(0, 0, 1));
    word->SetActive(true);
    // No frame has run since the activation, so the small scale and the disabled collisions come
    // from waking, not from an update.
    EXPECT_EQ(word->transform().localScale(), Vector3(0.01f, 0.01f, 0.01f));
    EXPECT_FALSE(body->detectCollisions());
    Seconds(5.0f);
    // The slack of 0.1 s allows for the frames at either end.
    EXPECT_GT(physicsWord->TimeLapsed(), 4.9f);
    // The force points along +z, away from the head at the origin's side, so the speed has to be
    // positive there.
    EXPECT_GT(body->velocity().z, 0.0f) << "pushed by its force";
    const Vector3 toHead = (Vector3(0, 1.6f, 0) - word->transform().position()).normalized();
    // This word turns its forward axis towards the head, while the headset container turns its own
    // away from the camera.
    EXPECT_LT(Vector3::Distance(word->transform().forward(), toHead), 1e-3f);
    EXPECT_EQ(physicsWord->Force(), Vector3(0, 0, 1)) << "nothing set it, so it does not sink";

    // Called directly in place of a return to the pool, to show that the elapsed time starts over.
    physicsWord->OnDespawned();
    EXPECT_EQ(physicsWord->TimeLapsed(), 0.0f);
    // Length and symbols vary from call to call, so one result would prove little.
    for (int i = 0; i < 100; ++i) {
        const std::string blurred = RingOfVoiceText::CreateBlurredWord();
        ASSERT_EQ(blurred.rfind("<shake a=0.02>", 0), 0u);
        // Cuts off the 14 characters of the opening tag and the 8 of "</shake>", leaving just the
        // symbols, of which there must be four to six.
        const std::string symbols = blurred.substr(14, blurred.size() - 14 - 8);
        ASSERT_GE(symbols.size(), 4u);
        ASSERT_LE(symbols.size(), 6u);
        for (std::size_t j = 1; j < symbols.size(); ++j) ASSERT_NE(symbols[j], symbols[j - 1]);
    }
}

} // namespace
