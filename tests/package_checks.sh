#!/usr/bin/env bash
# The Debian package as a user gets it. cpack packages this build's configuration with self-update off,
# as scripts/package builds it (stripped, as a release is; a build with self-update on is built again
# that way in a folder beside it, BUILD-package, where ccache finds nearly every object);
# lintian finds no error, and no warning that README.md does not list with its reason; the control
# fields are what Debian asks for; the package holds exactly the files a user needs; the desktop entry
# and the AppStream file validate and agree with each other, the programs and the README's
# screenshots. Unpacked into a scratch folder, corvana-cli runs from there and the window opens, and
# started where the update server offers a newer version, the window sends it no request (without a
# display, or without root for the private network, those parts cannot run, and the test reports
# itself skipped).
set -euo pipefail
buildDir="$(realpath "$1")"
source="$(realpath "$(dirname "$0")/..")"
version="$(cat "$source/VERSION")"

if grep -q '^CORVANA_SANITIZE:BOOL=ON$' "$buildDir/CMakeCache.txt"; then
    echo "A sanitized debug build is not what is shipped; packaging skipped."
    exit 77
fi

cpack="$(sed -n 's/^CMAKE_CPACK_COMMAND:INTERNAL=//p' "$buildDir/CMakeCache.txt")"
missing=()
for tool in "$cpack" dpkg-deb dpkg-shlibdeps file lintian desktop-file-validate appstreamcli identify python3; do
    command -v "$tool" > /dev/null || missing+=("$(basename "$tool")")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Not installed: ${missing[*]} (scripts/deps installs them); skipped."
    exit 77
fi

# In the build folder: the update server's part runs with a /tmp of its own, and starts the unpacked program.
scratch="$(mktemp -d -p "$buildDir" package-check.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home"
mkdir "$HOME"
# The journals of interrupted saves lie under HOME too.
unset XDG_STATE_HOME

fail()
{
    echo "FAILED: $*" >&2
    exit 1
}

packageBuild="$buildDir"
if ! grep -q '^CORVANA_SELF_UPDATE:BOOL=OFF$' "$buildDir/CMakeCache.txt"; then
    packageBuild="$buildDir-package"
    cacheValue() { sed -n "s/^$1:[A-Z]*=//p" "$buildDir/CMakeCache.txt"; }
    cmake -S "$source" -B "$packageBuild" -DCMAKE_BUILD_TYPE="$(cacheValue CMAKE_BUILD_TYPE)" \
        -DCORVANA_UPDATE_HOST="$(cacheValue CORVANA_UPDATE_HOST)" -DBUILD_TESTING=OFF -DCORVANA_SELF_UPDATE=OFF \
        > "$scratch/build.log" 2>&1 && cmake --build "$packageBuild" --parallel "$(nproc)" >> "$scratch/build.log" 2>&1 \
        || { tail -n 30 "$scratch/build.log"; fail "the build without self-update failed"; }
fi

(cd "$packageBuild" && "$cpack" -B "$scratch/out" > "$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; fail "cpack failed"; }
deb="$scratch/out/corvana_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "cpack wrote no $(basename "$deb"): $(ls "$scratch/out")"

#==============================================================================
# lintian: errors fail; each warning must be listed in README.md with the reason it is kept.
lintian --allow-root --fail-on none "$deb" > "$scratch/lintian.txt" 2>&1 || fail "lintian did not run: $(cat "$scratch/lintian.txt")"
cat "$scratch/lintian.txt"
! grep -q '^E: ' "$scratch/lintian.txt" || fail "lintian reports errors"
for tag in $(sed -n 's/^W: [^ ]* \([^ ]*\).*/\1/p' "$scratch/lintian.txt" | sort -u); do
    grep -qF -- "- \`$tag\`" "$source/README.md" || fail "lintian warns $tag, which README.md does not list"
done

#==============================================================================
# The control fields.
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = corvana ] || fail "the package is named $(field Package)"
[ "$(field Version)" = "$version" ] || fail "the package's version is $(field Version), VERSION says $version"
[ "$(field Section)" = sound ] || fail "the section is $(field Section)"
maintainerPattern='^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$'
[[ $(field Maintainer) =~ $maintainerPattern ]] || fail "the maintainer is '$(field Maintainer)'"
summary="$(field Description | sed -n 1p)"
[ ${#summary} -lt 80 ] || fail "the description's first line has ${#summary} characters"
# dependsOn PACKAGE : Depends names the package.
depends="$(field Depends | tr -d ' ' | tr ',' '\n' | sed 's/(.*//')"
dependsOn() { grep -qxF "$1" <<< "$depends"; }
dependsOn libc6 || fail "Depends was not computed from the linked libraries: $(field Depends)"

#==============================================================================
# Exactly the files a user needs, nothing built only for the tests.
dpkg-deb --contents "$deb" | awk '$6 !~ /\/$/ { print $6 }' | sort > "$scratch/files.txt"
sort > "$scratch/expected.txt" <<'FILES'
./usr/bin/corvana
./usr/bin/corvana-cli
./usr/share/applications/com.quorvex.Corvana.desktop
./usr/share/bash-completion/completions/corvana-cli
./usr/share/doc/corvana/changelog.gz
./usr/share/doc/corvana/copyright
./usr/share/icons/hicolor/128x128/apps/com.quorvex.Corvana.png
./usr/share/icons/hicolor/256x256/apps/com.quorvex.Corvana.png
./usr/share/icons/hicolor/48x48/apps/com.quorvex.Corvana.png
./usr/share/man/man1/corvana-cli.1.gz
./usr/share/man/man1/corvana.1.gz
./usr/share/metainfo/com.quorvex.Corvana.metainfo.xml
FILES
diff -u "$scratch/expected.txt" "$scratch/files.txt" || fail "the package does not hold the expected files"

root="$scratch/root"
dpkg-deb --extract "$deb" "$root"

# Libraries that the programs open by name at run time, unknown to the linker (JUCE's X11 loader): the
# package of each must be in Depends. JUCE opens libcurl only to read a URL, which only the update check
# does, and the package's program has none; it opens libXss.so.1 only to keep the screen saver off,
# which Corvana never asks for.
for program in "$root"/usr/bin/*; do
    needed="$(readelf --dynamic "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')"
    for library in $(strings "$program" | grep -E '^lib[A-Za-z0-9_+-]+\.so\.[0-9]+$' | sort -u); do
        case "$library" in libcurl.so.* | libXss.so.1) continue ;; esac
        grep -qxF "$library" <<< "$needed" && continue
        owner="$(dpkg --search "*/$library" 2> /dev/null | sed -n '1s/:.*//p')" \
            || fail "$(basename "$program") opens $library, which no installed package holds"
        dependsOn "$owner" || fail "$(basename "$program") opens $library, but Depends lacks its package $owner"
    done
done

# apt updates the package: its program holds no update window, and no libcurl to fetch one.
readelf --dynamic "$root/usr/bin/corvana" | grep -q 'NEEDED.*libcurl' && fail "the packaged corvana links libcurl"
strings "$root/usr/bin/corvana" | grep -qE 'Download and Install|updates_pelm' && fail "the packaged corvana holds the update check"

#==============================================================================
# The desktop entry, its icons and the AppStream file.
desktop="$root/usr/share/applications/com.quorvex.Corvana.desktop"
metainfo="$root/usr/share/metainfo/com.quorvex.Corvana.metainfo.xml"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the AppStream file"

entry() { sed -n "s/^$1=//p" "$desktop"; }
[ -x "$root/usr/bin/$(entry Exec)" ] || fail "the desktop entry starts '$(entry Exec)', which the package does not hold"
for size in 48 128 256; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$(entry Icon).png"
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "no ${size}x${size} icon $(entry Icon).png"
done

# The AppStream file launches this desktop entry, provides both programs, and shows the README's
# screenshots of this build's window (not those of the Windows build, windows-*.png), each with the
# README's alt text as its caption.
python3 - "$metainfo" "$source/README.md" "$(basename "$desktop")" <<'PYTHON' || fail "the AppStream file does not match the package and the README"
import os, re, sys
import xml.etree.ElementTree as ET

component = ET.parse(sys.argv[1]).getroot()
problems = []
launchable = component.findtext("launchable")
if launchable != sys.argv[3]:
    problems.append(f"launches {launchable}, not {sys.argv[3]}")
binaries = sorted(b.text for b in component.iter("binary"))
if binaries != ["corvana", "corvana-cli"]:
    problems.append(f"provides {binaries}")

shown = {os.path.basename(s.findtext("image")): s.findtext("caption") for s in component.iter("screenshot")}
readme = dict((os.path.basename(path), alt) for alt, path in
              re.findall(r"!\[([^\]]*)\]\((docs/screenshots/(?!windows-)[^)]+)\)", open(sys.argv[2], encoding="utf-8").read()))
for name in sorted(set(shown) | set(readme)):
    if shown.get(name) != readme.get(name):
        problems.append(f"{name}: caption {shown.get(name)!r}, README {readme.get(name)!r}")

for problem in problems:
    print("AppStream file:", problem, file=sys.stderr)
sys.exit(1 if problems else 0)
PYTHON

#==============================================================================
# The programs as unpacked from the package.
cli="$root/usr/bin/corvana-cli"
fixture="$source/tests/fixtures/axml-GBABC2400001.wav"
[ "$("$cli" --version)" = "corvana-cli $version" ] || fail "the packaged corvana-cli --version printed '$("$cli" --version)'"
[ "$("$cli" show "$fixture")" = "$fixture	GBABC2400001" ] || fail "the packaged corvana-cli show printed '$("$cli" show "$fixture")'"

if [ -z "${DISPLAY:-}" ]; then
    echo "Everything but the window checked; the window needs an X display (scripts/with-display): skipped."
    exit 77
fi

source "$source/tests/lib/app-session.sh" "$buildDir"
trap 'endAppSession; rm -rf "$scratch"' EXIT
appBinary="$root/usr/bin/corvana"
writeSettings checkupdates=2 lastchecked=0 bubbleshown=1
startApp
main="$(waitForWindowOfSize Corvana 300x200)"
# Desktops match the window to its menu entry by the window's class.
windowClass="$(xprop -id "$main" WM_CLASS)"
[[ $windowClass == *"\"$(entry StartupWMClass)\""* ]] \
    || fail "the window's class, $windowClass, is not the desktop entry's $(entry StartupWMClass)"
closeUntilWindow "$main" "Quorvex Corvana"
clickAboutExit
waitForAppExit || fail "the packaged corvana ended with status $?"

# apt updates the package: its program neither reads the update feed nor offers an update.
status=0
CORVANA_PACKAGED_APP="$root/usr/bin/corvana" bash "$source/tests/lib/packaged-app-offline.sh" "$buildDir" || status=$?
[ $status = 77 ] && { echo "Everything but the update server checked: skipped."; exit 77; }
[ $status = 0 ] || fail "the packaged corvana and the update server"
echo "package: passed"
