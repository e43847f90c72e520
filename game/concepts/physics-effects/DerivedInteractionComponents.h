#pragma once
// What an object held by hand or by telekinesis is marked with: IsGrabbedComponent and
// TelekinesisGrabbedComponent each give IsBeingInteractedWithComponent, which gives IsBeingUsedComponent
// and PhysicsInterpolatedComponent (component inheritance: each lasts while its source does). So a held
// object counts as used and is interpolated while held.
namespace WildWeave {

class DerivedInteractionComponents {
public:
    DerivedInteractionComponents() = delete;

    // Registers the inheritances; calling it again changes nothing.
    static void OnInitialize();
    // Runs OnInitialize after the first scene has loaded.
    static void RegisterLoadTimeHooks();
};

} // namespace WildWeave
