/*
 * Tells whether an X display can be opened without linking X11. It reads DISPLAY, loads libX11 at
 * run time and opens and closes a test connection. It returns an empty string on success, or a
 * short reason.
 */
#include "DisplayCheck.h"

#include <dlfcn.h>

#include <cstdlib>

namespace DisplayCheck
{
juce::String whyNoDisplay()
{
    const char* display = std::getenv ("DISPLAY");
    if (display == nullptr || *display == 0)
        return "DISPLAY is not set";

    // libX11 as the framework loads it, at run time: the app links no X library.
    auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (x11 == nullptr)
        return "libX11.so.6 cannot be loaded";

    using OpenDisplay = void* (*) (const char*);
    using CloseDisplay = int (*) (void*);
    auto openDisplay = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
    auto closeDisplay = reinterpret_cast<CloseDisplay> (dlsym (x11, "XCloseDisplay"));

    juce::String why;
    // Passing nullptr makes XOpenDisplay use DISPLAY, the value checked above. A connection that
    // opens is closed straight away.
    if (openDisplay == nullptr || closeDisplay == nullptr)
        why = "libX11.so.6 has no XOpenDisplay";
    else if (auto* connection = openDisplay (nullptr))
        closeDisplay (connection);
    else
        why = "the display " + juce::String (display) + " cannot be opened";

    // Reached on every path once dlopen has succeeded, so the library is always unloaded.
    dlclose (x11);
    return why;
}
}
