#!/usr/bin/env bash
# Renders, automates, saves and reopens The Quorvel in Ardour 7, headless, with the bundle that
# tools/test.sh has just built.
set -euo pipefail
cd "$(dirname "$0")/../.."

work="$(mktemp -d /tmp/quorvel-ardour.XXXXXX)"
trap 'status=$?; [ $status -eq 0 ] && rm -rf "$work" || echo "Ardour test files kept in $work" >&2' EXIT
tests/ardour/run.sh build/tests/TheQuorvel_artefacts/Debug/VST3/TheQuorvel.vst3 "$work"
