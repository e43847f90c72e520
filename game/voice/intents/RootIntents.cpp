/*
 * Lists the sentences for requests that do not alter an object: handing it over, moving it closer,
 * stopping, travelling, menus and restarting. Each method returns complete templates, mixing fixed
 * words with target() or a scene word where the object is open.
 */
#include "game/voice/intents/RootIntents.h"

#include <memory>

#include "game/voice/intents/TeleportSceneWord.h"

namespace Verrin::WildWeave::Voice::Intents {

namespace {
using T = Grammar::UtteranceTemplate;
} // namespace

std::vector<T> GiveMeThisIntent::Collection::GetUtterances() const {
    // Two templates are needed because "me" comes before the target in one order and after it in
    // the other.
    return {T("give me {0}", target()), T("give {0} to me", target())};
}

std::vector<T> MakeMoveIntent::Collection::GetUtterances() const {
    // Yields "to me", "here" or "over here", built anew for each sentence. It is not optional
    // where used, so "bring" and a target alone do not match.
    const auto here = [] { return either({"to me", T("{0} here", opt("over"))}); };
    return {
        T("bring me {0}", target()),
        T("bring {0} {1}", target(), here()),
        T("make {0} {1} {2}", target(), either({"move", "come", "fly", "float"}), here()),
    };
}

std::vector<T> StopIntent::Collection::GetUtterances() const {
    return {T("make {0} {1}", either({"everything", "this", "it", "that"}), either({"stop", "end"}))};
}

std::vector<T> TeleportIntent::Collection::GetUtterances() const {
    // "to" is fixed text and must be spoken, while "me" and the article may be left out.
    return {T("{0} {1} to {2} {3}", either({"teleport", "take", "transport", "move"}), opt("me"),
              opt(either({"the", "my", "a", "an"})), std::make_shared<TeleportSceneWord>())};
}

std::vector<T> OpenMenuIntent::Collection::GetUtterances() const {
    return {T("open {0} {1}", opt("the"), either({"menu", "settings"}))};
}

std::vector<T> CloseMenuIntent::Collection::GetUtterances() const {
    return {T("close {0} {1}", opt("the"), either({"menu", "settings"}))};
}

std::vector<T> RestartSceneIntent::Collection::GetUtterances() const {
    // "reset" is also a ClearMagicIntent verb with the same priority of 10, so the noun, "scene"
    // or "magic", decides between them.
    return {T("{0} {1} {2}", priority(either({"restart", "reset", "reload", "clean", "restore"}), 10),
              opt(either({"the", "my"})), either({"scene", "room", "level", "world"}))};
}

} // namespace Verrin::WildWeave::Voice::Intents
