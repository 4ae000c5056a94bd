#!/bin/sh
# Runs a test binary on a virtual X server of its own: run-with-display.sh BINARY [ARGS...]
#
# The server chooses its own free display number and reports it (-displayfd), so test
# processes that ctest starts together, or other jobs on the machine, can never end up on one
# display. Access takes a cookie of this run's own, as with any X session.
#
# JUCE 7.0.5 looks up some window-manager atoms without creating them and then uses them
# unchecked; on a bare X server with no window manager they do not exist and the first window
# fails. Interning them first (as any window manager does), on a server that does not reset
# between clients, gives JUCE the atoms a desktop has.
set -eu

scratch="$(mktemp -d "${TMPDIR:-/tmp}/zorvik-display-XXXXXX")"
server=""
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

cookie="$(mcookie)"
# The server reads every cookie in its file whatever display it names.
: > "$scratch/server-auth"
: > "$scratch/client-auth"
xauth -q -f "$scratch/server-auth" add :0 . "$cookie"

Xvfb -displayfd 3 -auth "$scratch/server-auth" -nolisten tcp -noreset -screen 0 1280x1024x24 \
    3>"$scratch/display" 2>"$scratch/server.log" &
server=$!

# The server writes its display number once it accepts clients.
waited=0
until grep -q . "$scratch/display" 2>/dev/null; do
    if ! kill -0 "$server" 2>/dev/null || [ "$waited" -ge 3000 ]; then
        echo "run-with-display: the X server did not start:" >&2
        cat "$scratch/server.log" >&2
        exit 1
    fi
    sleep 0.01
    waited=$((waited + 1))
done

DISPLAY=":$(head -n 1 "$scratch/display")"
XAUTHORITY="$scratch/client-auth"
export DISPLAY XAUTHORITY
xauth -q add "$DISPLAY" . "$cookie"

for atom in WM_PROTOCOLS WM_TAKE_FOCUS WM_DELETE_WINDOW _NET_WM_PING WM_CHANGE_STATE WM_STATE \
            _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_NORMAL _NET_WM_STATE _NET_WM_STATE_HIDDEN; do
    xprop -root -f "$atom" 32c -set "$atom" 0
done

# The folder chooser is the framework's own in every test, whatever the machine has installed:
# the framework asks `which` for the desktop's dialog programs (zenity, kdialog) and runs one if
# found, so a stand-in `which` first on PATH says they are missing. A test that wants a dialog
# program answers with a stand-in of its own, in a folder it names in ZORVIK_TEST_DIALOG_BIN
# (and puts first on PATH).
mkdir "$scratch/bin"
cat > "$scratch/bin/which" <<'EOF'
#!/bin/sh
case "${1:-}" in
    zenity|kdialog)
        if [ $# -eq 1 ] && [ -n "${ZORVIK_TEST_DIALOG_BIN:-}" ] && [ -x "$ZORVIK_TEST_DIALOG_BIN/$1" ]; then
            echo "$ZORVIK_TEST_DIALOG_BIN/$1"
            exit 0
        fi
        exit 1 ;;
esac
exec /usr/bin/which "$@"
EOF
chmod +x "$scratch/bin/which"
PATH="$scratch/bin:$PATH"
export PATH
unset ZORVIK_TEST_DIALOG_BIN KDE_FULL_SESSION

# Not exec: the server is stopped and the scratch folder removed once the binary is done.
status=0
"$@" || status=$?
exit $status
