#pragma once
// The base of the skull tutorial's reactions to what the player does (TutorialReactionBase: After band,
// never consuming, importance 10, its action NextLine unless set): executing one sets the tutorial's
// NextAction to its action and, when _dialog is set, its NextDialog to it. Whether it is valid is the
// subclass's test.
#include "engine/core/Handle.h"
#include "game/skull/tutorial/BonewickVoiceTutorial.h"
#include "game/voice/tutorial/TutorialReactionBase.h"
#include "packages/audio/AudioAsset.h"

namespace WildWeave {

template <class TEvent>
class BaseVoiceTutorialReaction : public Verrin::WildWeave::Voice::TutorialReactionBase<TEvent, BonewickVoiceTutorial::Action> {
public:
    Engine::Handle<Verrin::Audio::AudioAsset> _dialog;

    void Execute(TEvent&, Verrin::Entities::Entity, Verrin::Entities::Entity) override {
        BonewickVoiceTutorial::SetNextAction(this->_action);
        if (_dialog.Get() != nullptr) BonewickVoiceTutorial::SetNextDialog(_dialog);
    }
};

} // namespace WildWeave
