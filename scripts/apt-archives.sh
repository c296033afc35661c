#!/usr/bin/env bash
# Prints the archives this machine's apt takes packages from, one "URL SUITE COMPONENT" line
# each, as apt itself reports them, however the release writes its sources (one-line or deb822).
set -euo pipefail
apt-cache policy | awk '$3 ~ /\// && $NF == "Packages" {
        split($3, suite, "/")
        print $2, suite[1], suite[2]
    }' | sort -u
