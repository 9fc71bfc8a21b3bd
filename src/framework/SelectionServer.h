// How other programs on an X11 display are given what the program offers
// them: the clipboard, the selection a middle click pastes, and a drag's
// selection, each holding text or a picture (ClipboardOffer.h).
//
// One rule answers every request for any of them: a reader is served only
// the forms the offer lists (and the protocol's own TARGETS, MULTIPLE and,
// for the clipboard and the middle-click selection, TIMESTAMP), each from
// the block made once, at the copy; any other form, also within MULTIPLE,
// is refused as the protocol says (no property), never made for that
// reader, and so is a request stamped before the program took the
// selection. TIMESTAMP gives the time the program itself took it. A block
// larger than a part goes to the reader incrementally, a part at a time as
// the reader takes them, so that no request ever carries more than the
// display takes in one; readers at once share the block. Meanwhile the
// program is told of the reader's window's changes: what it selects there
// for that is added to what it selected before, and exactly that is given
// back once the window's last transfer ends (taken whole, its reader idle
// for a minute and let go, or the server ended), so that any window may be
// named the reader's (the program's own, the root) and keeps every event
// the program had. The toolkit answers none of these requests (it would
// make a form for each reader and write a drag's data in one request, which
// the display refuses by closing the connection); should anything fail
// here, the request is refused without allocating.
//
// The toolkit's own text offers (a text field's copy or selection) are
// made into such offers as soon as they are set.
#pragma once

#include <chrono>

namespace fw {

// Starts serving, once per application object; the program's start calls
// it (Toolkit.h), right after the application object is made. Does nothing
// off X11.
void ServeSelections();

namespace detail {

// For tests: how long a reader may take nothing of an incremental transfer
// before it is let go (a minute), for the server of the application object
// of the time. Returns the limit it had.
std::chrono::milliseconds SetSelectionIdleLimit(std::chrono::milliseconds limit);

}  // namespace detail

}  // namespace fw
