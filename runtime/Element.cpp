#include "runtime/Element.h"

namespace bingo {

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
    children_.push_back(std::move(child));
    return *children_.back();
}

Element& Element::CloneInto(Element& parent) const {
    CloneMap map;
    std::vector<ScreenObject*> copies;
    // Copy first and append after, so cloning an element into itself cannot recurse.
    std::unique_ptr<Element> copy = CopySubtree(&parent, map, copies);
    parent.children_.push_back(std::move(copy));
    for (ScreenObject* object : copies) {
        object->RemapReferences(map);
    }
    return *parent.children_.back();
}

std::unique_ptr<Element> Element::CopySubtree(Element* parent, CloneMap& map,
                                              std::vector<ScreenObject*>& copies) const {
    auto copy = std::make_unique<Element>(name);
    copy->parent_ = parent;
    copy->position = position;
    copy->rotation = rotation;
    copy->scale = scale;
    copy->size = size;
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
        std::unique_ptr<ScreenObject> objectCopy = object->cloner_(*object);
        objectCopy->element_ = copy.get();
        objectCopy->cloner_ = object->cloner_;
        map.Add(object.get(), objectCopy.get());
        copies.push_back(objectCopy.get());
        copy->objects_.push_back(std::move(objectCopy));
    }
    copy->children_.reserve(children_.size());
    for (const auto& child : children_) {
        copy->children_.push_back(child->CopySubtree(copy.get(), map, copies));
    }
    return copy;
}

Stage* Element::GetStage() const {
    const Element* top = this;
    while (top->parent_ != nullptr) {
        top = top->parent_;
    }
    return top->stage_;
}

bool Element::IsShownInTree() const {
    for (const Element* e = this; e != nullptr; e = e->parent_) {
        if (!e->shown_) {
            return false;
        }
    }
    return true;
}

}  // namespace bingo
