#pragma once
// A wait object for routines: asked keepWaiting() when the routine yields it and then each time the
// routine is advanced (once per frame) until it answers false. Yield it by pointer (the caller keeps it
// alive, e.g. a pooled wait) or by shared_ptr.
namespace Engine {

class CustomYieldInstruction {
public:
    virtual ~CustomYieldInstruction() = default;
    virtual bool keepWaiting() = 0;
};

} // namespace Engine
