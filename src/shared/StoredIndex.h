// A choice read back from the preference store names an entry of a list by its index. The file can hold anything:
// an index that names no entry shows the first one, which every player owns.
#pragma once
#include <cstddef>

namespace lv {

inline int storedIndexOrFirst(int stored, std::size_t count) {
    return stored >= 0 && static_cast<std::size_t>(stored) < count ? stored : 0;
}

}  // namespace lv
