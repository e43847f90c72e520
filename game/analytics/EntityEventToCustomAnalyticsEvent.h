#pragma once
// An analytics event made from an entity event. A conversion class is registered once with the entity
// event it is made from (RegisterConversion); the custom-data handler then makes one per event raised and
// records it when ShouldRecord() says so.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/base/TypeId.h"
#include "engine/platform/AnalyticsService.h"
#include "packages/entities/core/BoxedValue.h"

namespace Verrin::Analytics::CustomEvents::FromEntityEvents {

class EntityEventToCustomAnalyticsEvent : public Engine::AnalyticsEvent {
public:
    virtual ~EntityEventToCustomAnalyticsEvent() = default;
    virtual bool ShouldRecord() = 0;

protected:
    template <class TEntityEvent>
    EntityEventToCustomAnalyticsEvent(const TEntityEvent&, std::string eventName)
        : AnalyticsEvent(std::move(eventName)) {}
};

// How a conversion class is made from a boxed entity event. The instance is returned as made (null when
// the box holds another event type); the caller tells whether it is a conversion at all.
class AnalyticsEventConversions {
public:
    struct Made {
        std::shared_ptr<void> instance;
        // Null when the made class does not derive from EntityEventToCustomAnalyticsEvent.
        EntityEventToCustomAnalyticsEvent* conversion = nullptr;
    };
    using Factory = std::function<Made(Entities::BoxedValue& entityEvent)>;

    // TConversion is made with the entity event as its only constructor argument, or by `make`.
    template <class TConversion, class TEntityEvent>
    static void RegisterConversion() {
        RegisterConversion<TConversion, TEntityEvent>(
            [](TEntityEvent& entityEvent) { return std::make_shared<TConversion>(entityEvent); });
    }
    template <class TConversion, class TEntityEvent, class Make>
    static void RegisterConversion(Make make) {
        Add(Engine::TypeId::Of<TConversion>(), [make](Entities::BoxedValue& box) -> Made {
            TEntityEvent* entityEvent = box.TryGet<TEntityEvent>();
            if (entityEvent == nullptr) return {};
            std::shared_ptr<TConversion> made = make(*entityEvent);
            Made result{made, nullptr};
            if constexpr (std::is_base_of_v<EntityEventToCustomAnalyticsEvent, TConversion>) result.conversion = made.get();
            return result;
        });
    }

    // Nothing made when the type has no conversion registered or the box holds another event.
    static Made Create(Engine::TypeId conversionType, Entities::BoxedValue& entityEvent);
    static bool IsRegistered(Engine::TypeId conversionType);
    // Forgets every registration. For tests.
    static void Clear();

private:
    static void Add(Engine::TypeId conversionType, Factory factory);
};

} // namespace Verrin::Analytics::CustomEvents::FromEntityEvents
