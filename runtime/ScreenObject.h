#pragma once

#include <limits>
#include <memory>

#include "runtime/CloneMap.h"
#include "runtime/Sequence.h"

namespace bingo {

class Element;
class Stage;

/// A behaviour attached to an element. Derive, override what you need, attach with
/// Element::AddObject<T>(). Cloning an element copies its screen objects with their copy
/// constructors; override RemapReferences to point element or screen-object fields at the
/// copies inside the cloned subtree.
class ScreenObject {
public:
    virtual ~ScreenObject() = default;

    /// Runs once, before the first tick, in the first frame the element is shown in the tree.
    virtual void OnCreate() {}

    /// Runs every frame while the element is shown in the tree; dt is the frame time in seconds.
    virtual void Tick(float dt) {
        (void)dt;
        plainTick_ = true;  // this one does nothing
    }

    /// Marks "not by itself" in ChangesIn.
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    /// Seconds from now until Tick next changes something by itself, with nothing else
    /// happening (no input, no sequence, no other object): 0 when it may in any frame (an
    /// animation, a count of frames), kNever when it only follows what others change. The
    /// window's loop sleeps through frames that nothing needs, to the frame where the
    /// earliest shown object or sequence is due; the frames slept through are run as one, so
    /// timers see the time that passed. By default 0 for an object with a Tick of its own,
    /// kNever for one without.
    virtual double ChangesIn() const { return plainTick_ ? kNever : 0.0; }

    /// Runs on a fresh copy after a clone, with the whole copied subtree in map.
    virtual void RemapReferences(const CloneMap& map) { (void)map; }

    /// The element this object is attached to.
    Element& GetElement() const { return *element_; }

    /// The stage of the element's tree; nullptr while the element is outside one.
    Stage* GetStage() const;

    /// Starts seq on this element's stage (its first step runs now); a none handle, and the
    /// sequence dropped, when the element is outside a stage.
    SequenceHandle StartSequence(Sequence seq);

    /// True once OnCreate has run.
    bool IsCreated() const { return created_; }

protected:
    ScreenObject() = default;
    // A copy belongs to no element yet and has not been created.
    ScreenObject(const ScreenObject&) {}
    ScreenObject& operator=(const ScreenObject&) = delete;

private:
    friend class Element;
    friend class Stage;
    using Cloner = std::unique_ptr<ScreenObject> (*)(const ScreenObject&);

    Element* element_ = nullptr;
    Cloner cloner_ = nullptr;
    bool created_ = false;
    bool plainTick_ = false;
};

}  // namespace bingo
