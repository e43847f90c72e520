#pragma once
// An animation clip as the players see it: a named length in seconds and whether it loops. Nothing is
// posed here; players advance time over clips and blend their weights.
//
// Made with Create and owned by nobody: release it with Object::Destroy or DestroyImmediate. States
// playing a released clip keep the length they read when they were made.
#include <string>

#include "engine/core/Object.h"

namespace Engine {

class AnimationClip final : public Object {
public:
    // ArgumentOutOfRangeException for a length below 0 or not finite.
    static AnimationClip* Create(std::string name, float length, bool isLooping = false);

    float length() const noexcept { return _length; }
    bool isLooping() const noexcept { return _isLooping; }
    // For a clip made before its data is read (a data file's asset): the length checked as Create does.
    // States made before keep what they read.
    void SetLength(float length);
    void SetLooping(bool isLooping) noexcept { _isLooping = isLooping; }

private:
    AnimationClip(std::string name, float length, bool isLooping)
        : Object(std::move(name)), _length(length), _isLooping(isLooping) {}

    float _length;
    bool _isLooping;
};

} // namespace Engine
