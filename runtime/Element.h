#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/Affine2D.h"
#include "runtime/Button.h"
#include "runtime/CloneMap.h"
#include "runtime/Effect.h"
#include "runtime/Image.h"
#include "runtime/Part.h"
#include "runtime/ScreenObject.h"
#include "runtime/Text.h"
#include "runtime/Vector.h"

namespace bingo {

class Stage;

/// A node of the screen tree. Coordinates are layout units, y up, origin at the parent's
/// centre; the local map is scale, then rotation (degrees counter-clockwise), then position.
/// Parts are optional fields; screen objects are attached with AddObject.
/// Elements live as long as their tree: there is no removal.
///
/// The stage draws again only what changed, so every change goes through a way it sees: the
/// setters for the transform and visibility (the fields read as before), and the parts, whose
/// every write access tells the stage (see Part).
class Element {
private:
    Vec3 position_;
    float rotation_ = 0.0f;
    Vec3 scale_{1.0f, 1.0f, 1.0f};
    Vec2 size_{100.0f, 100.0f};

public:
    explicit Element(std::string name = {});
    ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    std::string name;
    // Read-only: set them with SetPosition, SetRotation, SetScale and SetSize.
    const Vec3& position = position_;
    const float& rotation = rotation_;
    const Vec3& scale = scale_;
    const Vec2& size = size_;  // the drawn and clickable rectangle, centred on the origin
    // While shown, stops clicks from reaching buttons drawn before it under its rectangle.
    bool blocksPointer = false;

    Part<Image> image{*this};
    Part<Text> text{*this};
    Part<Effect> outline{*this};
    Part<Effect> shadow{*this};
    Part<Button> button{*this};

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
    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }
    void SetShown(bool shown);
    /// The element's own flag, as last set.
    bool IsShown() const { return shown_; }
    /// True when it and every ancestor are shown.
    bool IsShownInTree() const;

    // --- transform
    void SetPosition(float x, float y, float z = 0.0f) { SetPosition(Vec3{x, y, z}); }
    void SetPosition(Vec3 position);
    /// Degrees, counter-clockwise.
    void SetRotation(float degrees);
    void SetScale(float x, float y, float z = 1.0f) { SetScale(Vec3{x, y, z}); }
    void SetScale(Vec3 scale);
    void SetSize(float width, float height) { SetSize(Vec2{width, height}); }
    void SetSize(Vec2 size);
    /// The text part's font size, in layout units; nothing without a text part.
    void SetFontSize(float fontSize) {
        const Element& self = *this;
        if (self.text && self.text->fontSize != fontSize) {
            text->fontSize = fontSize;
        }
    }
    /// Where the text part sits in the rectangle; nothing without a text part.
    void SetTextAlign(TextAlign align) {
        const Element& self = *this;
        if (self.text && self.text->align != align) {
            text->align = align;
        }
    }
    /// How the text part's lines meet its rectangle's width; nothing without a text part.
    void SetTextWrap(TextWrap wrap) {
        const Element& self = *this;
        if (self.text && self.text->wrap != wrap) {
            text->wrap = wrap;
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
    friend void detail::NotePartChange(Element& element);

    // What changed since the stage last looked at the element.
    static constexpr uint8_t kMoved = 1;    // its transform, so its whole subtree
    static constexpr uint8_t kRepaint = 2;  // one of its parts, or how its button looks

    std::unique_ptr<Element> CopySubtree(Element* parent, CloneMap& map,
                                         std::vector<ScreenObject*>& copies) const;
    /// Records a change for the stage's next frame.
    void Touch(uint8_t what);
    /// Tells the stage that what is shown, or what hangs from the tree, changed.
    void NoteStructure();
    /// Counts `count` more screen objects in this subtree, up to the root.
    void AddObjectsBelow(int32_t count);

    Element* parent_ = nullptr;
    Stage* stage_ = nullptr;  // the stage of the tree, on every element of it
    bool shown_ = true;
    uint8_t touched_ = 0;       // kMoved | kRepaint since the stage last looked
    int32_t objectsBelow_ = 0;  // screen objects on this element and its descendants
    int32_t drawIndex_ = -1;    // where the stage keeps its draws; -1 while not drawn
    uint32_t drawId_ = 0;       // the stage's steady name of its draws; 0 until first drawn
    Affine2D world_;            // local layout units to pixels, while drawn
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
    AddObjectsBelow(1);
    NoteStructure();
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
