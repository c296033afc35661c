#!/usr/bin/env bash
# Runs a command on a private X server at 96 dots per inch, the resolution the windows are
# drawn for.
exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -dpi 96 -nolisten tcp" "$@"
