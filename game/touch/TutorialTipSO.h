#pragma once
// A tutorial tip as authored in the editor: what the tip shows is scene content; the game only hands
// the asset to the tip service. Kinds of tips derive from it.
#include <string>

#include "engine/core/Object.h"

namespace WildWeave::Touch {

class TutorialTipSO : public Engine::Object {
public:
    explicit TutorialTipSO(std::string name = "Tutorial Tip", std::string id = {})
        : Engine::Object(std::move(name)), _id(std::move(id)) {}

    // What the tip is recorded by once shown.
    std::string _id;
};

// The tip that explains that spoken magic is still blocked.
class VoiceBlockedTipSO final : public TutorialTipSO {
public:
    explicit VoiceBlockedTipSO(std::string name = "Voice Blocked Tip") : TutorialTipSO(std::move(name)) {}
};

} // namespace WildWeave::Touch
