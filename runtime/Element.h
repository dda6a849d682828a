#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/Button.h"
#include "runtime/CloneMap.h"
#include "runtime/Effect.h"
#include "runtime/Image.h"
#include "runtime/ScreenObject.h"
#include "runtime/Text.h"
#include "runtime/Vector.h"

namespace bingo {

class Stage;

/// A node of the screen tree. Coordinates are layout units, y up, origin at the parent's
/// centre; the local map is scale, then rotation (degrees counter-clockwise), then position.
/// Parts are plain optional fields; screen objects are attached with AddObject.
/// Elements live as long as their tree: there is no removal.
class Element {
public:
    explicit Element(std::string name = {});
    ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    std::string name;
    Vec3 position;
    float rotation = 0.0f;
    Vec3 scale{1.0f, 1.0f, 1.0f};
    Vec2 size{100.0f, 100.0f};  // the drawn and clickable rectangle, centred on the origin
    // While shown, stops clicks from reaching buttons drawn before it under its rectangle.
    bool blocksPointer = false;

    std::optional<Image> image;
    std::optional<Text> text;
    std::optional<Effect> outline;
    std::optional<Effect> shadow;
    std::optional<Button> button;

    // --- tree
    /// The parent; nullptr for a root.
    Element* Parent() const { return parent_; }
    int32_t ChildCount() const { return static_cast<int32_t>(children_.size()); }
    /// Child at index, or nullptr when index is out of range.
    Element* Child(int32_t index) const;
    /// Appends a new empty child and returns it.
    Element& AddChild(std::string childName = {});
    /// Appends a deep copy of this subtree (parts, screen objects) to parent and returns it;
    /// each copied screen object then gets RemapReferences with the whole copy.
    Element& CloneInto(Element& parent) const;
    /// The stage whose root this tree hangs from; nullptr outside a stage.
    Stage* GetStage() const;

    // --- visibility: a hidden element hides its subtree (not ticked, drawn nor clicked)
    void Show() { shown_ = true; }
    void Hide() { shown_ = false; }
    void SetShown(bool shown) { shown_ = shown; }
    /// The element's own flag, as last set.
    bool IsShown() const { return shown_; }
    /// True when it and every ancestor are shown.
    bool IsShownInTree() const;

    // --- transform helpers
    void SetPosition(float x, float y, float z = 0.0f) { position = {x, y, z}; }
    void SetScale(float x, float y, float z = 1.0f) { scale = {x, y, z}; }
    void SetSize(float width, float height) { size = {width, height}; }
    /// The text part's font size, in layout units; nothing without a text part.
    void SetFontSize(float fontSize) {
        if (text) {
            text->fontSize = fontSize;
        }
    }

    // --- screen objects
    /// Attaches a new T built from args. T is copied when the element is cloned.
    template <class T, class... Args>
    T& AddObject(Args&&... args);
    /// The first attached screen object of type T (or derived), or nullptr.
    template <class T>
    T* FindObject() const;
    int32_t ObjectCount() const { return static_cast<int32_t>(objects_.size()); }
    ScreenObject& ObjectAt(int32_t index) const { return *objects_[static_cast<size_t>(index)]; }

private:
    friend class Stage;

    std::unique_ptr<Element> CopySubtree(Element* parent, CloneMap& map,
                                         std::vector<ScreenObject*>& copies) const;

    Element* parent_ = nullptr;
    Stage* stage_ = nullptr;  // set on a stage's root only
    bool shown_ = true;
    std::vector<std::unique_ptr<Element>> children_;
    std::vector<std::unique_ptr<ScreenObject>> objects_;
};

template <class T, class... Args>
T& Element::AddObject(Args&&... args) {
    static_assert(std::is_base_of_v<ScreenObject, T>, "AddObject takes a ScreenObject type");
    static_assert(std::is_copy_constructible_v<T>,
                  "screen objects are cloned by copy: give the type a copy constructor");
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *object;
    ScreenObject& base = ref;
    base.element_ = this;
    base.cloner_ = [](const ScreenObject& original) -> std::unique_ptr<ScreenObject> {
        return std::make_unique<T>(static_cast<const T&>(original));
    };
    objects_.push_back(std::move(object));
    return ref;
}

template <class T>
T* Element::FindObject() const {
    for (const auto& object : objects_) {
        if (auto* found = dynamic_cast<T*>(object.get())) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace bingo
