#pragma once
// Fieldless markers kept on hand entities through keyed want-to-add requests, so a marker stays
// while at least one owner wants it.
namespace WildWeave {

// The hand's visuals are to be hidden.
struct IsHiddenComponent {};
// The hand holds something.
struct HandIsBeingUsedComponent {};
// The hand holds something and makes the about-to-throw gesture.
struct AboutToThrowDetectedComponent {};

} // namespace WildWeave
