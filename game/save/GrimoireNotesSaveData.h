#pragma once
// The numbers of the grimoire pages whose notes are finished ("Grimoire Pages", version 0). A page adds
// its number once; the page spawner skips listed pages.
#include <cstdint>
#include <string>
#include <vector>

#include "packages/saving/SaveData.h"

namespace Verrin::WildWeave::Save {

class GrimoireNotesSaveData : public Saving::SaveData {
public:
    std::vector<int32_t> PageNumber;

    int32_t Version() const override { return _version; }
    std::string Identifier() const override { return _identifier; }
    void Reset() override { PageNumber.clear(); }
    void SerializeFields(Saving::SaveFields& fields) override { fields("PageNumber", PageNumber); }

private:
    const std::string _identifier = "Grimoire Pages";
    const int32_t _version = 0;
};

} // namespace Verrin::WildWeave::Save
