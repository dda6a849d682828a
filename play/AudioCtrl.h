#pragma once

#include <array>
#include <functional>

#include "model/SlotConf.h"
#include "runtime/AudioClip.h"
#include "runtime/AudioOutput.h"
#include "runtime/ScreenObject.h"

namespace bingo {

/// The sound-effect player: one audio output and the clips the layout assigns.
class AudioCtrl : public ScreenObject {
public:
    AudioOutput* audioSource = nullptr;  // layout reference

    AudioClip sndMenuButton;
    AudioClip sndBtnBet;
    AudioClip sndOpenCard;
    AudioClip sndCardNum;
    AudioClip sndNoCredit;
    AudioClip sndHeart;
    AudioClip sndBall;
    AudioClip sndBallExtra;
    std::array<AudioClip, SlotConf::PatternCount> sndPrizeMask{};
    AudioClip sndExtraOpen;
    AudioClip sndPay;
    AudioClip sndJackpotWin;

    /// Told of every clip played, heard or not (muted, silent): for the captions.
    std::function<void(AudioClip)> onPlay;

    /// Plays clip once on top of whatever sounds; an absent clip plays nothing.
    void PlayClip(AudioClip clip);
    /// Makes clip the output's current clip, loops it and starts it.
    void PlayLoop(AudioClip clip);
    /// Stops the audio output.
    void Stop();
    /// As PlayClip, with an absent clip standing for the standard button click.
    void PlayButton(AudioClip clip = {});
};

}  // namespace bingo
