#pragma once
// The skull's riddle game ("riddles", version 0): the identifiers of the riddles solved and of those
// skipped, each set stored as the list of its members.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "packages/common/collections/SerializableHashSet.h"
#include "packages/saving/SaveData.h"
#include "packages/saving/SaveFields.h"

namespace Verrin::Saving {

// A set is replaced as a whole by the members read; a repeated member counts once.
template <class T>
struct SaveValue<Common::SerializableHashSet<T>> {
    static SaveJsonValue Write(Common::SerializableHashSet<T>& set) {
        SaveJsonValue array = SaveJsonValue::array();
        for (const T& member : set) {
            T copy = member;
            array.push_back(SaveValue<T>::Write(copy));
        }
        return array;
    }
    static void Read(const SaveJsonValue& json, Common::SerializableHashSet<T>& set, std::string_view member) {
        if (!json.is_array()) Detail::WrongForm(member, "an array", json);
        Common::SerializableHashSet<T> read;
        for (const SaveJsonValue& item : json) {
            T element{};
            SaveValue<T>::Read(item, element, member);
            read.insert(std::move(element));
        }
        set = std::move(read);
    }
};

} // namespace Verrin::Saving

namespace Verrin::WildWeave::Save {

class RiddlesSaveData : public Saving::SaveData {
public:
    Common::SerializableHashSet<std::string> RiddlesFinished;
    Common::SerializableHashSet<std::string> RiddlesSkipped;

    int32_t Version() const override { return 0; }
    std::string Identifier() const override { return "riddles"; }
    void Reset() override {
        RiddlesFinished.clear();
        RiddlesSkipped.clear();
    }
    void SerializeFields(Saving::SaveFields& fields) override {
        fields("RiddlesFinished", RiddlesFinished);
        fields("RiddlesSkipped", RiddlesSkipped);
    }

    std::size_t RiddlesGiven() const noexcept { return RiddlesFinished.size() + RiddlesSkipped.size(); }
};

} // namespace Verrin::WildWeave::Save
