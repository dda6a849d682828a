/*
 * Asks the X server whether the root window carries the property by which window managers announce
 * themselves, through Xlib functions resolved from the library at run time. A step that fails
 * before the query can be made leaves the answer at true, so false is returned only after the
 * server was consulted. Without X11 support in SDL the answer is a plain true.
 */
#include "runtime/sdl/SdlWindowManager.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace bingo {

// libX11 is the one SDL itself loaded, looked up at run time so that the game does not link
// against it.
bool HasWindowManager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads this version to learn which layout of the struct the caller has, so it must be
    // filled in before the call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_FALSE || info.subsystem != SDL_SYSWM_X11) {
        return true;
    }
    void* x11 = SDL_LoadObject("libX11.so.6");
    if (x11 == nullptr) {
        return true;
    }
    using InternAtom = Atom (*)(Display*, const char*, Bool);
    using GetProperty = int (*)(Display*, ::Window, Atom, long, long, Bool, Atom, Atom*, int*,
                                unsigned long*, unsigned long*, unsigned char**);
    using Free = int (*)(void*);
    const auto intern = reinterpret_cast<InternAtom>(SDL_LoadFunction(x11, "XInternAtom"));
    const auto property =
        reinterpret_cast<GetProperty>(SDL_LoadFunction(x11, "XGetWindowProperty"));
    const auto release = reinterpret_cast<Free>(SDL_LoadFunction(x11, "XFree"));
    bool found = true;
    if (intern != nullptr && property != nullptr && release != nullptr) {
        Display* display = info.info.x11.display;
        // The last argument, True, asks for an existing atom only: None means that no client has
        // ever used the name.
        const Atom check = intern(display, "_NET_SUPPORTING_WM_CHECK", True);
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        // A missing property still returns Success, with no items, so it is the count of 1 that
        // tells the two cases apart.
        found = check != None &&
                property(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                         &type, &format, &count, &after, &data) == Success &&
                count == 1;
        // Xlib allocated the data, so XFree must release it, and before the library is unloaded.
        if (data != nullptr) {
            release(data);
        }
    }
    SDL_UnloadObject(x11);
    return found;
#else
    (void)window;
    return true;
#endif
}

}  // namespace bingo
