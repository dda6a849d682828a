/*
 * Plays simulated hands in a sequence on the stage and reports progress in a text element.
 * simulatorRun sets up the run, then steps it until it is finished, yielding only when a step asks
 * for it.
 */
#include <string>

#include "play/GameCtrl.h"
#include "play/Language.h"
#include "runtime/Stage.h"

namespace bingo {
namespace {

constexpr float kDrawPause = 0.001f;

}  // namespace

bool GameCtrl::SimulatorRunning() const {
    const Stage* stage = GetStage();
    return stage != nullptr && stage->IsRunning(simulatorSequence);
}

Sequence GameCtrl::simulatorRun() {
    simulation.extraCount = 0;
    simulation.scapeCount = 0;
    simulation.iteration = 1000000;
    // Reached through the element at each change, so that the stage sees every one.
    Element* txt = simulator != nullptr ? simulator->Child(1) : nullptr;
    // Without a text to write to, the simulation still runs, silently.
    if (txt != nullptr && !txt->text) {
        txt = nullptr;
    }
    auto appendLine = [this, txt] {
        if (txt != nullptr) {
            txt->text->text += "\n";
            txt->text->text += simulatorLine();
        }
    };

    if (txt != nullptr) {
        txt->text->text = "WAIT " + std::to_string(simulation.iteration) + " HANDS. C " +
                          std::to_string(slot.data.cardOpen) + " B " +
                          std::to_string(slot.data.bet);
    }
    simulation.Begin(slot);
    while (!simulation.Finished(slot)) {
        // Checked before the step, so the line shows the figures as the previous step left them.
        if (SimulationRun::LineDue(slot)) {
            appendLine();
        }
        // Other steps follow one another without yielding; this short wait lets the stage go on.
        if (simulation.Step(slot).waitDue) {
            co_await Wait(kDrawPause);
        }
    }
    // Reports the final figures, whether or not a line was due.
    appendLine();
}

std::string GameCtrl::simulatorLine() const {
    // The qualifier is needed, as the member of the same name hides the free function.
    return bingo::simulatorLine(slot, language.GetDecimalChar()[0]);
}

}  // namespace bingo
