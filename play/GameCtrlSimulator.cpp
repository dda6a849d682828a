#include <string>

#include "play/GameCtrl.h"
#include "play/Language.h"

namespace bingo {
namespace {

// Clears the running flag however the run's frame goes away: at its end, or stopped.
struct RunningFlag {
    bool& flag;
    explicit RunningFlag(bool& f) : flag(f) { flag = true; }
    ~RunningFlag() { flag = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;
};

constexpr float kDrawPause = 0.001f;

}  // namespace

Sequence GameCtrl::simulatorRun() {
    const RunningFlag running(simulatorRunning);
    simulation.extraCount = 0;
    simulation.scapeCount = 0;
    simulation.iteration = 1000000;
    Element* panelText = simulator != nullptr ? simulator->Child(1) : nullptr;
    Text* txt = panelText != nullptr && panelText->text ? &*panelText->text : nullptr;
    auto appendLine = [this, txt] {
        if (txt != nullptr) {
            txt->text += "\n";
            txt->text += simulatorLine();
        }
    };

    if (txt != nullptr) {
        txt->text = "WAIT " + std::to_string(simulation.iteration) + " HANDS. C " +
                    std::to_string(slot.data.cardOpen) + " B " + std::to_string(slot.data.bet);
    }
    simulation.Begin(slot);
    while (!simulation.Finished(slot)) {
        if (SimulationRun::LineDue(slot)) {
            appendLine();
        }
        if (simulation.Step(slot).waitDue) {
            co_await Wait(kDrawPause);
        }
    }
    appendLine();
}

std::string GameCtrl::simulatorLine() const {
    return bingo::simulatorLine(slot, Language::GetDecimalChar()[0]);
}

}  // namespace bingo
