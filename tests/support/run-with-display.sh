#!/bin/sh
# Runs a test binary on a virtual X server: run-with-display.sh BINARY [ARGS...]
#
# JUCE 7.0.5 looks up some window-manager atoms without creating them and then uses them
# unchecked; on a bare X server with no window manager they do not exist and the first window
# fails. Interning them first (as any window manager does), on a server that does not reset
# between clients, gives JUCE the atoms a desktop has.
exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" sh -c '
    for atom in WM_PROTOCOLS WM_TAKE_FOCUS WM_DELETE_WINDOW _NET_WM_PING WM_CHANGE_STATE WM_STATE \
                _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_NORMAL _NET_WM_STATE _NET_WM_STATE_HIDDEN; do
        xprop -root -f "$atom" 32c -set "$atom" 0 || exit 1
    done
    exec "$@"' run-with-display "$@"
