# Shared by the tests that run Windows programs under Wine: a Wine prefix and HOME of their own
# (Wine links the prefix's Documents and Desktop to $HOME), without menu entries or install prompts,
# removed at the end. Source it; sets $wineHome and $driveC.

if ! command -v wine > /dev/null; then
    echo "No Wine; skipped."
    exit 77   # reported as skipped
fi

wineHome="$(mktemp -d)"
export HOME="$wineHome" WINEPREFIX="$wineHome/prefix" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
driveC="$WINEPREFIX/drive_c"

endWineSession()
{
    wineserver -k 2> /dev/null || true
    rm -rf "$wineHome"
}
trap endWineSession EXIT

fail()
{
    echo "FAILED: $*" >&2
    exit 1
}

wineboot --init > /dev/null 2>&1
wineserver -w

# winePath PATH : the Unix path of a Windows path in the prefix.
winePath()    { winepath -u "$1" 2> /dev/null; }

# regValues KEY : the key's values, one NAME=DATA a line, the data as `reg query` shows it.
regValues()
{
    wine reg query "$1" 2> /dev/null | tr -d '\r' | sed -n 's/^ *\([^ ]*\) *REG_[A-Z_]* *\(.*\)$/\1=\2/p'
}
