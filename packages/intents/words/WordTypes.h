#pragma once
// The word kinds a stored phrase graph may hold, by full type name. The package's own kinds are
// registered by RegisterIntentsTypes(); the catalogue registers its words before it loads a graph.
// Registration is explicit (never a static initialiser) and may be repeated for the same name and
// factory. Not thread-safe: register at start-up.
#include <functional>
#include <string>
#include <string_view>

#include "packages/intents/words/UtteranceFwd.h"

namespace Verrin::Intents {

class WordTypes {
public:
    using Factory = std::function<WordPtr()>;

    // A later registration of the same name replaces the factory.
    static void Register(std::string fullTypeName, Factory factory);
    template <class W>
    static void Register() {
        Register(std::string(W().FullTypeName()), [] { return WordPtr(std::make_shared<W>()); });
    }
    // A new word of that kind with default fields; none for an unknown name.
    static WordPtr Create(std::string_view fullTypeName);
    static bool IsRegistered(std::string_view fullTypeName);
};

// Registers the package's word kinds, NumberComponent and the classifier's marker intent. Idempotent.
void RegisterIntentsTypes();

} // namespace Verrin::Intents
