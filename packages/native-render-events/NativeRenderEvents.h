#pragma once
// The native entry point of the render-thread bridge, exported under C linkage. The renderer is handed
// one fixed event function (GetEventFunc) and calls it with an event id on its render thread; that
// function forwards the id to the callback stored last (SetCallbackPtr).
//
// The callback is one atomic word, so a store from the main thread and a call from the render thread
// may overlap: each call sees either the old or the new callback, whole. A call made while no callback
// is stored (before the first store, or after storing null) does nothing. The caller keeps the stored
// function valid for as long as events can still arrive.
#include <cstdint>

#if defined(_WIN32)
#define VERRIN_RENDER_EVENTS_EXPORT __declspec(dllexport)
#else
#define VERRIN_RENDER_EVENTS_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

// A render-thread handler of one event id.
typedef void (*VerrinRenderEventCallback)(int32_t eventId);

// Stores the callback, replacing any earlier one; null stops forwarding.
VERRIN_RENDER_EVENTS_EXPORT void SetCallbackPtr(VerrinRenderEventCallback callback);

// The event function to give the renderer: the same address on every call.
VERRIN_RENDER_EVENTS_EXPORT VerrinRenderEventCallback GetEventFunc(void);

} // extern "C"
