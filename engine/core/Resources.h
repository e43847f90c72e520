#pragma once
// Data assets kept under a resources folder ("Unlockables", "Unlockables/Stickers"), loaded by folder
// and type. An added asset belongs to the engine from then on: it is freed when destroyed, and Reset (or
// the program's end) destroys whatever is left. Loading a folder includes its sub-folders, in the order
// the assets were added; destroyed assets are skipped. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace Engine {

class Resources {
public:
    // An asset made with new; a folder's name has no leading or trailing '/'.
    static void Add(std::string folder, Object* asset);

    template <class T>
    static std::vector<Handle<T>> LoadAll(std::string_view folder) {
        std::vector<Handle<T>> found;
        for (Object* asset : InFolder(folder))
            if (T* typed = dynamic_cast<T*>(asset)) found.emplace_back(typed);
        return found;
    }

    static void Reset();

private:
    static std::vector<Object*> InFolder(std::string_view folder);
};

} // namespace Engine
