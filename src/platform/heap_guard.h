#pragma once

namespace zelvora {

// While alive, the C library keeps freed heap memory for reuse instead of handing it back to the
// system after every page: a long print or PDF job otherwise spends about half its time growing
// and trimming the heap. On leaving, the usual behaviour returns and the spare memory is given
// back. Has no effect outside glibc.
class HeapReuseGuard {
  public:
    HeapReuseGuard();
    ~HeapReuseGuard();
    HeapReuseGuard(const HeapReuseGuard&) = delete;
    HeapReuseGuard& operator=(const HeapReuseGuard&) = delete;
};

}  // namespace zelvora
