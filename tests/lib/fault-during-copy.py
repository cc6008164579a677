#!/usr/bin/env python3
"""Runs a command and brings about a fault in the middle of the copy it makes, at a known point
rather than by timing: every read of WATCHED waits for this script's consent (a fanotify permission
event), and the first read by the command (or a process it started) that comes once GROWING holds at
least BYTES bytes first runs FAULT, a shell command that finds the reading process's id in $COPY_PID.

Usage: fault-during-copy.py WATCHED GROWING BYTES FAULT -- COMMAND...

Ends with the command's status (128 + the signal when a signal ended it), with 125 when the command
ended before the fault was due, and with 124 when it did not end within a minute. Needs root."""

import ctypes
import os
import select
import signal
import struct
import subprocess
import sys
import time

FAN_CLOEXEC = 0x01
FAN_CLASS_CONTENT = 0x04
FAN_MARK_ADD = 0x01
FAN_ACCESS_PERM = 0x00020000
FAN_ALLOW = 0x01
AT_FDCWD = -100
EVENT = struct.Struct("<IBBHQii")  # struct fanotify_event_metadata
RESPONSE = struct.Struct("<iI")    # struct fanotify_response


def fail(status, message):
    print(f"fault-during-copy: {message}", file=sys.stderr)
    sys.exit(status)


def watchReads(path):
    libc = ctypes.CDLL(None, use_errno=True)
    libc.fanotify_mark.argtypes = [ctypes.c_int, ctypes.c_uint, ctypes.c_uint64, ctypes.c_int, ctypes.c_char_p]
    events = libc.fanotify_init(FAN_CLOEXEC | FAN_CLASS_CONTENT, os.O_RDONLY | os.O_LARGEFILE)

    if events < 0 or libc.fanotify_mark(events, FAN_MARK_ADD, FAN_ACCESS_PERM, AT_FDCWD, path.encode()) < 0:
        fail(2, f"cannot watch the reads of {path}: {os.strerror(ctypes.get_errno())}")

    return events


def startedBy(ancestor, pid):
    while pid > 1:
        if pid == ancestor:
            return True
        try:
            with open(f"/proc/{pid}/stat") as stat:
                pid = int(stat.read().rsplit(")", 1)[1].split()[1])
        except (FileNotFoundError, ProcessLookupError):
            return False
    return False


def grown(path, size):
    try:
        return os.stat(path).st_size >= size
    except FileNotFoundError:
        return False


def main():
    if len(sys.argv) < 7 or sys.argv[5] != "--":
        fail(2, "usage: fault-during-copy.py WATCHED GROWING BYTES FAULT -- COMMAND...")

    watched, growing, size, fault = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    events = watchReads(watched)
    command = subprocess.Popen(sys.argv[6:])
    faultDone = False
    deadline = time.monotonic() + 60

    while command.poll() is None:
        if time.monotonic() > deadline:
            command.kill()
            command.wait()
            fail(124, f"{sys.argv[6]} did not end within a minute")

        if not select.select([events], [], [], 0.1)[0]:
            continue

        buffer = os.read(events, 4096)

        for offset in range(0, len(buffer), EVENT.size):
            _, _, _, _, _, fd, pid = EVENT.unpack_from(buffer, offset)

            # The read under way waits until the fault is in place.
            if not faultDone and startedBy(command.pid, pid) and grown(growing, size):
                subprocess.run(["sh", "-c", fault], env=dict(os.environ, COPY_PID=str(pid)), check=True)
                faultDone = True

            try:
                os.write(events, RESPONSE.pack(fd, FAN_ALLOW))
            except OSError:
                pass  # the reader is gone (killed by the fault)

            os.close(fd)

    if not faultDone:
        fail(125, f"{sys.argv[6]} ended before {growing} held {size} bytes")

    status = command.returncode
    sys.exit(128 - status if status < 0 else status)


main()
