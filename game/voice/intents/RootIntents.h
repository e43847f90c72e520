#pragma once
// Commands that are no change of an object: asking for a thing, calling it over, stopping what goes
// on, travelling to a scene, and the menu commands. Each intent has no fields; its nested Collection
// yields its templates. Main thread only.
#include <vector>

#include "game/voice/intents/BaseWWUtteranceCollection.h"
#include "packages/intents/words/BaseFormattedUtteranceCollection.h"
#include "packages/intents/Intent.h"

namespace Verrin::WildWeave::Voice::Intents {

struct GiveMeThisIntent final : Grammar::Intent {
    class Collection;
};
struct MakeMoveIntent final : Grammar::Intent {
    class Collection;
};
struct StopIntent final : Grammar::Intent {
    class Collection;
};
struct TeleportIntent final : Grammar::Intent {
    class Collection;
};
struct OpenMenuIntent final : Grammar::Intent {
    class Collection;
};
struct CloseMenuIntent final : Grammar::Intent {
    class Collection;
};
struct RestartSceneIntent final : Grammar::Intent {
    class Collection;
};

class GiveMeThisIntent::Collection final : public BaseWWUtteranceCollection<GiveMeThisIntent> {
public:
    std::vector<Grammar::UtteranceTemplate> GetUtterances() const override;
};

class MakeMoveIntent::Collection final : public BaseWWUtteranceCollection<MakeMoveIntent> {
public:
    std::vector<Grammar::UtteranceTemplate> GetUtterances() const override;
};

// Its objects are four plain words, not a target.
class StopIntent::Collection final : public Grammar::BaseFormattedUtteranceCollection<StopIntent> {
public:
    std::vector<Grammar::UtteranceTemplate> GetUtterances() const override;
};

// A new scene word each time the template is yielded; it knows the registered scene names.
class TeleportIntent::Collection final : public BaseWWUtteranceCollection<TeleportIntent> {
public:
    std::vector<Grammar::UtteranceTemplate> GetUtterances() const override;
};

class OpenMenuIntent::Collection final : public Grammar::BaseFormattedUtteranceCollection<OpenMenuIntent> {
public:
    std::vector<Grammar::UtteranceTemplate> GetUtterances() const override;
};

class CloseMenuIntent::Collection final : public Grammar::BaseFormattedUtteranceCollection<CloseMenuIntent> {
public:
    std::vector<Grammar::UtteranceTemplate> GetUtterances() const override;
};

class RestartSceneIntent::Collection final : public Grammar::BaseFormattedUtteranceCollection<RestartSceneIntent> {
public:
    std::vector<Grammar::UtteranceTemplate> GetUtterances() const override;
};

} // namespace Verrin::WildWeave::Voice::Intents
