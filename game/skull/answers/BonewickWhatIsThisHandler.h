#pragma once
// "What is this": the skull names the object the question targets (BaseBonewickObjectIdentifyHandler).
// It also answers WhatIsThisEvent, which the skull raises on an object the player shows it (After band,
// order 0, on any entity): it answers about that event's target and consumes the event. Main thread
// only.
#include "game/concepts/events/WhatIsThisEvent.h"
#include "game/skull/answers/BaseBonewickObjectIdentifyHandler.h"
#include "game/voice/QuestionVoiceEvents.h"

namespace WildWeave {

class BonewickWhatIsThisHandler final : public BaseBonewickObjectIdentifyHandler<Verrin::WildWeave::Voice::WhatIsThisVoiceEvent> {
public:
    BonewickWhatIsThisHandler();
    BonewickWhatIsThisHandler(const BonewickWhatIsThisHandler& other);
    ~BonewickWhatIsThisHandler() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StopListeningToShownObjects();
    void OnShown(WhatIsThisEvent& shown, Verrin::Entities::Entity target, Verrin::Entities::Entity source);

    bool _listeningToShownObjects = false;
};

} // namespace WildWeave
