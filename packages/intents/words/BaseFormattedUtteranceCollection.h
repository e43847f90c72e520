#pragma once
// The collection of intent T: its templates (GetUtterances) besides the before- and after-utterances
// of every collection. T is registered as an intent type when the collection adds its templates.
#include <string>
#include <vector>

#include "engine/base/TypeId.h"
#include "engine/text/Hash128.h"
#include "packages/intents/words/BaseUtteranceCollection.h"
#include "packages/intents/classifier/IntentClassifier.h"

namespace Verrin::Intents {

// What every formatted collection has, whatever its intent type (the speech grammar reads it).
class FormattedUtteranceCollectionBase : public BaseUtteranceCollection {
public:
    virtual std::vector<UtteranceTemplate> GetUtterances() const = 0;
};

template <class T>
class BaseFormattedUtteranceCollection : public FormattedUtteranceCollectionBase {
public:

    // The before- and after-utterances, then every template as one of T; the total count.
    int32_t AddUtterances(IntentClassifier& intentClassifier) override {
        int32_t count = BaseUtteranceCollection::AddUtterances(intentClassifier);
        for (const UtteranceTemplate& text : GetUtterances()) {
            intentClassifier.AddUtterance(ParseString(text), Engine::TypeId::Of<T>());
            ++count;
        }
        return count;
    }

    void AppendHash(Engine::Hash128& hash) const override {
        BaseUtteranceCollection::AppendHash(hash);
        BaseUtteranceCollection::AppendHash(GetUtterances(), hash);
    }
};

} // namespace Verrin::Intents
