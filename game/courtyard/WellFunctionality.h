#pragma once
// The courtyard well, as far as other folders read it: the flags its story's editor callbacks set.
// BucketFullyExtended: the bucket hangs at the bottom; WellGuyFinished: the well man's story has ended,
// after which the well's voice (TriggerTheWellMan) stays silent. Nothing in the well's own code sets
// either. The crank, rope, valve and story conditions come with the well itself. Main thread only.
#include "engine/scene/SceneComponent.h"

namespace WildWeave {

class WellFunctionality : public Engine::SceneComponent {
public:
    bool BucketFullyExtended() const noexcept { return _bucketFullyExtended; }
    void SetBucketFullyExtended(bool value) noexcept { _bucketFullyExtended = value; }
    bool WellGuyFinished() const noexcept { return _wellGuyFinished; }
    void SetWellGuyFinished(bool value) noexcept { _wellGuyFinished = value; }

private:
    bool _bucketFullyExtended = false;
    bool _wellGuyFinished = false;
};

} // namespace WildWeave
