#pragma once
// What a large reply's reading leaves behind: the allocator keeps the pages
// its text and its JSON took once they are let go, as free space of its
// own heaps, and the terminal's resident memory stays at its highest.

class QThreadPool;

namespace dinevo {

// A large reply was read; its text and its JSON are let go soon after. Once
// no such reading has come for a moment, the free pages of every heap go
// back to the system (a few milliseconds, off any click). Call on the
// application's thread.
void releaseFreedMemorySoon();

// The one thread that reads large replies: the memory of every reading is
// taken from that thread's heap, whose free space the next reading takes
// again, instead of from as many heaps as the readings had threads.
QThreadPool &replyReaders();

} // namespace dinevo
