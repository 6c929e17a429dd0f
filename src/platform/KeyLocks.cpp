#include "platform/KeyLocks.h"

#include <QGuiApplication>

#ifdef BRISQUILL_HAVE_X11
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#endif

namespace bq {

LockStates ReadLockStates() {
    LockStates s;
#ifdef BRISQUILL_HAVE_X11
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return s;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* dpy = x11 ? x11->display() : nullptr;
    if (!dpy) return s;
    unsigned int indicators = 0;
    if (XkbGetIndicatorState(dpy, XkbUseCoreKbd, &indicators) != Success) return s;
    // The indicator numbers of the core keyboard: Caps 0, Num 1, Scroll 2 by the usual
    // XKB names; look them up by name so an unusual keymap still reads right.
    auto bit = [&](const char* name) -> bool {
        Atom a = XInternAtom(dpy, name, True);
        if (a == None) return false;
        int index = -1;
        Bool on = False;
        if (!XkbGetNamedIndicator(dpy, a, &index, &on, nullptr, nullptr)) return false;
        return on;
    };
    s.available = true;
    s.caps = bit("Caps Lock");
    s.num = bit("Num Lock");
    s.scroll = bit("Scroll Lock");
#endif
    return s;
}

} // namespace bq
