/*
 * Turns the adding and removing of a marker component into outline requests. While enabled, the
 * component listens for both events of TMarker; an added marker files a request through
 * HighlightRequests and a removed one withdraws it. The component's own address is the owner key,
 * so two highlighters on the same entity do not disturb each other's requests.
 */
#pragma once
// Outlines every entity that carries the marker TMarker, for as long as it carries it.
#include "engine/math/Color.h"
#include "engine/scene/SceneComponent.h"
#include "game/reach-assist/HighlightRequests.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace WildWeave {

template <class TMarker>
class MarkerHighlighting : public Engine::SceneComponent {
public:
    using AddedEvent = Verrin::Entities::Events::EntityComponentAddedEvent<TMarker>;
    using RemovedEvent = Verrin::Entities::Events::EntityComponentRemovedEvent<TMarker>;

    // Editor data.
    Engine::Color HighlightColor() const noexcept { return _highlightColor; }
    float FadeInDuration() const noexcept { return _fadeInDuration; }
    float FadeOutDuration() const noexcept { return _fadeOutDuration; }
    void SetHighlightColor(Engine::Color color) { _highlightColor = color; }
    void SetFadeInDuration(float seconds) { _fadeInDuration = seconds; }
    void SetFadeOutDuration(float seconds) { _fadeOutDuration = seconds; }
    // Built from the settings at the moment a marker is added. A later change of colour or
    // duration reaches only requests made after it, because HighlightRequests stores the finished
    // highlight.
    HighlightComponent Highlight() const {
        return HighlightComponent(_highlightColor, _fadeInDuration, _fadeOutDuration, VisionMask::All);
    }

protected:
    MarkerHighlighting(float fadeInDuration, float fadeOutDuration)
        : _fadeInDuration(fadeInDuration), _fadeOutDuration(fadeOutDuration) {}

    void OnEnable() override {
        using namespace Verrin::Entities::Events;
        EntityEvents::SubscribeTo<TMarker>(AddedHandler(), RemovedHandler(), 0);
    }
    void OnDisable() override {
        using namespace Verrin::Entities::Events;
        // The delegates are built anew from the same methods and the same object as in OnEnable,
        // so they name the same subscription.
        EntityEvents::UnsubscribeFrom<TMarker>(AddedHandler(), RemovedHandler());
    }

private:
    void OnAdded(AddedEvent&, Verrin::Entities::Entity entity) { HighlightRequests::Add(entity, this, Highlight()); }
    void OnRemoved(RemovedEvent&, Verrin::Entities::Entity entity) { HighlightRequests::Remove(entity, this); }
    Engine::Delegate<void(AddedEvent&, Verrin::Entities::Entity)> AddedHandler() {
        return Engine::Delegate<void(AddedEvent&, Verrin::Entities::Entity)>::template From<&MarkerHighlighting::OnAdded>(this);
    }
    Engine::Delegate<void(RemovedEvent&, Verrin::Entities::Entity)> RemovedHandler() {
        return Engine::Delegate<void(RemovedEvent&, Verrin::Entities::Entity)>::template From<&MarkerHighlighting::OnRemoved>(
            this);
    }

    Engine::Color _highlightColor = Engine::Color::white();
    // Without a default here: the derived class must pass both durations to the constructor.
    float _fadeInDuration;
    float _fadeOutDuration;
};

} // namespace WildWeave
