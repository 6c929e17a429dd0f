#pragma once
// Large documents live in buffers of hundreds of megabytes that loading, saving and
// every whole-text command allocate afresh. Where the kernel gives transparent huge
// pages only to memory that asks for them ("madvise", Debian's default), each 4 KB
// page of such a buffer costs its own fault when first touched, and on a virtual
// machine that is most of a whole-text command's time. glibc asks for huge pages for
// its own allocations when its tunable glibc.malloc.hugetlb is 1, and it reads
// tunables only when a process starts.

namespace bq {

// Starts the program over once with that tunable set, when the kernel hands out huge
// pages on request and the tunable is not set yet. Returns when there is nothing to
// do, when this is the started-over program (the caller's GLIBC_TUNABLES is put back
// then, so programs started from here see the environment they would have seen), and
// when starting over failed. Call it first thing in main().
void StartWithLargePages(char** argv);

} // namespace bq
