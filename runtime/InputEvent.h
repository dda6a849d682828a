#pragma once

#include <cstdint>

namespace bingo {

/// Keys the game listens to; everything else arrives as Other.
enum class Key : int32_t {
    Other,
    Space,
    Enter,
    Escape,
    F11,
    Back,  // the phone's back button, or the browser's
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    // Moving a focus and stepping a setting.
    Left,
    Right,
    Up,
    Down,
    Tab,
    Minus,
    Plus,
    // More keys a player may give the play screen's buttons.
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F12,
    Backspace,
    Insert,
    Delete,
    Home,
    End,
    PageUp,
    PageDown,
};

/// One input event from the backend. Pointer positions are window pixels, origin at the
/// top-left corner, y down; mouse and touch alike.
struct InputEvent {
    enum class Type : int32_t {
        PointerDown,
        PointerUp,
        PointerMove,
        Hover,  // a mouse pointer moved without a button held, or left the window (x < 0)
        KeyDown,
        Resize,  // the drawable area changed to width x height pixels
        Hidden,  // the window was minimised or hidden: nobody sees or hears it
        Shown,   // the window is back
        Quit,
    };

    Type type = Type::PointerDown;
    float x = 0.0f;
    float y = 0.0f;
    Key key = Key::Other;
    int32_t width = 0;
    int32_t height = 0;

    static InputEvent PointerDown(float x, float y) { return {Type::PointerDown, x, y}; }
    static InputEvent PointerUp(float x, float y) { return {Type::PointerUp, x, y}; }
    static InputEvent PointerMove(float x, float y) { return {Type::PointerMove, x, y}; }
    static InputEvent Hover(float x, float y) { return {Type::Hover, x, y}; }
    static InputEvent HoverGone() { return {Type::Hover, -1.0f, -1.0f}; }
    static InputEvent KeyDown(Key k) { return {Type::KeyDown, 0.0f, 0.0f, k}; }
    static InputEvent Resize(int32_t w, int32_t h) {
        return {Type::Resize, 0.0f, 0.0f, Key::Other, w, h};
    }
    static InputEvent Hidden() { return {Type::Hidden}; }
    static InputEvent Shown() { return {Type::Shown}; }
    static InputEvent Quit() { return {Type::Quit}; }
};

}  // namespace bingo
