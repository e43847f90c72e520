#pragma once
// The four analytics events made from entity events: a finished touch tutorial and tutorial section, a
// spoken intent and a finished sentence. Each is made from its entity event; the intent and sentence
// forms also have constructors from the plain values, for entity events whose fields are named otherwise.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/analytics/EntityEventToCustomAnalyticsEvent.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::Analytics::CustomEvents::FromEntityEvents {

// One more than the number of white-space characters: "" is one word, "a  b" three.
int32_t SentenceWordCount(std::string_view text);
// The intent type's name with every "Intent" taken out ("MakeBiggerIntent" is "MakeBigger").
std::string IntentName(std::string_view intentTypeName);

class TutorialCompletedEvent : public EntityEventToCustomAnalyticsEvent {
public:
    template <class TEntityEvent>
    explicit TutorialCompletedEvent(const TEntityEvent& entityEvent)
        : EntityEventToCustomAnalyticsEvent(entityEvent, "TutorialCompleted") {}
    bool ShouldRecord() override { return true; }
};

class TutorialSectionCompletedEvent : public EntityEventToCustomAnalyticsEvent {
public:
    template <class TEntityEvent>
    explicit TutorialSectionCompletedEvent(const TEntityEvent& entityEvent)
        : EntityEventToCustomAnalyticsEvent(entityEvent, "TutorialSectionCompleted") {
        Add("SectionName", std::string(entityEvent.SectionName));
    }
    bool ShouldRecord() override { return true; }
};

class VoiceIntentEvent : public EntityEventToCustomAnalyticsEvent {
public:
    // An entity event with the spoken Text and an Intent whose type is named by IntentTypeName(Intent).
    template <class TEntityEvent>
    explicit VoiceIntentEvent(TEntityEvent& entityEvent)
        : VoiceIntentEvent(entityEvent, Entities::Events::EntityEvents::WasImplemented(entityEvent),
                           IntentTypeName(entityEvent.Intent), entityEvent.Text) {}
    template <class TEntityEvent>
    VoiceIntentEvent(const TEntityEvent& entityEvent, bool wasImplemented, std::string_view intentTypeName,
                     std::string_view text)
        : EntityEventToCustomAnalyticsEvent(entityEvent, "VoiceIntent") {
        Add("WasImplemented", wasImplemented);
        Add("Intent", IntentName(intentTypeName));
        Add("SentanceWordCount", SentenceWordCount(text));
    }
    bool ShouldRecord() override { return true; }
};

class VoiceUsedEvent : public EntityEventToCustomAnalyticsEvent {
public:
    template <class TEntityEvent>
    explicit VoiceUsedEvent(TEntityEvent& entityEvent)
        : VoiceUsedEvent(entityEvent, Entities::Events::EntityEvents::WasImplemented(entityEvent), entityEvent.Sentence) {}
    template <class TEntityEvent>
    VoiceUsedEvent(const TEntityEvent& entityEvent, bool wasImplemented, std::string_view sentence)
        : EntityEventToCustomAnalyticsEvent(entityEvent, "VoiceEvent") {
        Add("WasImplemented", wasImplemented);
        Add("SentanceWordCount", SentenceWordCount(sentence));
    }
    bool ShouldRecord() override { return true; }
};

} // namespace Verrin::Analytics::CustomEvents::FromEntityEvents
