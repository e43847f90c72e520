/*
 * Gives small-talk phrase collections short names for the word groups they share. Each accessor
 * returns a reference to a pointer held by the object behind Words::Get(), so templates using the
 * same shorthand refer to one word object.
 */
#pragma once
// The base of every small-talk collection: the catalogue's shorthands plus the shared character words
// (UtteranceCollectionWords). Adds no phrases before or after.
#include <memory>

#include "game/voice/intents/BaseWWUtteranceCollection.h"
#include "game/voice/intents/character/UtteranceCollectionWords.h"

namespace Verrin::WildWeave::Voice::Intents::Character {

// TIntent is only passed on to the base; the accessors do not depend on it. Words means the class
// in the Character namespace, not the one of the same name one namespace up.
template <class TIntent>
class BaseCharacterUtteranceCollection : public BaseWWUtteranceCollection<TIntent> {
public:
    using Words = ::Verrin::WildWeave::Voice::Intents::Character::UtteranceCollectionWords;

    static const std::shared_ptr<::Verrin::Intents::EitherWord>& whats() { return Words::Get().WhatIs; }
    static const std::shared_ptr<::Verrin::Intents::EitherWord>& whos() { return Words::Get().WhoIs; }
    static const std::shared_ptr<::Verrin::Intents::EitherWord>& hows() { return Words::Get().HowIs; }
    static const std::shared_ptr<::Verrin::Intents::EitherWord>& im() { return Words::Get().IAm; }
    static const std::shared_ptr<::Verrin::Intents::EitherWord>& youre() { return Words::Get().YouAre; }
    static const std::shared_ptr<::Verrin::Intents::EitherWord>& thats() { return Words::Get().ThatIs; }
    static const std::shared_ptr<::Verrin::Intents::EitherWord>& wasnt() { return Words::Get().WasNot; }
    static const std::shared_ptr<::Verrin::Intents::EitherWord>& no() { return Words::Get().No; }
    static const std::shared_ptr<::Verrin::Intents::EitherWord>& yes() { return Words::Get().Yes; }
    // The one accessor here whose word is an InterrogativeWord and not an EitherWord.
    static const std::shared_ptr<InterrogativeWord>& whatorwhos() { return Words::Get().Interrogative; }
};

} // namespace Verrin::WildWeave::Voice::Intents::Character
