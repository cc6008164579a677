#pragma once

/** Whether the framework's windows repaint without help. On Windows they paint what was marked
    for repainting only when the system reports a display's vertical blank, so they do only while
    that wait works on every display (Wine 8.0's is a stub that fails, and a window there paints
    once and never again). Elsewhere they repaint on a timer of their own.
*/
bool windowsRepaintOnTheirOwn();
