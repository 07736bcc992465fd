#!/usr/bin/env bash
# The Windows module: cross-built with MinGW-w64, then loaded under Wine by the same VST3 host program that
# loads the Linux module of build/tests, and compared with it: the same answers to a host, the same sound
# within float rounding, and saved states that each restores from the other. Last, the host opens the
# editor in a window of its own inside a virtual display and leaves a screenshot of it in the build tree.
set -uo pipefail
cd "$(dirname "$0")/../.."

linux_host=build/tests/tests/modulehost/QuorvelModuleHost
linux_bundle=build/tests/TheQuorvel_artefacts/Debug/VST3/TheQuorvel.vst3
[ -x "$linux_host" ] && [ -d "$linux_bundle" ] || { echo "Build build/tests first (tools/test.sh)"; exit 1; }

started=$SECONDS
tools/build-windows.sh -DQUORVEL_BUILD_MODULE_HOST=ON > build/windows-build.log 2>&1 \
    || { tail -n 40 build/windows-build.log; echo "FAILED: the Windows cross-build (build/windows-build.log)"; exit 1; }
echo "Windows cross-build: $((SECONDS - started)) s"

bundle=build/windows/TheQuorvel_artefacts/Release/VST3/TheQuorvel.vst3
windows_host=build/windows/modulehost/QuorvelModuleHost.exe
out=build/windows-checks
rm -rf "$out/linux" "$out/windows"
mkdir -p "$out/linux" "$out/windows"

export WINEPREFIX="$PWD/$out/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
trap 'wineserver -k 2>/dev/null' EXIT
windows_path() { winepath -w "$1" 2>/dev/null; }

passed=0
failed=0
run() {
    if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $*"; fi
}

started=$SECONDS
run tools/check-windows-imports.sh "$bundle/Contents/x86_64-win/TheQuorvel.vst3"
run "$linux_host" check "$linux_bundle" "$out/linux"
run wine "$windows_host" check "$(windows_path "$bundle")" "$(windows_path "$out/windows")"
run diff -u "$out/linux/report.txt" "$out/windows/report.txt"
run "$linux_host" compare "$out/linux/default.f32" "$out/windows/default.f32"
run cmp "$out/linux/session.state" "$out/windows/session.state"
run "$linux_host" restore "$linux_bundle" "$out/windows/session.state" "$out/linux/restored-from-windows.f32"
run wine "$windows_host" restore "$(windows_path "$bundle")" "$(windows_path "$out/linux/session.state")" \
    "$(windows_path "$out/windows/restored-from-linux.f32")"
run "$linux_host" compare "$out/linux/restored-from-windows.f32" "$out/windows/restored-from-linux.f32"

# The Wine session of the runs above has no display; the editor's run starts one of its own inside the
# virtual display and ends it before the display goes.
wineserver -k 2>/dev/null; wineserver -w
run tools/with-display.sh bash -c 'wine "$@"; status=$?; wineserver -k; exit $status' bash \
    "$windows_host" editor "$(windows_path "$bundle")" "$(windows_path "$out/windows/editor.png")"
echo "Wine checks: $((SECONDS - started)) s"

echo "Windows module: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
