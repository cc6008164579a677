# Shared by the tests that save a copy through the window or corvana-cli. Source it; needs fail(), and
# $cli (cli-session.sh) or $buildDir (app-session.sh) for the corvana-cli of the build under test.

# expectOutput TEXT COMMAND... : the command's output holds TEXT.
expectOutput()
{
    local expected="$1" output; shift
    # Whole, so that grep -q ending early cannot break the reader's pipe; binary chunks hold NULs.
    output="$("$@" 2>&1 | tr -d '\0')"
    grep -qF -- "$expected" <<< "$output" || fail "$* does not print $expected"
}

# verifyCopy SOURCE COPY CODE : corvana-cli verify, against a manifest of the one row, passes the copy.
# The manifest lies in a folder of its own, so that the copy's folder stays as the test left it.
verifyCopy()
{
    local source="$1" copy="$2" code="$3" folder status=0
    local verifier=("${cli:-$buildDir/corvana-cli}")
    [ -n "${cli:-}" ] || [ ! -f "$buildDir/corvana-cli.exe" ] || verifier=(wine "$buildDir/corvana-cli.exe")
    folder="$(mktemp -d)"
    printf 'source,isrc,destination\n"%s",%s,"%s"\n' "$(realpath --relative-to="$folder" "$source")" "$code" \
        "$(realpath --relative-to="$folder" "$copy")" > "$folder/copy.csv"
    # Relative: the Windows build does not take a path that starts with / as a whole one.
    "${verifier[@]}" verify --expect "$(realpath --relative-to=. "$folder/copy.csv")" > "$folder/out.txt" 2> "$folder/err.txt" \
        || status=$?
    local said
    said="$(cat "$folder/out.txt" "$folder/err.txt")"
    rm -rf "$folder"
    [ "$status" = 0 ] && [ "$(head -n 1 <<< "$said" | cut -d ' ' -f 1-2)" = "OK $code" ] && grep -qx "1 ok, 0 failed" <<< "$said" \
        || fail "corvana-cli verify of $copy ended with $status: $said"
}

# checkCodedCopy SOURCE COPY CODE : Debian's own readers find the code (normalised) in all three
# places of the copy, its coding history names the application, its audio is the source's, and
# corvana-cli verify passes it.
checkCodedCopy()
{
    local source="$1" copy="$2" code="$3"
    verifyCopy "$source" "$copy" "$code"
    expectOutput "TAG:ISRC=$code" ffprobe -v error -show_entries format_tags=ISRC -of default=nw=1 "$copy"
    expectOutput "TSRC=$code" mutagen-inspect "$copy"
    expectOutput "<dc:identifier>ISRC:$code</dc:identifier>" exiftool -u -b -Unknown_axml "$copy"
    expectOutput "A=PCM,F=44100,W=16,M=stereo,T=Quorvex Corvana" sndfile-info --broadcast "$copy"
    cmp -s <(tail -c +45 "$source") <(python3 - "$copy" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
at = 12
while data[at:at + 4] != b"data":
    at += 8 + (struct.unpack("<I", data[at + 4:at + 8])[0] + 1) // 2 * 2
size = struct.unpack("<I", data[at + 4:at + 8])[0]
sys.stdout.buffer.write(data[at + 8:at + 8 + size])
PY
    ) || fail "the copy's audio differs from the source's"
}
