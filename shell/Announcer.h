#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "play/Language.h"
#include "runtime/ScreenObject.h"

namespace bingo {

class GameCtrl;

/// What a player who cannot see the screen must be told as it happens, in short sentences in
/// the language in force: the screen that opens, the balls as they drop (a few together when
/// they come quickly), the prizes one ball short, the price of the next extra ball, a hand's win
/// or that it paid nothing, the jackpot, a refused hand, automatic play going on and off. It
/// watches the game once a frame and changes nothing; a browser page reads the news out (a
/// screen reader's live region).
class Announcer : public ScreenObject {
public:
    /// Balls that drop closer together than this are told together.
    static constexpr float kBallGap = 1.5f;
    /// The news kept for a reader that asks late.
    static constexpr std::size_t kKept = 40;

    struct News {
        uint32_t number;  // counts from 1
        std::string text;
    };

    /// Read, never changed. Layout references.
    const GameCtrl* game = nullptr;
    /// The screen shown: "menu", "play", "help", ...; "none" before the first frame.
    std::function<std::string_view()> shownScreen;
    Language language;

    /// The name of a screen ("menu", "play", ...) in a language; empty for none.
    static std::string ScreenName(std::string_view screen, int32_t language);

    /// The news after number since, oldest first.
    std::vector<News> Since(uint32_t since) const;
    /// The number of the newest news; 0 before any.
    uint32_t Newest() const { return next_ - 1; }

    void Tick(float dt) override;
    /// It only watches what others change, but balls held back are told once the gap has
    /// passed.
    double ChangesIn() const override {
        return balls_.empty()
                   ? kNever
                   : std::max(0.0, static_cast<double>(lastBallNews_ + kBallGap - time_));
    }

private:
    void Tell(const std::string& threeLanguages);
    void WatchScreen();
    void WatchBalls();
    void WatchHand();
    void TellBalls();
    /// The prize kinds the pattern panel shows one ball short, as names in three languages.
    std::vector<std::string> ShortKinds() const;

    std::deque<News> news_;
    uint32_t next_ = 1;
    float time_ = 0.0f;
    float lastBallNews_ = -1e9f;
    std::string screen_ = "none";
    std::string ballText_;
    std::vector<int32_t> balls_;  // told together at the next news: numbers
    int32_t firstPlace_ = 0;
    std::vector<std::string> shortTold_;
    bool dropping_ = false;
    bool handOpen_ = false;
    bool jackpot_ = false;
    bool refused_ = false;
    bool advert_ = false;
    bool autoGame_ = false;
};

}  // namespace bingo
