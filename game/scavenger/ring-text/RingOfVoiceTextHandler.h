#pragma once
// One word of the voice text ring, on an object with a RichText label and a TextAnimation.
//
// ShowWord sizes the label's rectangle to the word (rich-text tags left out of the measure), shows a
// word of the filter list as red shaking symbols of its length, types the text out, and for a
// successful command, 0.8 s later (real time, standing still while paused), punches the text and takes
// its colour from its face colour to green over 1 s. A word entity with CappedWordComponent waits 1.75 s, lets its text disappear and then shows
// the capped number in the "Yellow to green" gradient. Taken from a pool, a word is opaque again in
// the colour it was made with. Main thread only.
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/Routine.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnimation.h"
#include "packages/common/scene-objects/ISpawnable.h"
#include "packages/common/text/WordCollection.h"
#include "packages/common/wiring/GetComponentAttribute.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace Scavenger_Update {

class RingOfVoiceTextHandler : public Verrin::Common::WiredComponent<RingOfVoiceTextHandler>,
                               public Verrin::Common::ISpawnable {
public:
    static constexpr float SuccessDelay = 0.8f;
    static constexpr float CappedNumberDelay = 1.75f;

    static constexpr auto Wiring() {
        using namespace Verrin::Common;
        return WireFields(GetComponentInParentsAttribute(&RingOfVoiceTextHandler::_entity),
                          GetComponentAttribute(&RingOfVoiceTextHandler::_richText),
                          GetComponentAttribute(&RingOfVoiceTextHandler::_textAnimation));
    }

    RingOfVoiceTextHandler();
    static void CopyFields(const RingOfVoiceTextHandler& from, RingOfVoiceTextHandler& to);

    // Editor data: the words to hide.
    void SetWordFilter(std::shared_ptr<Verrin::Common::WordCollection> words) { _wordFilter = std::move(words); }

    void ShowWord(const std::string& word, bool wasSuccessful);

    // n symbols of BlurSymbols, none equal to the one before it, in a shake of amplitude 0.01.
    static std::string CreateBlurredWord(int n);

    void OnSpawned(bool firstSpawn) override;

protected:
    void Awake() override;

private:
    void PlaySuccessEffect();
    Engine::Routine ShowCappedNumber(int32_t number);

    Engine::Handle<Engine::TextAnimation> _textAnimation;
    Engine::Handle<Engine::RichText> _richText;
    std::shared_ptr<Verrin::Common::WordCollection> _wordFilter;
    Verrin::Entities::Entity _entity;
    Engine::Color _originalColor{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace Scavenger_Update
