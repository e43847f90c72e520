#pragma once
// Highlights entities that carry HighlightComponent, through the highlighting service. Listens on every
// entity (After band, order 0) from OnInitialize on, for the rest of the run.
//
// Added to an entity with a scene object: a highlight of the object starts at zero alpha and fades in
// to the colour over FadeInDuration for the component's viewers (replacing the object's highlight), and
// the entity keeps InternalHighlight. Changed: the highlight takes the new red, green and blue; its alpha
// (the fade) stays. Removed: InternalHighlight goes at once, the highlight's alpha fades to 0 over
// FadeOutDuration, and after that many seconds of unscaled, pause-aware time the highlight is
// stopped (switched off). A negative or non-finite fade time counts as 0. An entity without a scene object is
// not highlighted, and its removal does nothing. Main thread only.
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "engine/core/Handle.h"
#include "packages/highlighting/Highlight.h"

namespace WildWeave {

struct HighlightComponent;

class HighlightComponentSystem {
public:
    HighlightComponentSystem() = delete;

    struct InternalHighlight {
        Engine::Handle<::Highlight> Highlight;
        float FadeOutDuration = 0.0f;
    };

    // Starts listening; calling it again changes nothing.
    static void OnInitialize();
    // Runs OnInitialize after the first scene has loaded.
    static void RegisterLoadTimeHooks();

private:
    static void OnAdded(Verrin::Entities::Events::EntityComponentAddedEvent<HighlightComponent>&,
                        Verrin::Entities::Entity entity);
    static void OnChanged(Verrin::Entities::Events::EntityComponentChangedEvent<HighlightComponent>& changed,
                          Verrin::Entities::Entity entity);
    static void OnRemoved(Verrin::Entities::Events::EntityComponentRemovedEvent<HighlightComponent>&,
                          Verrin::Entities::Entity entity);
};

} // namespace WildWeave
