#pragma once

#include <type_traits>
#include <unordered_map>

namespace bingo {

class Element;
class ScreenObject;

/// Originals to copies of one clone: every element and screen object of the copied subtree.
class CloneMap {
public:
    void Add(const Element* original, Element* copy) { elements_[original] = copy; }
    void Add(const ScreenObject* original, ScreenObject* copy) { objects_[original] = copy; }

    /// The copy of original, or nullptr when it lies outside the copied subtree.
    Element* Find(const Element* original) const;
    ScreenObject* Find(const ScreenObject* original) const;

    /// Points ref at the copy of what it points at, when that lies inside the copied subtree.
    void Remap(Element*& ref) const {
        if (Element* copy = Find(ref)) {
            ref = copy;
        }
    }
    template <class T>
    void Remap(T*& ref) const {
        static_assert(std::is_base_of_v<ScreenObject, T>,
                      "CloneMap remaps pointers to elements and screen objects only");
        // A copy is made by T's own copy constructor, so it is a T as well.
        if (ScreenObject* copy = Find(static_cast<const ScreenObject*>(ref))) {
            ref = static_cast<T*>(copy);
        }
    }

private:
    std::unordered_map<const Element*, Element*> elements_;
    std::unordered_map<const ScreenObject*, ScreenObject*> objects_;
};

}  // namespace bingo
