/*
 * Turns the life of a HighlightComponent into a highlight that fades in, follows colour changes
 * and fades out. OnAdded starts the highlight and stores its handle with the fade-out time in
 * InternalHighlight on the entity; OnChanged and OnRemoved find it there. The class keeps no state
 * of its own, so the entity links the three handlers. OnInitialize must run before components are
 * added for them to be seen.
 */
#include "game/concepts/presentation/HighlightComponentSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Delegate.h"
#include "engine/core/MainThread.h"
#include "engine/scene/RuntimeInitialize.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/concepts/components/HighlightComponent.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/highlighting/HighlightManager.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;

namespace {

using AddedEvent = Verrin::Entities::Events::EntityComponentAddedEvent<HighlightComponent>;
using ChangedEvent = Verrin::Entities::Events::EntityComponentChangedEvent<HighlightComponent>;
using RemovedEvent = Verrin::Entities::Events::EntityComponentRemovedEvent<HighlightComponent>;

// Fade times the tween and the timer accept: a negative or broken value fades at once.
float FadeTime(float seconds) { return std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f; }

// The owner key of the fade-out tweens' delegates.
const char FadeOutKey = 0;

} // namespace

void HighlightComponentSystem::OnInitialize() {
    WW_ASSERT_MAIN_THREAD("HighlightComponentSystem::OnInitialize");
    const auto added = Engine::Delegate<void(AddedEvent&, Entity)>::From(&HighlightComponentSystem::OnAdded);
    const auto changed = Engine::Delegate<void(ChangedEvent&, Entity)>::From(&HighlightComponentSystem::OnChanged);
    const auto removed = Engine::Delegate<void(RemovedEvent&, Entity)>::From(&HighlightComponentSystem::OnRemoved);
    // Unsubscribing first keeps a repeated call from registering the handlers twice, which would
    // start and stop each highlight double.
    EntityEvents::UnsubscribeFrom<AddedEvent>(added);
    EntityEvents::UnsubscribeFrom<ChangedEvent>(changed);
    EntityEvents::UnsubscribeFrom<RemovedEvent>(removed);
    EntityEvents::SubscribeTo<AddedEvent>(added, 0);
    EntityEvents::SubscribeTo<ChangedEvent>(changed, 0);
    EntityEvents::SubscribeTo<RemovedEvent>(removed, 0);
}

void HighlightComponentSystem::RegisterLoadTimeHooks() {
    Engine::RuntimeInitialize::Register(Engine::LoadType::AfterSceneLoad, "HighlightComponentSystem.OnInitialize",
                                        &HighlightComponentSystem::OnInitialize);
}

void HighlightComponentSystem::OnAdded(AddedEvent&, Entity entity) {
    Engine::SceneObject* object = Verrin::Entities::Components::GetGameObject(entity);
    if (object == nullptr) return;
    const HighlightComponent highlight = entity.Get<HighlightComponent>();
    const Engine::Handle<::Highlight> started = ::HighlightManager::StartAndFadeInHighlight(
        *object, highlight.Color, FadeTime(highlight.FadeInDuration), highlight.VisionMask);
    // The fade-out time is copied now because OnRemoved works from InternalHighlight and does not
    // read the HighlightComponent.
    entity.AddOrReplace(InternalHighlight{started, highlight.FadeOutDuration});
}

void HighlightComponentSystem::OnChanged(ChangedEvent& changed, Entity entity) {
    InternalHighlight internal;
    if (!entity.TryGet(internal)) return;
    Engine::Color color = changed.Component.Color;
    ::Highlight* highlight = internal.Highlight.Get();
    if (highlight == nullptr) return;
    // Keeps the alpha reached so far: if the fade-in stands at 0.4 and the component's colour has
    // alpha 1, the highlight stays at 0.4 and the fade goes on undisturbed.
    color.a = highlight->Color().a;
    highlight->SetColor(color);
}

void HighlightComponentSystem::OnRemoved(RemovedEvent&, Entity entity) {
    InternalHighlight internal;
    if (!entity.TryGet(internal)) return;
    // Removed before the fade begins, so a component added again during the fade-out stores a
    // fresh record that this removal cannot delete.
    entity.Remove<InternalHighlight>();
    const Engine::Handle<::Highlight> highlight = internal.Highlight;
    const float fadeOut = FadeTime(internal.FadeOutDuration);
    // The fade starts from the current alpha, so a removal halfway through the fade-in goes from,
    // say, 0.5 down to 0 without a jump. The lambdas capture the handle by value because they
    // outlive this call, and they check it because the highlight may be gone by then.
    Engine::Tween fade = Engine::Tweens::To(
        Engine::Delegate<float()>::FromLambda(&FadeOutKey, [highlight] { return highlight ? highlight->Color().a : 0.0f; }),
        Engine::Delegate<void(float)>::FromLambda(&FadeOutKey, [highlight](float a) {
            if (::Highlight* h = highlight.Get()) h->UpdateFadeColor(a);
        }),
        0.0f, fadeOut);
    // Unscaled time matches the delayed stop below; on scaled time a slowed game would switch the
    // highlight off before its fade had finished.
    fade.SetUpdate(Engine::TweenTime::Unscaled);
    if (Engine::SceneObject* object = Verrin::Entities::Components::GetGameObject(entity)) fade.SetTarget(object);
    Verrin::Common::DelayedInvoke::DelayUnscaled(Engine::Action::FromLambda(&FadeOutKey,
                                                                            [highlight] {
                                                                                ::HighlightManager::StopHighlight(highlight);
                                                                            }),
                                                 fadeOut);
}

} // namespace WildWeave
