#pragma once
namespace WildWeave {

// A held object that stays visible and held when hand tracking is lost.
struct DontDisableInHandTrackingGrabbingComponent {};

} // namespace WildWeave
