#!/usr/bin/env bash
# Runs a command on the current display under openbox, once openbox manages the screen,
# and stops openbox when the command ends.
#   with-openbox.sh COMMAND [arguments...]
set -uo pipefail
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# A window manager that manages the screen names itself on the root window.
for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.05
done
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $status
