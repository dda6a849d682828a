#include "play/BingoBall.h"

#include <cmath>
#include <utility>

namespace bingo {
namespace {

constexpr float kFirstStep = 0.1f;
// The ball arrives this far past stopSpin, so that the settling turn is never empty.
constexpr float kArrivalLead = 10.0f;
constexpr float kParkX = 1289.0f;
constexpr float kParkY = -401.0f;

}  // namespace

void BingoBall::Init(const BingoTrack& _bingoTrack, float _distanceEnd, float speed,
                     float _stopAngle, float _stopSpin) {
    bingoTrack = &_bingoTrack;
    distanceEnd = _distanceEnd;
    moveSpeed = speed;
    position = 0.0f;
    lastAngleSpeed = 0.0f;
    stopAngle = _stopAngle < 0.0f ? _stopAngle + 360.0f : _stopAngle;
    stopSpin = _stopSpin;
    moving = true;
    GetElement().Show();  // a parked ball waits hidden

    // The whole turn of the roll, so the starting angle can be chosen to land on the target.
    float remaining = distanceEnd;
    float turn = 0.0f;
    for (const auto& slot : bingoTrack->track) {
        if (!slot) {
            break;  // the ball never gets past an empty slot
        }
        const float length = slot->Length();
        const float part = length < remaining ? length : remaining;
        remaining = length < remaining ? remaining - length : 0.0f;
        turn += part * slot->spinSpeed;
        if (slot->spinSpeed != 0.0f) {
            lastAngleSpeed = slot->spinSpeed;
        }
    }
    const float target =
        lastAngleSpeed > 0.0f ? -(stopSpin + kArrivalLead) : stopSpin + kArrivalLead;
    SetSpinAngle(target - std::fmod(turn, 360.0f));

    Move(kFirstStep);
}

void BingoBall::PlaceAtRest(const BingoTrack& _bingoTrack, float _distanceEnd, float _stopAngle,
                            float _stopSpin) {
    onBallStop = nullptr;
    Init(_bingoTrack, _distanceEnd, 0.0f, _stopAngle, _stopSpin);
    Move(distanceEnd);  // the whole roll in one step
    SetSpinAngle(stopAngle);
    moving = false;
}

void BingoBall::SetOnBallStop(MyCallBack meth) {
    onBallStop = std::move(meth);
}

void BingoBall::ResetBall() {
    Element& self = GetElement();
    self.SetPosition(kParkX, kParkY, 0.0f);
    self.SetRotation(0.0f);
    bingoTrack = nullptr;
}

void BingoBall::Tick(float dt) {
    if (bingoTrack != nullptr && moving) {
        Move(dt * moveSpeed);
    }
}

void BingoBall::RemapReferences(const CloneMap& map) {
    map.Remap(image);
    map.Remap(text);
    map.Remap(textShadow);
    map.Remap(spinObject);
}

void BingoBall::Move(float dis) {
    if (position < distanceEnd) {
        Roll(dis);
    } else {
        Settle(dis);
    }
}

void BingoBall::Roll(float dis) {
    float step = dis;
    if (distanceEnd - position > dis) {
        position += dis;
    } else {
        step = distanceEnd - position;
        position = distanceEnd;
    }

    // A position exactly on a joint belongs to the earlier segment.
    const auto& slots = bingoTrack->track;
    float o = position;
    size_t index = 0;
    float length = 0.0f;
    for (;; ++index) {
        if (index >= slots.size() || !slots[index]) {
            return;  // past the laid track: the ball stays where it was last placed
        }
        length = slots[index]->Length();
        if (o <= length) {
            break;
        }
        o -= length;
    }
    const BingoTrackSegment& segment = *slots[index];
    if (segment.spinSpeed != 0.0f) {
        lastAngleSpeed = segment.spinSpeed;
    }

    // Scaled by o before dividing, so whole-unit distances land on whole units.
    const auto along = [&](float from, float to) {
        return length > 0.0f ? from + (to - from) * o / length : from;
    };
    GetElement().SetPosition(along(segment.start.x, segment.end.x),
                             along(segment.start.y, segment.end.y), 0.0f);

    if (step > o && index > 0) {
        // The step crossed the joint: the part before it turns at the earlier rate.
        TurnBy((step - o) * slots[index - 1]->spinSpeed);
        TurnBy(o * segment.spinSpeed);
    } else {
        TurnBy(step * segment.spinSpeed);
    }
}

void BingoBall::Settle(float dis) {
    if (onBallStop) {
        // Cleared before the call, so it fires once even if the callback starts a new drop.
        MyCallBack call = std::move(onBallStop);
        onBallStop = nullptr;
        call();
    }

    // Whole degrees only: the settling turn drops the fractions left by the roll.
    const auto whole = static_cast<int32_t>(SpinAngle());
    float a = static_cast<float>(((whole % 360) + 360) % 360);
    if (a == stopAngle) {
        moving = false;
        return;
    }
    float angle = 0.0f;
    if (lastAngleSpeed > 0.0f) {
        if (stopAngle < a) {
            a -= 360.0f;
        }
        angle = a + lastAngleSpeed * dis;
        if (angle > stopAngle) {
            angle = stopAngle;
            moving = false;
        }
    } else {
        if (stopAngle > a) {
            a += 360.0f;
        }
        angle = a + lastAngleSpeed * dis;
        if (angle < stopAngle) {
            angle = stopAngle;
            moving = false;
        }
    }
    SetSpinAngle(angle);
}

float BingoBall::SpinAngle() const {
    return spinObject != nullptr ? spinObject->rotation : 0.0f;
}

void BingoBall::SetSpinAngle(float angle) {
    if (spinObject != nullptr) {
        spinObject->SetRotation(angle);
    }
}

void BingoBall::TurnBy(float degrees) {
    SetSpinAngle(SpinAngle() + degrees);
}

}  // namespace bingo
