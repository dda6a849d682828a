#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "play/AudioCtrl.h"
#include "play/BingoCard.h"
#include "play/HandRecall.h"
#include "play/Language.h"
#include "play/ResourcesCtrl.h"
#include "runtime/Element.h"
#include "runtime/ScreenObject.h"
#include "runtime/SpriteCatalog.h"

namespace bingo {

/// The recall screen's controller: one of the last hands at a time, newest first, with the
/// four cards marked as they ended (the card views of the play screen), the balls drawn,
/// the extra balls with their prices, the stake and the win; OLDER and NEWER step through
/// them.
class RecallCtrl : public ScreenObject {
public:
    static constexpr int32_t kCards = 4;
    /// Balls per line of the balls text.
    static constexpr int32_t kBallsPerLine = 15;

    /// sprites (not owned) fills the cards' pictures at set-up and must outlive it.
    explicit RecallCtrl(SpriteCatalog& sprites) : sprites_(&sprites) {}

    // --- layout references
    AudioCtrl* audioCtrl = nullptr;
    const HandRecall* recall = nullptr;
    std::array<BingoCard*, kCards> cards{};
    /// "HAND 3 OF 20", the hand's time, the balls, the extra balls, the stake and win, the
    /// patterns paid; and the words shown when there is no hand yet.
    Element* txtTitle = nullptr;
    Element* txtTime = nullptr;
    Element* txtBalls = nullptr;
    Element* txtExtras = nullptr;
    Element* txtSummary = nullptr;
    Element* txtPaid = nullptr;
    Element* txtEmpty = nullptr;
    /// The cards' holder, hidden while there is no hand.
    Element* cardHolder = nullptr;
    /// OLDER and NEWER: pressable only while there is a hand that way.
    Element* btOlder = nullptr;
    Element* btNewer = nullptr;
    Language language;

    /// The hand shown, 0 the oldest kept; the newest when the screen is entered.
    int32_t shown = 0;

    void OnCreate() override;
    /// Shows the newest hand (the menu controller calls it as it opens the screen).
    void Enter();
    /// OLDER (false) and NEWER (true), stopping at either end.
    void OnClickStep(bool newer);
    /// Rewrites the screen for the hand shown.
    void Show();

    /// The texts for a hand in language id, for the screen and its tests.
    static std::string TitleText(int32_t index, int32_t count, int32_t id);
    static std::string TimeText(int64_t unixSeconds);
    static std::string BallsText(const HandRecord& hand, int32_t id);
    static std::string ExtrasText(const HandRecord& hand, int32_t id);
    static std::string SummaryText(const HandRecord& hand, int32_t id);
    static std::string PaidText(const HandRecord& hand, int32_t id);
    /// The cells of card whose numbers were drawn in the hand.
    static uint32_t MarkedCells(const HandRecord& hand, int32_t card);

    void RemapReferences(const CloneMap& map) override;

private:
    SpriteCatalog* sprites_;
    ResourcesCtrl resources_;
    bool cardsReady_ = false;
};

}  // namespace bingo
