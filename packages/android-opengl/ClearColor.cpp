/*
 * Wraps the stored colour's channels as four JNI floats, each held in its jvalue's f.
 */
#include "packages/android-opengl/ClearColor.h"

#include "packages/android-opengl/J.h"

namespace Verrin::Rendering {

std::vector<Engine::jvalue> ClearColor::CreateArgumentArray() const {
    return {J::Value(_color.r), J::Value(_color.g), J::Value(_color.b), J::Value(_color.a)};
}

} // namespace Verrin::Rendering
