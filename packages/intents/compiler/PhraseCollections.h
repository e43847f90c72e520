#pragma once
// The phrase collections one build of the phrase graph compiles, in the order they are added (the
// order decides child order among equal nodes and which template wins a shared end). A graph's
// registrar fills it:
//
//   void RegisterPhraseCollections(Verrin::Intents::PhraseCollections& collections) {
//       collections.SetName("Verrin.WildWeave.Voice");
//       collections.Add<MakeBiggerUtterances>().Add<StopUtterances>();
//   }
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "packages/intents/words/BaseUtteranceCollection.h"

namespace Verrin::Intents {

class PhraseCollections {
public:
    // The name recorded with the graph (its "assembly name").
    PhraseCollections& SetName(std::string name) {
        _name = std::move(name);
        return *this;
    }
    template <class T>
    PhraseCollections& Add() {
        _collections.push_back(std::make_unique<T>());
        return *this;
    }
    PhraseCollections& Add(std::unique_ptr<BaseUtteranceCollection> collection) {
        if (collection) _collections.push_back(std::move(collection));
        return *this;
    }
    PhraseCollections& AddAll(std::vector<std::unique_ptr<BaseUtteranceCollection>> collections) {
        for (auto& collection : collections) Add(std::move(collection));
        return *this;
    }

    const std::string& Name() const noexcept { return _name; }
    const std::vector<std::unique_ptr<BaseUtteranceCollection>>& Collections() const noexcept { return _collections; }

private:
    std::string _name;
    std::vector<std::unique_ptr<BaseUtteranceCollection>> _collections;
};

} // namespace Verrin::Intents
