#!/usr/bin/env bash
# Starts and stops Xvfb servers in a loop, as other programs on a shared machine do, until it is
# ended (or ROUNDS rounds have run): run it beside the suite to show that nothing outside the
# suite can fail it. Each server takes the lowest free display, as the suite's own do, and is
# ended as soon as it has reported it, so that displays are freed while the suite takes them.
set -uo pipefail
rounds=${1:-0}
displays=$(mktemp)
trap 'kill $server 2>/dev/null; rm -f "$displays"' EXIT
for ((round = 1; rounds == 0 || round <= rounds; round++)); do
    : >"$displays"
    Xvfb -displayfd 9 -nolisten tcp 9>"$displays" 2>/dev/null &
    server=$!
    for ((poll = 0; poll < 100; poll++)); do
        [[ -s $displays ]] && break
        kill -0 $server 2>/dev/null || break
        sleep 0.05
    done
    kill $server 2>/dev/null
    wait $server 2>/dev/null
done
