# waitForFile PATH : waits up to 10 seconds for the file to appear (a copy that has started: its
# thread makes the file, perhaps after its progress window shows). Needs the session's fail.
waitForFile()
{
    for _ in $(seq 200); do
        [ -e "$1" ] && return
        sleep 0.05
    done
    fail "$1 never appeared: $(ls -A "$(dirname "$1")")"
}
