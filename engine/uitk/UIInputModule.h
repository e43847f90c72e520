#pragma once
// The toolkit's input module: once per frame, right after the input update, it turns the project-wide
// actions' map "UI" (InputSystem::actions()) and the touch screens into panel input. Without that map,
// or while it is disabled, it does nothing; a missing action is skipped.
//
// Shown panels are the live panels (those of enabled documents) whose root is displayed; the topmost
// is the one made last.
//
// Navigation goes to the topmost shown panel where an element has focus, else to the topmost shown
// panel. "Navigate" (a 2-vector; its larger axis gives the direction) moves once when it is pushed to
// the press point and again when its direction changes while pushed: there is no move repeat.
// "Submit" and "Cancel" pressed submit and cancel.
//
// Pointers go to every shown panel where an element picks at the position that the panel settings'
// screen-to-panel mapping gives (called once per panel and event); a pointer's up also goes to the
// panels that took its down, and a move to those it was over, so presses end and hovers leave.
// - The mouse: "Point" (screen position) changing moves; "Click", "RightClick" and "MiddleClick"
//   (buttons 0, 1, 2) pressed and released press and release at it; "ScrollWheel" sends a wheel with y
//   turned (scrolling up gives a negative delta: wheel deltas scroll down).
// - Every touch screen's touches, in the order they were applied (Touchscreen::changesThisFrame):
//   Began presses, Moved moves and Ended releases with button 0; Canceled drops the press without a
//   click. A finger that lifts leaves what it was over.
// Main thread only.

namespace Engine::UIElements {

class UIInputModule {
public:
    // One pass now (the frame loop runs it every frame); for tests.
    static void Process();
    // Puts the pass into the frame loop right after the input update when it is missing; panels call
    // it as they are made and as they update.
    static void EnsureInstalled();
};

} // namespace Engine::UIElements
