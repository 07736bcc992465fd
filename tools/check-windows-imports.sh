#!/usr/bin/env bash
# Checks that a Windows binary imports only DLLs that every Windows installation has, so that it needs no
# runtime DLL beside it (no libstdc++, libgcc, winpthread, zlib or image library DLLs).
set -euo pipefail

system_dlls=(advapi32 comctl32 comdlg32 dxgi gdi32 imm32 kernel32 msvcrt ole32 oleaut32 rpcrt4 shell32 shlwapi user32
             uxtheme version wininet winmm ws2_32 wsock32)

imports=$(x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
[ -n "$imports" ] || { echo "FAILED: $1 shows no imports"; exit 1; }

status=0
for dll in $imports; do
    case " ${system_dlls[*]} " in
        *" ${dll%.dll} "*) ;;
        *) echo "FAILED: $1 imports $dll, which is not a Windows system DLL"; status=1 ;;
    esac
done

[ "$status" -eq 0 ] && echo "$1 imports only Windows system DLLs: $(echo $imports)"
exit "$status"
