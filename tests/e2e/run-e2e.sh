#!/usr/bin/env bash
# Runs the end-to-end test program on a display of its own. Two test runs starting at the
# same moment may pick the same free display number, and then one X server fails to start;
# that run tries again on another number. The program gets at most QUORIX_E2E_SECONDS
# (default 420) and is then stopped, so that a window nobody answers never hangs the run.
#   run-e2e.sh [--screen WxH] [--wm] TEST_PROGRAM [gtest arguments...]
# --screen sets the display's size (default 1280x1024); --wm runs the program under openbox,
# a window manager that places new windows itself, instead of a bare X server.
set -uo pipefail
screen=1280x1024
wm=()
while (($#)); do
    case "$1" in
    --screen) screen=$2; shift 2 ;;
    --wm) wm=("$(dirname "$0")/with-openbox.sh"); shift ;;
    *) break ;;
    esac
done
for attempt in 1 2 3; do
    log=$(mktemp)
    xvfb-run -a -e "$log" -s "-screen 0 ${screen}x24" \
        timeout -k 15 "${QUORIX_E2E_SECONDS:-420}" "${wm[@]}" "$@"
    status=$?
    if ! grep -q "Xvfb failed to start" "$log"; then
        cat "$log" >&2
        if ((status == 124 || status == 137)); then echo "run-e2e.sh: stopped after the time limit" >&2; fi
        rm -f "$log"
        exit $status
    fi
    rm -f "$log"
    sleep $((attempt * 2))
done
echo "run-e2e.sh: no X server could be started" >&2
exit 1
