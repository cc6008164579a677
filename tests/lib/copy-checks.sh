# Shared by the tests that save a copy through the window. Source it; needs fail().

# expectOutput TEXT COMMAND... : the command's output holds TEXT.
expectOutput()
{
    local expected="$1" output; shift
    # Whole, so that grep -q ending early cannot break the reader's pipe; binary chunks hold NULs.
    output="$("$@" 2>&1 | tr -d '\0')"
    grep -qF -- "$expected" <<< "$output" || fail "$* does not print $expected"
}

# checkCodedCopy SOURCE COPY CODE : Debian's own readers find the code (normalised) in all three
# places of the copy, its coding history names the application, and its audio is the source's.
checkCodedCopy()
{
    local source="$1" copy="$2" code="$3"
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
