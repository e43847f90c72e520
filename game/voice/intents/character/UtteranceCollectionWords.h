#pragma once
// The words every small-talk collection shares, made once on first use: one interrogative word and
// nine either-words. Each collection names the same objects, so the graph shares their nodes.
#include <memory>

#include "game/voice/intents/InterrogativeWord.h"
#include "packages/intents/words/EitherWord.h"

namespace Verrin::WildWeave::Voice::Intents::Character {

struct UtteranceCollectionWords {
    std::shared_ptr<InterrogativeWord> Interrogative;
    std::shared_ptr<::Verrin::Intents::EitherWord> WhatIs;
    std::shared_ptr<::Verrin::Intents::EitherWord> WhoIs;
    std::shared_ptr<::Verrin::Intents::EitherWord> HowIs;
    std::shared_ptr<::Verrin::Intents::EitherWord> IAm;
    std::shared_ptr<::Verrin::Intents::EitherWord> YouAre;
    std::shared_ptr<::Verrin::Intents::EitherWord> ThatIs;
    std::shared_ptr<::Verrin::Intents::EitherWord> WasNot;
    std::shared_ptr<::Verrin::Intents::EitherWord> No;
    std::shared_ptr<::Verrin::Intents::EitherWord> Yes;

    static const UtteranceCollectionWords& Get();
};

} // namespace Verrin::WildWeave::Voice::Intents::Character
