/*
 * Builds and clones the element tree and reports its changes to the stage it hangs from.
 * Transform, size and part changes go through Touch, which queues the element with the stage;
 * changes of visibility or of the tree's shape only raise the stage's structure counter. Outside a
 * stage both reports do nothing. Cloning copies a whole subtree first, then attaches it, then lets
 * the copied screen objects redirect their pointers.
 */
#include "runtime/Element.h"

#include "runtime/Stage.h"

namespace bingo {

namespace detail {

void NotePartChange(Element& element) {
    element.Touch(Element::kRepaint);
}

}  // namespace detail

Element::Element(std::string name) : name(std::move(name)) {}

Element::~Element() = default;

Element* Element::Child(int32_t index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return children_[static_cast<size_t>(index)].get();
}

Element& Element::AddChild(std::string childName) {
    auto child = std::make_unique<Element>(std::move(childName));
    child->parent_ = this;
    // The child takes the stage pointer here, as Touch and NoteStructure read it from the element
    // itself and never climb to the root.
    child->stage_ = stage_;
    children_.push_back(std::move(child));
    NoteStructure();
    return *children_.back();
}

Element& Element::CloneInto(Element& parent) const {
    CloneMap map;
    std::vector<ScreenObject*> copies;
    // Copy first and append after, so cloning an element into itself cannot recurse.
    std::unique_ptr<Element> copy = CopySubtree(&parent, map, copies);
    parent.children_.push_back(std::move(copy));
    Element& added = *parent.children_.back();
    // The copy already carries its own total, so only the parent and its ancestors still need it
    // added.
    parent.AddObjectsBelow(added.objectsBelow_);
    parent.NoteStructure();
    // Remapping waits until the map holds the whole subtree: an object may point at an element or
    // object that was copied after it.
    for (ScreenObject* object : copies) {
        object->RemapReferences(map);
    }
    return added;
}

std::unique_ptr<Element> Element::CopySubtree(Element* parent, CloneMap& map,
                                              std::vector<ScreenObject*>& copies) const {
    // The change flags and the stage's draw index and id are not copied; they keep their defaults,
    // so the copy starts as an element not yet drawn.
    auto copy = std::make_unique<Element>(name);
    copy->parent_ = parent;
    copy->stage_ = parent->stage_;
    copy->position_ = position_;
    copy->rotation_ = rotation_;
    copy->scale_ = scale_;
    copy->size_ = size_;
    copy->blocksPointer = blocksPointer;
    copy->image = image;
    copy->text = text;
    copy->outline = outline;
    copy->shadow = shadow;
    copy->button = button;
    copy->shown_ = shown_;
    map.Add(this, copy.get());
    copy->objects_.reserve(objects_.size());
    for (const auto& object : objects_) {
        // The stored cloner knows the object's concrete type, which this loop sees only as
        // ScreenObject. The owner and the cloner are then set again for the copy, so that it
        // belongs to the new element and can be cloned in turn.
        std::unique_ptr<ScreenObject> objectCopy = object->cloner_(*object);
        objectCopy->element_ = copy.get();
        objectCopy->cloner_ = object->cloner_;
        map.Add(object.get(), objectCopy.get());
        copies.push_back(objectCopy.get());
        copy->objects_.push_back(std::move(objectCopy));
    }
    copy->objectsBelow_ = static_cast<int32_t>(objects_.size());
    copy->children_.reserve(children_.size());
    for (const auto& child : children_) {
        copy->children_.push_back(child->CopySubtree(copy.get(), map, copies));
        copy->objectsBelow_ += copy->children_.back()->objectsBelow_;
    }
    return copy;
}

Stage* Element::GetStage() const {
    return stage_;
}

void Element::SetShown(bool shown) {
    if (shown_ != shown) {
        shown_ = shown;
        NoteStructure();
    }
}

bool Element::IsShownInTree() const {
    for (const Element* e = this; e != nullptr; e = e->parent_) {
        if (!e->shown_) {
            return false;
        }
    }
    return true;
}

void Element::SetPosition(Vec3 position) {
    if (!(position_ == position)) {
        position_ = position;
        Touch(kMoved);
    }
}

void Element::SetRotation(float degrees) {
    if (rotation_ != degrees) {
        rotation_ = degrees;
        Touch(kMoved);
    }
}

void Element::SetScale(Vec3 scale) {
    if (!(scale_ == scale)) {
        scale_ = scale;
        Touch(kMoved);
    }
}

void Element::SetSize(Vec2 size) {
    if (!(size_ == size)) {
        size_ = size;
        // The size moves no child: only the element's own draws change.
        Touch(kRepaint);
    }
}

void Element::Touch(uint8_t what) {
    if (stage_ == nullptr) {
        return;
    }
    // An element is queued only while it has no flags, so it has one entry however often it
    // changes. A move followed by a resize leaves one entry with flags 1 | 2 = 3.
    if (touched_ == 0) {
        stage_->touched_.push_back(this);
    }
    touched_ |= what;
}

void Element::NoteStructure() {
    if (stage_ != nullptr) {
        ++stage_->structure_;
    }
}

void Element::AddObjectsBelow(int32_t count) {
    for (Element* e = this; e != nullptr; e = e->parent_) {
        e->objectsBelow_ += count;
    }
}

}  // namespace bingo
