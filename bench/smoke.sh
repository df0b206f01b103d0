#!/usr/bin/env bash
# The smoke run of one benchmark program (a CTest test of the test build, label "bench"):
# every case once, for the least time, with QUORIX_BENCH_SMOKE=1 so that fixed iteration
# counts and the largest pictures shrink (bench/common/Smoke.h). It measures nothing; it
# fails when the program does not end well (crash, uncaught exception, sanitizer report)
# or a case reports an error, naming the program and the case.
#   bench/smoke.sh build/test/bench/bench_<name> [benchmark flags...]
set -uo pipefail
program=$1
shift
name=$(basename "$program")
export QUORIX_BENCH_SMOKE=1 QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
log=$(mktemp)
trap 'rm -f "$log"' EXIT

start=$SECONDS
"$program" --benchmark_min_time=0 --benchmark_color=false "$@" >"$log" 2>&1
status=$?

# The console names each case at the start of the line that reports it.
errors=$(grep -E '^[^ ]+ +ERROR OCCURRED' "$log")
if ((status == 0)) && [[ -z $errors ]]; then
    cat "$log"
    echo "$name: every case ran ($((SECONDS - start)) s)."
    exit 0
fi

if [[ -n $errors ]]; then
    echo "$name: a case reported an error:"
    sed 's/  */ /' <<<"$errors"
fi
if ((status != 0)); then
    # A case is reported once it ends, so the one that was running is the first case of the
    # list that was not reported.
    reported=$(awk '{ print $1 }' "$log")
    where="after its last case"
    listed=0
    while read -r case; do
        listed=1
        if ! grep -qxF -- "$case" <<<"$reported"; then
            where="in case $case"
            break
        fi
    done < <("$program" --benchmark_list_tests "$@" 2>/dev/null)
    ((listed)) || where="before its first case"
    echo "$name: ended with exit status $status $where"
fi
echo "---- the last lines of the output of $name ----"
tail -n 40 "$log"
exit 1
