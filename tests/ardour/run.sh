#!/usr/bin/env bash
# Renders The Quorvel in Ardour 7 without display or sound card and checks the results.
# Usage: tests/ardour/run.sh [TheQuorvel.vst3] [work folder]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
bundle="$(realpath "${1:-$here/../../build/tests/TheQuorvel_artefacts/Debug/VST3/TheQuorvel.vst3}")"
work="${2:-$(mktemp -d /tmp/quorvel-ardour.XXXXXX)}"
module="$bundle/Contents/x86_64-linux/TheQuorvel.so"
[ -f "$module" ] || { echo "no plug-in module at $module" >&2; exit 1; }

rm -rf "$work/home" "$work/session" "$work"/export-*
mkdir -p "$work/home/config/ardour7/scripts" "$work/home/config/ardour7/export" "$work/home/cache" "$work/home/data"
cp "$here/quorvel_test_signal.lua" "$work/home/config/ardour7/scripts/"
cp "$here/quorvel-float.preset" "$work/home/config/ardour7/export/"

# Ardour reads VST3_PATH only while it has never saved its configuration, so each run gets its own.
export XDG_CONFIG_HOME="$work/home/config" XDG_CACHE_HOME="$work/home/cache" XDG_DATA_HOME="$work/home/data"
export VST3_PATH="$(dirname "$bundle")"

# The scanner's cache counts only when it is newer than the module, in whole seconds.
for _ in 1 2 3 4 5 6 7 8 9 10; do
    [ "$(date +%s)" -gt "$(stat -c %Y "$module")" ] && break
    sleep 0.2
done
LD_LIBRARY_PATH=/usr/lib/ardour7 /usr/lib/ardour7/ardour-vst3-scanner -f "$bundle" > "$work/scan.log" 2>&1 \
    || { cat "$work/scan.log" >&2; echo "the VST3 scanner failed" >&2; exit 1; }

for script in create_session reopen_session; do
    echo "-- $script"
    ardour7-lua "$here/$script.lua" "$work" "$here" > "$work/$script.log" 2>&1 \
        || { grep -v 'JUCE Assertion' "$work/$script.log" >&2; echo "$script failed" >&2; exit 1; }
done

python3 "$here/analyse.py" "$work"
