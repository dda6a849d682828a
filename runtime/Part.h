#pragma once

#include <optional>
#include <utility>

namespace bingo {

class Element;

namespace detail {
/// Tells the element's stage that one of its parts may have changed.
void NotePartChange(Element& element);
}  // namespace detail

/// An optional part of an element (image, text, effect, button), used like std::optional.
/// Every way of reaching it for writing (->, *, value(), assignment, emplace, reset) tells the
/// element's stage that the element may have changed, so the next frame looks at it again; a
/// frame where nothing was reached that way draws nothing. A pointer or reference taken that
/// way is for the change at hand: one kept for a later frame changes the part unseen.
template <class T>
class Part {
public:
    explicit Part(Element& owner) : owner_(&owner) {}
    Part(const Part&) = delete;

    /// Copies the value only: the part stays its own element's.
    Part& operator=(const Part& other) {
        value_ = other.value_;
        Changed();
        return *this;
    }
    Part& operator=(const T& value) {
        value_ = value;
        Changed();
        return *this;
    }
    Part& operator=(T&& value) {
        value_ = std::move(value);
        Changed();
        return *this;
    }
    Part& operator=(const std::optional<T>& value) {
        value_ = value;
        Changed();
        return *this;
    }
    Part& operator=(std::nullopt_t) {
        reset();
        return *this;
    }

    explicit operator bool() const { return value_.has_value(); }
    bool has_value() const { return value_.has_value(); }
    operator const std::optional<T>&() const { return value_; }

    const T* operator->() const { return &*value_; }
    T* operator->() {
        Changed();
        return &*value_;
    }
    const T& operator*() const { return *value_; }
    T& operator*() {
        Changed();
        return *value_;
    }
    const T& value() const { return value_.value(); }
    T& value() {
        Changed();
        return value_.value();
    }
    template <class U>
    T value_or(U&& otherwise) const {
        return value_.value_or(std::forward<U>(otherwise));
    }
    template <class... Args>
    T& emplace(Args&&... args) {
        Changed();
        return value_.emplace(std::forward<Args>(args)...);
    }
    void reset() {
        value_.reset();
        Changed();
    }

    friend bool operator==(const Part& part, std::nullopt_t) { return !part.value_; }

private:
    void Changed() { detail::NotePartChange(*owner_); }

    std::optional<T> value_;
    Element* owner_;
};

}  // namespace bingo
