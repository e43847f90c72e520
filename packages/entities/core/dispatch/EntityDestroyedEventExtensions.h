#pragma once
// Destroying an entity is raising EntityDestroyedEvent on it; there is no other destruction. The
// operations are declared on Entity (Destroy, DelayedDestroy); the framework's own listeners and their
// order are in EntityDestroyedListenerOrder.h.
//
//   door.Destroy();                  // its own source; queued while a dispatch runs
//   spark.DelayedDestroy(2.0f);      // after 2 s of real time, source Null
//   bolt.DelayedDestroy(shooter, 0.5f, false);
//   crate.DestroyedEvent().From(hammer).InvokeImmediately();   // at once, also inside a dispatch
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityDestroyedEvent.h"
#include "packages/entities/core/dispatch/EntityDestroyedListenerOrder.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
