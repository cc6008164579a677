#!/usr/bin/env bash
# The Windows programs as files: each imports only DLLs that come with Windows itself (Wine's
# system folder would not do: it holds a zlib1.dll of its own), corvana.exe is a GUI program and corvana-cli.exe a console
# one, and both carry the application icon, a version resource with the version from VERSION, and
# the application manifest (tests/lib/check-manifest.py says what it must give); so does
# CorvanaTestKey.exe, which stands in for corvana.exe in the update tests. No program names a folder
# of the build machine, in ASCII or UTF-16: on Windows a path without a drive lies on the current
# drive, where any user may create it.
set -euo pipefail
tests="$(realpath "$(dirname "$0")")"
version="$(cat "$tests/../VERSION")"
sourceDir="$(realpath "$tests/..")"
userHome="$(getent passwd "$(id -u)" | cut -d : -f 6)"
source "$(dirname "$0")/lib/cli-session.sh"
[ -f "$build/corvana.exe" ] || fail "$build is not the Windows build"

deps="$(sed -n 's/^CORVANA_WINDOWS_DEPS:[A-Z]*=//p' "$build/CMakeCache.txt")"
[ -n "$deps" ] || fail "no CORVANA_WINDOWS_DEPS in $build/CMakeCache.txt"
machinePaths=("$(dirname "$deps")" "$build" "$sourceDir" "$userHome")
for program in corvana.exe corvana-cli.exe CorvanaTestKey.exe; do
    [ -f "$build/$program" ] || [ "$program" = CorvanaTestKey.exe ] || fail "no $program in $build"
    [ -f "$build/$program" ] || continue
    found="$(python3 - "$build/$program" "${machinePaths[@]}" << 'PY'
import sys
data = open(sys.argv[1], "rb").read()
for path in sys.argv[2:]:
    for encoding in ("utf-8", "utf-16-le"):
        if (path.rstrip("/") + "/").encode(encoding) in data:
            print(f"{path} ({encoding})")
PY
)"
    [ -z "$found" ] || fail "$program holds paths of the build machine: $(echo $found)"
done

systemDlls=" advapi32.dll bcrypt.dll comdlg32.dll crypt32.dll dxgi.dll gdi32.dll imm32.dll kernel32.dll
             msvcrt.dll ole32.dll oleaut32.dll shell32.dll shlwapi.dll user32.dll version.dll wininet.dll
             winmm.dll ws2_32.dll wsock32.dll "
declare -A subsystem=([corvana.exe]="Windows GUI" [corvana-cli.exe]="Windows CUI")

for program in corvana.exe corvana-cli.exe; do
    x86_64-w64-mingw32-objdump -p "$build/$program" > headers.txt
    grep -q "^Subsystem.*(${subsystem[$program]})" headers.txt || fail "$program is not a ${subsystem[$program]} program"

    for dll in $(sed -n 's/^\tDLL Name: //p' headers.txt | tr '[:upper:]' '[:lower:]'); do
        [[ "$(echo $systemDlls)" =~ (^| )"$dll"( |$) ]] || fail "$program imports $dll, which is not a system DLL"
    done

    x86_64-w64-mingw32-windres -J coff -i "$build/$program" -O rc > resources.rc 2> /dev/null \
        || fail "cannot read the resources of $program"
    for line in "FILEVERSION ${version//./, }" "VALUE \"FileVersion\", \"$version\"" \
                "VALUE \"OriginalFilename\", \"$program\"" "VALUE \"ProductName\", \"Corvana\""; do
        grep -qF "$line" resources.rc || fail "the version resource of $program lacks '$line'"
    done
    # The icon group, with the 256-pixel image that Windows shows large (its width is written as 0).
    grep -q "RT_GROUP_ICON" resources.rc && grep -q '"\\000\\000\\000\\000", 1, 32' resources.rc \
        || fail "$program carries no icon of 256 pixels"
done

for program in corvana.exe corvana-cli.exe CorvanaTestKey.exe; do
    [ -f "$build/$program" ] || [ "$program" = CorvanaTestKey.exe ] || fail "there is no $program"
    [ -f "$build/$program" ] || continue
    # Windows reads a program's manifest from its RT_MANIFEST (24) resource number 1.
    wrestool --extract --raw --type=24 --name=1 "$build/$program" > manifest.xml 2> /dev/null \
        && [ -s manifest.xml ] || fail "$program carries no application manifest"
    python3 "$tests/lib/check-manifest.py" manifest.xml 2> manifest.err || fail "$program: $(cat manifest.err)"
done

echo "Windows programs: passed"
