#pragma once
// Commands about the player's magic: call up a spell by its spoken name or a random one, clear the
// magic or an active spell, gather magic particles. Each intent has no fields; its nested Collection
// yields its templates. Main thread only.
#include <vector>

#include "game/voice/intents/BaseWWUtteranceCollection.h"
#include "packages/intents/Intent.h"

namespace Verrin::WildWeave::Voice::Intents {

struct ActivateSpellIntent final : Grammar::Intent {
    class Collection;
};
struct ClearMagicIntent final : Grammar::Intent {
    class Collection;
};
struct GatherMagicIntent final : Grammar::Intent {
    class Collection;
};

class ActivateSpellIntent::Collection final : public BaseWWUtteranceCollection<ActivateSpellIntent> {
public:
    std::vector<Grammar::UtteranceTemplate> GetUtterances() const override;
};

// Both templates share one verb word.
class ClearMagicIntent::Collection final : public BaseWWUtteranceCollection<ClearMagicIntent> {
public:
    std::vector<Grammar::UtteranceTemplate> GetUtterances() const override;
};

class GatherMagicIntent::Collection final : public BaseWWUtteranceCollection<GatherMagicIntent> {
public:
    std::vector<Grammar::UtteranceTemplate> GetUtterances() const override;
};

} // namespace Verrin::WildWeave::Voice::Intents
