#pragma once
// A voice suggestion: a short sequence of words in sentence order, with an id and a weight. Suggestions
// that share an id (the members of one combined template) count as the same suggestion wherever
// suggestions are compared: equality and the hash are the id's. Ids come from one counter for the
// whole run (the first is 1). Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/voice/suggestions/VoiceSuggestionWords.h"

namespace Verrin::WildWeave::Voice {

class IVoiceSuggestion {
public:
    virtual ~IVoiceSuggestion() = default;
    virtual int32_t WordCount() const = 0;
    virtual const WordPtr& GetWord(int32_t index) const = 0;
    virtual float Weight() const = 0;
    virtual void SetWeight(float weight) = 0;
    // What equality compares.
    virtual uint32_t Id() const = 0;

protected:
    IVoiceSuggestion() = default;
    IVoiceSuggestion(const IVoiceSuggestion&) = default;
    IVoiceSuggestion& operator=(const IVoiceSuggestion&) = default;
};

// The item of an entity's suggestion list (ListComponent<VoiceSuggestionPtr>), oldest first.
using VoiceSuggestionPtr = std::shared_ptr<IVoiceSuggestion>;

class VoiceSuggestion final : public IVoiceSuggestion {
public:
    VoiceSuggestion(std::vector<WordPtr> words, uint32_t id, float weight = 1.0f)
        : _words(std::move(words)), _id(id), _weight(weight) {}

    // Increments the run's counter and answers the new value.
    static uint32_t GetNextID() noexcept { return ++_idCounter; }

    int32_t WordCount() const override { return static_cast<int32_t>(_words.size()); }
    // ArgumentOutOfRangeException outside the words.
    const WordPtr& GetWord(int32_t index) const override;
    float Weight() const override { return _weight; }
    void SetWeight(float weight) override { _weight = weight; }
    uint32_t Id() const override { return _id; }

    bool Equals(const VoiceSuggestion& other) const noexcept { return this == &other || _id == other._id; }
    friend bool operator==(const VoiceSuggestion& a, const VoiceSuggestion& b) noexcept { return a.Equals(b); }
    std::size_t GetHashCode() const noexcept { return _id; }
    // GenerateVariation for the null entity at iteration 0.
    std::string ToString() const;

private:
    inline static uint32_t _idCounter = 0;
    std::vector<WordPtr> _words;
    uint32_t _id;
    float _weight;
};

// Visits the words in sentence order: MoveNext, then Current.
class VoiceSuggestionWordEnumerator {
public:
    explicit VoiceSuggestionWordEnumerator(const IVoiceSuggestion& suggestion) noexcept : _voiceSuggestion(&suggestion) {}
    bool MoveNext() { return ++_index < _voiceSuggestion->WordCount(); }
    const WordPtr& Current() const { return _voiceSuggestion->GetWord(_index); }

private:
    const IVoiceSuggestion* _voiceSuggestion; // frame-local
    int32_t _index = -1;
};

struct VoiceSuggestionExtensions {
    VoiceSuggestionExtensions() = delete;

    static VoiceSuggestionWordEnumerator GetEnumerator(const IVoiceSuggestion& suggestion) noexcept {
        return VoiceSuggestionWordEnumerator(suggestion);
    }
    // The whole sentence, seeded by the iteration: each word shown when its Chance beats a draw.
    static std::string GenerateVariation(const IVoiceSuggestion& suggestion, const SuggestionContext& context, int32_t iteration);
};

} // namespace Verrin::WildWeave::Voice

template <>
struct std::hash<Verrin::WildWeave::Voice::VoiceSuggestion> {
    std::size_t operator()(const Verrin::WildWeave::Voice::VoiceSuggestion& s) const noexcept { return s.GetHashCode(); }
};
