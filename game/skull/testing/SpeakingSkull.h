#pragma once
// A skull for the tests of what talks through it: a silent source of its own, the default audio
// settings bound in the test's container, and every line it starts named in `lines`. Add it to an
// inactive object, so that the test's own components are in place before anything wakes.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/SceneObject.h"
#include "game/skull/BonewickAudioSettings.h"
#include "game/skull/Skull.h"

namespace WildWeave::Testing {

inline Skull* AddSpeakingSkull(Engine::SceneObject& object, Engine::DI::DiContainer& container, std::vector<std::string>& lines) {
    auto* source = object.AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    auto* skull = object.AddComponent<Skull>();
    skull->SetMainAudioSource(source);
    container.Bind<BonewickAudioSettings>().FromInstance(BonewickAudioSettings{});
    container.Inject(*skull);
    skull->LineStarted().Add(Skull::LineEvent::DelegateType::FromLambda(
        &lines, [&lines](Engine::AudioClip* clip, std::string_view) { lines.push_back(clip->name()); }));
    return skull;
}

} // namespace WildWeave::Testing
