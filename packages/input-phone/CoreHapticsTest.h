#pragma once
// A test-scene component for trying a haptic pattern: while enabled it holds a started engine and a
// player of the pattern described by `_haptic` (the phone's pattern text, set in the editor). The three
// operations are meant for buttons; an error of the engine is logged, never thrown.
#include <memory>
#include <string>

#include "engine/haptics/PhoneHapticEngine.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::Input {

class CoreHapticsTest : public Engine::SceneComponent {
public:
    // Both start the player from the beginning.
    void PlayOnce();
    void PlayLooped();
    void StopLooped();

    std::string _haptic;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class F>
    void Guarded(F&& operation);

    std::shared_ptr<Engine::PhoneHapticEngine> _hapticEngine;
    Engine::HapticPatternPlayer* _player = nullptr;
};

} // namespace Verrin::Input
