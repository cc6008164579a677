#!/usr/bin/python3
"""Drops files on an X window as a file manager does, through the XDND protocol (version 3): enters
the window, moves to a point in it, drops, hands over the files as text/uri-list when the window asks
for them, and waits until the window says it has finished.

Usage: xdnd-drop.py WINDOW X Y FILE...    (X, Y within the window)

Ends with 0 once the window has finished with the drop, 1 when it did not within ten seconds."""

import select
import sys
import time
import urllib.parse

from Xlib import X, display
from Xlib.protocol import event

d = display.Display()
atom = d.intern_atom
target = d.create_resource_object("window", int(sys.argv[1], 0))
root = d.screen().root
uris = "".join("file://" + urllib.parse.quote(path) + "\r\n" for path in sys.argv[4:]).encode()

source = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
source.set_selection_owner(atom("XdndSelection"), X.CurrentTime)
point = root.translate_coords(target, int(sys.argv[2]), int(sys.argv[3]))


def send(name, *data):
    message = event.ClientMessage(window=target, client_type=atom(name), data=(32, list(data) + [0] * (5 - len(data))))
    target.send_event(message, event_mask=0)
    d.flush()


send("XdndEnter", source.id, 3 << 24, atom("text/uri-list"))
send("XdndPosition", source.id, 0, (point.x << 16) | point.y, X.CurrentTime, atom("XdndActionCopy"))
dropped = False
deadline = time.monotonic() + 10

while time.monotonic() < deadline:
    if not d.pending_events():
        select.select([d], [], [], 0.1)
        continue

    e = d.next_event()

    if e.type == X.SelectionRequest:
        e.requestor.change_property(e.property, e.target, 8, uris)
        notify = event.SelectionNotify(time=e.time, requestor=e.requestor, selection=e.selection,
                                       target=e.target, property=e.property)
        e.requestor.send_event(notify, event_mask=0)
        d.flush()
    elif e.type == X.ClientMessage and e.client_type == atom("XdndStatus") and not dropped:
        send("XdndDrop", source.id, 0, X.CurrentTime)
        dropped = True
    elif e.type == X.ClientMessage and e.client_type == atom("XdndFinished"):
        sys.exit(0)

print("xdnd-drop: the window did not finish the drop", file=sys.stderr)
sys.exit(1)
