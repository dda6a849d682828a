/*
 * Finds copies by the original's address; one never added gives nullptr, on which Remap leaves the
 * reference unchanged.
 */
#include "runtime/CloneMap.h"

namespace bingo {

Element* CloneMap::Find(const Element* original) const {
    auto it = elements_.find(original);
    return it == elements_.end() ? nullptr : it->second;
}

ScreenObject* CloneMap::Find(const ScreenObject* original) const {
    auto it = objects_.find(original);
    return it == objects_.end() ? nullptr : it->second;
}

}  // namespace bingo
