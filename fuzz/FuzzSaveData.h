/*
 * Fixes the data that a seed writer and a fuzz target must agree on: a record with scalar, text,
 * enum, nested and list fields, and a constant key and vector, so that an entry enciphered in one
 * program can be deciphered in another. FuzzSaveData names its members in SerializeFields, and
 * Inner lists its own the same way. Reset repeats the member initialisers by hand, so a default
 * has to change in both places.
 */
#pragma once
// The save record the save-file target reads and the seed writer writes: every value form, with the
// fuzzing cipher. Fuzzing material only; the game reads its key from the installation.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "packages/saving/SaveData.h"
#include "packages/saving/SaveFields.h"

namespace Fuzz {

using Verrin::Saving::SaveData;
using Verrin::Saving::SaveFields;

inline constexpr std::array<uint8_t, 32> Key{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                                      16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
inline constexpr std::array<uint8_t, 16> Vector{0xf0, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7,
                                         0xf8, 0xf9, 0xfa, 0xfb, 0xfc, 0xfd, 0xfe, 0xff};

enum class Mode : int32_t { Walk = 0, Run = 1 };

struct Inner {
    bool flag = false;
    std::vector<float> weights;
    void SerializeFields(SaveFields& fields) {
        fields("flag", flag);
        fields("weights", weights);
    }
};

// A record with every value form.
class FuzzSaveData : public SaveData {
public:
    int32_t count = 0;
    int64_t total = 0;
    uint8_t small = 0;
    float ratio = 1.0f;
    double exact = 0.0;
    std::string label = "none";
    std::vector<std::string> tags;
    Mode mode = Mode::Walk;
    Inner inner;
    std::vector<Inner> inners;

    int32_t Version() const override { return 2; }
    std::string Identifier() const override { return "fuzz"; }
    // The save-file target demands that a refused read leaves the JSON of a freshly made record,
    // so a value here that differs from its initialiser would break that check if the read resets
    // the record.
    void Reset() override {
        count = 0;
        total = 0;
        small = 0;
        ratio = 1.0f;
        exact = 0.0;
        label = "none";
        tags.clear();
        mode = Mode::Walk;
        inner = Inner{};
        inners.clear();
    }
    void SerializeFields(SaveFields& fields) override {
        fields("count", count);
        fields("total", total);
        fields("small", small);
        fields("ratio", ratio);
        fields("exact", exact);
        fields("label", label);
        fields("tags", tags);
        fields("mode", mode);
        fields("inner", inner);
        fields("inners", inners);
    }
};

} // namespace Fuzz
