/*
 * Looks up the stage through the element each time; without an element or a stage, a sequence is
 * dropped unstarted.
 */
#include "runtime/ScreenObject.h"

#include "runtime/Element.h"
#include "runtime/Stage.h"

namespace bingo {

Stage* ScreenObject::GetStage() const {
    return element_ == nullptr ? nullptr : element_->GetStage();
}

SequenceHandle ScreenObject::StartSequence(Sequence seq) {
    Stage* stage = GetStage();
    if (stage == nullptr) {
        return {};
    }
    return stage->Start(std::move(seq));
}

}  // namespace bingo
