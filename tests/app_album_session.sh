#!/usr/bin/env bash
# The real application with a release. Several files chosen at once in the open dialog open the album
# window; a column of codes pasted from the clipboard with a code given twice is refused and nothing is
# written; the rows exported as a manifest, then Save all into a folder, the copies just saved pass
# Verify..., and closing the window ends the application through the About window. Every copy passes
# Debian's readers, and corvana-cli batch of the exported manifest writes the same bytes. Then a folder
# of long files dropped on the main window, codes numbered from the first row's, and Save all cancelled
# half-way: the folder is exactly as it was, and Verify... of it fails the rows in red. Last, a CUE
# sheet dropped that names files outside its folder asks once: Cancel opens nothing, "Go on" the release.
set -euo pipefail
source "$(dirname "$0")/lib/app-session.sh"
source "$(dirname "$0")/lib/copy-checks.sh"
source "$(dirname "$0")/lib/album-window.sh"
drop="$(dirname "$0")/lib/xdnd-drop.py"

command -v xclip > /dev/null || { echo "xclip is not installed (scripts/deps); skipped."; exit 77; }

clipPid=""
stopClipboard()
{
    [ -z "$clipPid" ] || kill "$clipPid" 2> /dev/null || true
    clipPid=""
}
trap 'stopClipboard; endAppSession' EXIT

# statusPicture ID ROW : a digest of what the row's status shows.
statusPicture()   { import -window "$1" -crop "$(statusArea "$2")" +repage rgb:- | md5sum; }

# verifyUntilChanged ID : clicks Verify... until row 0's status shows something else.
verifyUntilChanged()
{
    local before
    before="$(statusPicture "$1" 0)"
    for _ in $(seq 5); do
        xdotool mousemove --window "$1" "${verifyAt[@]}" click 1
        for _ in $(seq 50); do
            [ "$(statusPicture "$1" 0)" != "$before" ] && return 0
            sleep 0.1
        done
    done
    fail "Verify... changed no status"
}

# snapshot FOLDER : every name below the folder and every file's bytes.
snapshot()
{
    (cd "$1" && find . | sort && find . -type f -print0 | sort -z | xargs -0 -r sha256sum)
}

# pasteCodes CODE... : puts the codes on the clipboard as a spreadsheet's column and pastes them into
# the first row's code field.
pasteCodes()
{
    stopClipboard
    printf '%s\r\n' "$@" > "$appHome/clipboard.txt"
    xclip -quiet -selection clipboard "$appHome/clipboard.txt" 2> /dev/null &
    clipPid=$!
    sleep 0.3
    local album before
    album="$(waitForWindowOfSize Corvana "$albumSize")"
    # Pasted again until the last row's field changes: JUCE waits only briefly for the clipboard's owner.
    for _ in $(seq 5); do
        xdotool mousemove --window "$album" "${firstCodeAt[@]}" click 1
        # Once the click's own repaint (the selected row moving up) is over: it changed the last row's
        # field too, and was once taken for the paste.
        before=""
        for _ in $(seq 20); do
            sleep 0.3
            [ "$(codeFieldPicture "$album" $(($# - 1)))" = "$before" ] && break
            before="$(codeFieldPicture "$album" $(($# - 1)))"
        done
        xdotool key --window "$album" ctrl+v
        for _ in $(seq 20); do
            [ "$(codeFieldPicture "$album" $(($# - 1)))" != "$before" ] && return 0
            sleep 0.1
        done
    done
    fail "the pasted codes did not show"
}

# codeFieldPicture ID ROW : a digest of what the row's code field shows.
codeFieldPicture()
{
    import -window "$1" -crop "$(codeField "$2")" +repage rgb:- | md5sum
}

work="$appHome/work"
mkdir -p "$work/masters" "$work/delivery"
names=("01 Intro.wav" "02 Song.wav" "03 Outro.wav")
for name in "${names[@]}"; do
    writeTestWav "$work/masters/$name" 1
done

writeSettings checkupdates=2 lastchecked=1765400000000 bubbleshown=1
startApp
main="$(waitForWindowOfSize Corvana 300x200)"

clickUntilWindow "$main" 75 166 "Open a wav file..."       # Open wav file
chooseFile "Open a wav file..." "$work/masters"   # all three
album="$(waitForWindowOfSize Corvana "$albumSize")"

# A code given twice (the third is the first, typed otherwise): refused, nothing written.
pasteCodes GB-ABC-24-00001 gbabc2400002 GBABC2400001
clickUntilWindow "$album" "${saveAllAt[@]}" "Save the release to..."
chooseFile "Save the release to..." "$work/delivery" "Error!"
clickOkUntilGone "Error!"
[ -z "$(ls -A "$work/delivery")" ] || fail "a release with a code given twice wrote $(ls "$work/delivery")"

pasteCodes GB-ABC-24-00001 GB-ABC-24-00002 GB-ABC-24-00003
stopClipboard

clickUntilWindow "$album" "${exportCsvAt[@]}" "Export a CSV manifest..."
chooseFile "Export a CSV manifest..." "$work/album.csv" "Save the release to..."
chooseFile "Save the release to..." "$work/delivery"
for _ in $(seq 50); do
    [ -s "$work/album.csv" ] && break
    sleep 0.1
done
[ -s "$work/album.csv" ] || fail "no manifest was exported"

clickUntilWindow "$album" "${saveAllAt[@]}" "Save the release to..."
chooseFile "Save the release to..." "$work/delivery"
for i in 0 1 2; do
    waitForFile "$work/delivery/${names[$i]}" || fail "Save all wrote no ${names[$i]}"
done

# The copies just saved: checked where they are, without a question, and every row passes.
verifyUntilChanged "$album"
for row in 0 1 2; do
    [ "$(statusPixels "$album" $row "$red")" = 0 ] || fail "Verify... failed row $row of the copies just saved"
    [ "$(statusPixels "$album" $row "$dark")" -gt 20 ] || fail "Verify... left row $row without a status"
done
closeUntilWindow "$album" "Quorvex Corvana"
clickAboutExit
waitForAppExit || fail "the application ended with status $?"

for i in 0 1 2; do
    checkCodedCopy "$work/masters/${names[$i]}" "$work/delivery/${names[$i]}" "GBABC240000$((i + 1))"
done
[ "$(ls "$work/delivery" | wc -l)" = 3 ] || fail "the folder holds more than the copies: $(ls "$work/delivery")"

# The command-line tool, given the exported manifest beside the same masters, writes the same copies.
mkdir -p "$work/cli/delivery"
cp "$work/album.csv" "$work/cli/"
ln -s ../masters "$work/cli/masters"
"$buildDir/corvana-cli" batch "$work/cli/album.csv" > "$appHome/batch.txt" 2>&1 || fail "batch: $(cat "$appHome/batch.txt")"
for name in "${names[@]}"; do
    cmp -s "$work/delivery/$name" "$work/cli/delivery/$name" || fail "corvana-cli wrote $name otherwise than the window"
done

# Long files, so that the save can be cancelled half-way, into a folder that holds an old copy.
mkdir -p "$work/long" "$work/delivery2"
writeTestWav "$work/long/a.wav" 17000 16 silent
writeTestWav "$work/long/b.wav" 17000 16 silent
echo "the old a" > "$work/delivery2/a.wav"
before="$(snapshot "$work/delivery2")"

startApp
for _ in $(seq 10); do
    "$drop" "$(waitForWindowOfSize Corvana 300x200)" 150 60 "$work/long" || true
    for _ in $(seq 20); do
        xdotool search --onlyvisible --name '^Corvana$' 2> /dev/null | while read -r id; do windowSize "$id"; done \
            | grep -qx "$albumSize" && break 2
        sleep 0.1
    done
done
album="$(waitForWindowOfSize Corvana "$albumSize")"

xdotool mousemove --window "$album" "${firstCodeAt[@]}" click 1
xdotool type --delay 10 "GB-ABC-24-00010"
xdotool mousemove --window "$album" "${numberFromAt[@]}" click 1
clickUntilWindow "$album" "${saveAllAt[@]}" "Save the release to..."
chooseFile "Save the release to..." "$work/delivery2" "Replace files"
# Once: a second Return would go to the progress window that follows.
waitForFocus "Replace files"
xdotool key Return   # "Replace"
waitUntilGone "Replace files"
onWindow "Please wait..." xdotool mousemove --window %id 175 168 click 1   # Cancel
waitForWindow "Error!" > /dev/null
clickOkUntilGone "Error!"

[ "$(snapshot "$work/delivery2")" = "$before" ] || fail "a cancelled release changed its folder: $(ls -a "$work/delivery2")"

# Verify... of a folder that holds no copies of the release: every row fails, in red.
statusBefore="$(statusPicture "$album" 0)"
clickUntilWindow "$album" "${verifyAt[@]}" "Verify the copies in..."
chooseFile "Verify the copies in..." "$work/delivery2" "Error!"
clickOkUntilGone "Error!"
for row in 0 1; do
    [ "$(statusPixels "$album" $row "$red")" -gt 20 ] || fail "Verify... of a folder without the copies passed row $row"
done
[ "$(statusPicture "$album" 0)" != "$statusBefore" ] || fail "Verify... of a folder left the status of the cancelled save"
[ "$(snapshot "$work/delivery2")" = "$before" ] || fail "Verify... changed the folder: $(ls -a "$work/delivery2")"
closeUntilWindow "$album" "Quorvex Corvana"
clickAboutExit
waitForAppExit || fail "the application ended with status $?"

# A CUE sheet that names files outside its own folder, dropped on the main window: one question lists
# them; Cancel opens nothing, "Go on" opens the release.
outsideQuestion="Files outside the CUE sheet's folder"
mkdir -p "$work/sheets"
for i in 0 1 2; do
    printf 'FILE "../masters/%s" WAVE\n  TRACK %02d AUDIO\n    ISRC GBABC24000%02d\n    INDEX 01 00:00:00\n' \
        "${names[$i]}" $((i + 1)) $((i + 1))
done > "$work/sheets/album.cue"

# dropSheet : drops the sheet on the main window until the question shows.
dropSheet()
{
    for _ in $(seq 10); do
        "$drop" "$(waitForWindowOfSize Corvana 300x200)" 150 60 "$work/sheets/album.cue" || true
        for _ in $(seq 20); do
            xdotool search --onlyvisible --name "^$outsideQuestion\$" > /dev/null 2>&1 && return 0
            sleep 0.1
        done
    done
    fail "dropping the sheet asked nothing; windows: $(visibleWindows)"
}

# clickQuestionButton X : clicks the question's button at X from its centre, at its foot.
clickQuestionButton()
{
    local id size
    id="$(waitForWindow "$outsideQuestion")"
    size="$(windowSize "$id")"
    xdotool mousemove --window "$id" $((${size%x*} / 2 + $1)) $((${size#*x} - 22)) click 1
    waitUntilGone "$outsideQuestion"
}

startApp
dropSheet
clickQuestionButton 37    # Cancel
sleep 1
[ -n "$(xdotool search --onlyvisible --name '^Corvana$' | while read -r id; do windowSize "$id"; done | grep -x 300x200)" ] \
    || fail "the main window went after Cancel: $(visibleWindows)"
dropSheet
clickQuestionButton -35   # Go on
album="$(waitForWindowOfSize Corvana "$albumSize")"
closeUntilWindow "$album" "Quorvex Corvana"
clickAboutExit
waitForAppExit || fail "the application ended with status $?"
echo "album session: passed"
