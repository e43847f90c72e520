// The skull's emotions through real events on a skull object: capped pushes, decay in real time, the
// start state, damage remapped to a push, the debug readout and the lookup of a value by emotion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/testing/EngineFixture.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/skull/BonewickEmotionHandler.h"
#include "game/skull/BonewickEmotionalDamage.h"
#include "game/skull/EmotionalValue.h"
#include "game/skull/EntityEmotion.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/proxies/EntityBehavior.h"

namespace {

using Verrin::Entities::Entity;
using WildWeave::BonewickEmotionalDamage;
using WildWeave::BonewickEmotionHandler;
using WildWeave::EmotionalEffect;
using WildWeave::EntityEmotionalEvent;
using WildWeave::EntityEmotionComponent;

// The skull is built inactive, so a test can set fields, add components or give it a state before
// Wake() enables the handler. The handler puts the emotion state on the entity at that point, so
// State() has something to read after Wake().
class EmotionTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        skull = Engine::SceneObject::Create("Skull");
        // Switched off before the components are added, so none of them is enabled with fields
        // that a test has yet to set.
        skull->SetActive(false);
        entity = skull->AddComponent<Verrin::Entities::EntityBehavior>()->Entity();
        handler = skull->AddComponent<BonewickEmotionHandler>();
    }
    void Wake() { skull->SetActive(true); }
    EntityEmotionComponent State() const { return entity.Get<EntityEmotionComponent>(); }
    void SetState(float valence, float arousal) const { entity.Set(EntityEmotionComponent{valence, arousal}); }
    // The push travels as an entity event, so it changes the state only while the handler is
    // listening and the state component is enabled.
    void Push(const EmotionalEffect& effect) const { entity.Event(EntityEmotionalEvent{effect}).Invoke(); }

    Engine::SceneObject* skull = nullptr;
    BonewickEmotionHandler* handler = nullptr;
    Entity entity;
};

TEST_F(EmotionTest, APushIsCappedOnItsOwnSideAndNeverPullsBack) {
    struct Case {
        const char* name;
        EntityEmotionComponent before;
        EmotionalEffect push;
        EntityEmotionComponent after;
    };
    // An effect reads as valence push, valence cap, arousal push, arousal cap. The cap is written
    // positive and takes the sign of the push: 0.5 + 0.3 = 0.8 is cut to 0.6, and -0.5 - 0.3 =
    // -0.8 is cut to -0.6. In the last row cap 0 leaves valence uncapped and arousal cap 2 is out
    // of reach, so both sums of 1.4 end at the range limit 1.
    const Case cases[] = {
        {"valence up to the cap", {0.5f, 0.0f}, {0.3f, 0.6f, 0.0f, 0.0f}, {0.6f, 0.0f}},
        {"valence already past the cap stays", {0.7f, 0.0f}, {0.3f, 0.6f, 0.0f, 0.0f}, {0.7f, 0.0f}},
        {"a negative push takes the cap negative", {0.7f, 0.0f}, {-0.3f, 0.6f, 0.0f, 0.0f}, {0.4f, 0.0f}},
        {"a negative push stops at its cap", {-0.5f, 0.0f}, {-0.3f, 0.6f, 0.0f, 0.0f}, {-0.6f, 0.0f}},
        {"cap 0 does not cap a rise", {-0.2f, 0.0f}, {0.5f, 0.0f, 0.0f, 0.0f}, {0.3f, 0.0f}},
        {"arousal up to its push", {0.0f, 0.1f}, {0.0f, 0.0f, 0.2f, 0.5f}, {0.0f, 0.3f}},
        {"arousal already past the cap stays", {0.0f, 0.6f}, {0.0f, 0.0f, 0.2f, 0.5f}, {0.0f, 0.6f}},
        {"clamped to the ranges", {0.9f, 0.9f}, {0.5f, 0.0f, 0.5f, 2.0f}, {1.0f, 1.0f}},
    };
    Wake();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row sets its own state, and no frame runs between push and check, so no decay
        // enters the compared numbers.
        SetState(c.before.Valence, c.before.Arousal);
        Push(c.push);
        EXPECT_FLOAT_EQ(State().Valence, c.after.Valence);
        EXPECT_FLOAT_EQ(State().Arousal, c.after.Arousal);
    }
}

TEST_F(EmotionTest, TheHandlerStartsTheStateUnlessThereIsOneAndOnlyAnEnabledStateIsPushed) {
    // The start emotion has the layout of a push: valence 0.25 and arousal 0.5, both with cap 0,
    // which leaves them uncapped.
    handler->_startEmotion = {0.25f, 0.0f, 0.5f, 0.0f};
    Engine::SceneObject* second = Engine::SceneObject::Create("Second skull");
    second->SetActive(false);
    const Entity secondEntity = second->AddComponent<Verrin::Entities::EntityBehavior>()->Entity();
    // This state is added while the second skull is inactive, so its handler finds one already
    // there when it is enabled.
    secondEntity.Add(EntityEmotionComponent{-0.5f, 0.1f});
    // Both handlers share the same start emotion, so the two skulls differ only in the state added
    // beforehand.
    BonewickEmotionHandler::CopyFields(*handler, *second->AddComponent<BonewickEmotionHandler>());
    Wake();
    second->SetActive(true);
    EXPECT_FLOAT_EQ(State().Valence, 0.25f) << "a new skull starts from the start emotion";
    EXPECT_FLOAT_EQ(State().Arousal, 0.5f);
    EXPECT_FLOAT_EQ(secondEntity.Get<EntityEmotionComponent>().Valence, -0.5f) << "an existing state is kept";

    // Disabling keeps the stored value. The push sent meanwhile is lost, not queued: after
    // enabling, valence is still 0.25.
    entity.SetEnabled<EntityEmotionComponent>(false);
    Push({0.5f, 1.0f, 0.0f, 0.0f});
    entity.SetEnabled<EntityEmotionComponent>(true);
    EXPECT_FLOAT_EQ(State().Valence, 0.25f) << "a disabled state is not pushed";
    skull->SetActive(false);
    Push({0.5f, 1.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(State().Valence, 0.25f) << "a disabled handler does not listen";
    skull->SetActive(true);
    // 0.25 + 0.5 = 0.75 shows that exactly one push landed. Had an earlier one been kept back, the
    // sum would have reached the cap of 1.
    Push({0.5f, 1.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(State().Valence, 0.75f);
}

// Arousal falls by 1 per 120 s and valence by 1 per 300 s, so 0.6 lasts 72 s and 180 s. The checks
// sit half a second either side of each end: 71.5 s leaves about 0.004 of arousal, 72.5 s leaves
// none.
TEST_F(EmotionTest, TheStateDecaysToNeutralInRealTimeAlsoWhilePaused) {
    Wake();
    SetState(0.6f, 0.6f);
    Frames(715, 0.1f);
    EXPECT_GT(State().Arousal, 0.0f);
    Frames(10, 0.1f);
    EXPECT_FLOAT_EQ(State().Arousal, 0.0f) << "0.6 of arousal lasts 72 s";
    EXPECT_GT(State().Valence, 0.0f);
    // 72.5 s have passed. With the scale at 0, another 107 s make 179.5 s and leave about 0.002 of
    // valence; one more second ends it. A decay driven by scaled time would stand still here.
    Engine::Time::SetTimeScale(0.0f);
    Frames(1070, 0.1f);
    EXPECT_GT(State().Valence, 0.0f);
    Frames(10, 0.1f);
    EXPECT_FLOAT_EQ(State().Valence, 0.0f) << "0.6 of valence lasts 180 s, paused or not";
    Engine::Time::SetTimeScale(1.0f);

    // At 1 per 300 s, -0.01 needs 3 s to reach neutral. The 5 s run here would end near 0.007 if
    // the decay did not stop at 0.
    SetState(-0.01f, 0.0f);
    Frames(50, 0.1f);
    EXPECT_FLOAT_EQ(State().Valence, 0.0f) << "a negative valence rises to 0 and stops";
}

TEST_F(EmotionTest, AStayingRateStopsAtItsCapLessTheDecay) {
    Wake();
    SetState(0.0f, 0.0f);
    for (int i = 0; i < 100; ++i) {
        // A rate of 0.1 per second over a 0.1 s frame, so 0.01 per push against a decay of about
        // 0.0003 per frame. The cap is reached after some 52 of the 100 rounds.
        Push({0.1f * 0.1f, 0.5f, 0.0f, 0.0f});
        Frames(1, 0.1f);
    }
    EXPECT_GT(State().Valence, 0.45f);
    // Strictly below the cap, because each round ends with a frame whose decay follows the push:
    // 0.5 - 0.0003.
    EXPECT_LT(State().Valence, 0.5f);
    const float before = State().Valence;
    // No frame follows this push, so the value rests exactly on the cap, however large the push.
    Push({1.0f, 0.5f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(State().Valence, 0.5f);
    EXPECT_GT(State().Valence, before);
}

TEST_F(EmotionTest, DamageToTheSkullIsRemappedToAPush) {
    auto* damage = skull->AddComponent<BonewickEmotionalDamage>();
    damage->_maxValence = 0.5f;
    damage->_maxArousal = 0.8f;
    // Damage 0 to 10 maps onto valence 0 to -1, so 4 damage pushes by -0.4. The positive
    // _maxValence acts as -0.5 for this negative push.
    damage->_damageToValenceRemap = {{0.0f, 10.0f}, {0.0f, -1.0f}};
    damage->_damageToArousalRemap = {{0.0f, 10.0f}, {0.0f, 1.0f}};
    Wake();
    entity.Event(WildWeave::EntityDamagedEvent(WildWeave::DamageType::Kinetic, 4.0f)).Invoke();
    EXPECT_FLOAT_EQ(State().Valence, -0.4f);
    EXPECT_FLOAT_EQ(State().Arousal, 0.4f);
    // 40 lies beyond the remap's input range, and the caps decide the result: -0.5 and 0.8.
    entity.Event(WildWeave::EntityDamagedEvent(WildWeave::DamageType::Kinetic, 40.0f)).Invoke();
    EXPECT_FLOAT_EQ(State().Valence, -0.5f) << "capped at the damage's own cap";
    EXPECT_FLOAT_EQ(State().Arousal, 0.8f);

    // Damage to another entity is not the skull's.
    SetState(0.0f, 0.0f);
    Verrin::Entities::Entity::CreateEmpty().Event(WildWeave::EntityDamagedEvent(WildWeave::DamageType::Kinetic, 4.0f)).Invoke();
    EXPECT_FLOAT_EQ(State().Valence, 0.0f);
    skull->SetActive(false);
    entity.Event(WildWeave::EntityDamagedEvent(WildWeave::DamageType::Kinetic, 4.0f)).Invoke();
    EXPECT_FLOAT_EQ(State().Valence, 0.0f) << "disabled, it no longer listens";
}

TEST_F(EmotionTest, TheDebugReadoutShowsBothNumbersColouredFromTheGradients) {
    auto* text = Engine::SceneObject::Create("Readout")->AddComponent<Engine::RichText>();
    handler->_debugText = text;
    Wake();
    SetState(0.6f, 0.3f);
    // A frame of zero length refreshes the text without any decay, so it still shows exactly 0.6
    // and 0.3.
    Frames(1, 0.0f);
    EXPECT_EQ(text->text(), handler->DebugReadout({0.6f, 0.3f}));
    // The searches pin the labels, the order and the percentages, and leave the colour digits
    // between them open.
    EXPECT_NE(text->text().find("Valence: <color=#"), std::string::npos);
    EXPECT_NE(text->text().find(">60.00 %</color>\nArousal: <color=#"), std::string::npos);
    EXPECT_NE(text->text().find(">30.00 %</color>"), std::string::npos);
}

TEST(EmotionalValueTest, TheFirstEntryWhoseSetRangesHoldTheEmotionGivesTheValue) {
    using WildWeave::EmotionalValue;
    using WildWeave::EmotionalValueExtensions;
    using Verrin::Common::OverrideProperty;
    using Verrin::Common::Range;
    // Each entry holds a valence range, an arousal range and the value. The order matters: valence
    // 0.5 with arousal 0.85 fits all three entries and yields the first. Both ends of a range
    // belong to it, as 0.5 and 0.9 show, and the last entry catches whatever the others leave.
    const std::vector<EmotionalValue<std::string>> values{
        {OverrideProperty<Range>(Range(0.5f, 1.0f), true), Range::ZeroToOne, "A"},
        {Range::NegativeOneToOne, OverrideProperty<Range>(Range(0.8f, 0.9f), true), "excited"},
        {Range::NegativeOneToOne, Range::ZeroToOne, "B"},
    };
    struct Case {
        float valence, arousal;
        std::string expected;
    };
    for (const Case& c : {Case{0.7f, 0.0f, "A"}, Case{0.5f, 0.85f, "A"}, Case{0.2f, 0.85f, "excited"}, Case{0.2f, 0.9f, "excited"},
                          Case{0.2f, 0.0f, "B"}}) {
        std::string value;
        EXPECT_TRUE(EmotionalValueExtensions::TryGetEmotionValue(values, c.valence, c.arousal, value));
        EXPECT_EQ(value, c.expected) << c.valence << ", " << c.arousal;
    }
    std::string value = "left over";
    // Valence 0.2 lies outside the single entry's 0.5 to 1. A failed lookup still overwrites the
    // output, so a caller cannot preset a fallback in it.
    EXPECT_FALSE(EmotionalValueExtensions::TryGetEmotionValue(std::vector<EmotionalValue<std::string>>{values[0]}, 0.2f, 0.0f, value));
    EXPECT_EQ(value, "");
}

} // namespace
