#pragma once

#include <cstdint>
#include <functional>

#include "play/BingoTrack.h"
#include "runtime/Element.h"
#include "runtime/ScreenObject.h"

namespace bingo {

/// One ball view. Started on a track, it rolls to its stopping distance turning its spinning
/// part in proportion to the distance (at each segment's rate), then turns on the spot until
/// that part stands at the rest angle, so its number reads upright; the turn is planned at
/// the start so that the ball arrives 10 degrees past stopSpin, against the last rate.
/// It reports its arrival once, on the first tick after it reached the distance.
class BingoBall : public ScreenObject {
public:
    using MyCallBack = std::function<void()>;

    Element* image = nullptr;                // layout reference: the colour sprite
    Element* text = nullptr;                 // layout reference: the number
    Element* textShadow = nullptr;           // layout reference: carries the number's shadow
    Element* spinObject = nullptr;           // layout reference: the part that turns
    const BingoTrack* bingoTrack = nullptr;  // none: the ball is parked
    float distanceEnd = 0.0f;
    float position = 0.0f;
    float lastAngleSpeed = 0.0f;
    float moveSpeed = 0.0f;
    int32_t number = 0;
    float stopAngle = 0.0f;
    float stopSpin = 0.0f;
    bool moving = false;
    MyCallBack onBallStop;

    /// Starts the ball at the beginning of _bingoTrack, which must outlive the run: it rolls
    /// at speed units per second to _distanceEnd, then settles at _stopAngle (a negative
    /// angle counts from 360).
    void Init(const BingoTrack& _bingoTrack, float _distanceEnd, float speed, float _stopAngle,
              float _stopSpin);

    /// Puts the ball where Init with these arguments would have brought it to rest, at once
    /// and without reporting an arrival.
    void PlaceAtRest(const BingoTrack& _bingoTrack, float _distanceEnd, float _stopAngle,
                     float _stopSpin);

    /// Sets (or, with an empty callback, clears) what runs once when the ball arrives.
    void SetOnBallStop(MyCallBack meth);

    /// Parks the ball off the rack and ends its motion.
    void ResetBall();

    void Tick(float dt) override;
    /// It rolls in every frame; parked or at rest, never by itself.
    double ChangesIn() const override { return bingoTrack != nullptr && moving ? 0.0 : kNever; }
    void RemapReferences(const CloneMap& map) override;

private:
    void Move(float dis);
    void Roll(float dis);
    void Settle(float dis);
    float SpinAngle() const;
    void SetSpinAngle(float angle);
    void TurnBy(float degrees);
};

}  // namespace bingo
