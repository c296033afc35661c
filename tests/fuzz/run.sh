#!/usr/bin/env bash
# Runs a fuzz target for a bounded time from a copy of its seed corpus, so that what it finds
# never lands in the repository. Fails on any crash, timeout or sanitizer report; the input that
# caused it goes to the artifacts folder.
# usage: run.sh TARGET CORPUS SECONDS ARTIFACTS/ [libFuzzer options...]
set -euo pipefail
target=$1 corpus=$2 seconds=$3 artifacts=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$corpus/." "$work/"
"$target" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 -artifact_prefix="$artifacts" "$@" "$work"
