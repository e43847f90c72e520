#pragma once
// The field tables of a hand's grab trigger and grab handler (GrabTrigger, BasicGrabTrigger,
// UserGrabHandler). Guarded; main thread, at start-up.
namespace Verrin::Interaction::Handlers {
void RegisterInteractionGrabbingFieldTables();
}
