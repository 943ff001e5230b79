// A fuzzer's allocator: every C++ allocation of the program that links
// CheckedHeap.cpp goes to a heap of its own (not mimalloc), which can be
// validated between inputs, and every free is checked, so that a double
// delete or a write into freed memory is caught at the input that did it.
#pragma once

namespace fuzz {

// What is wrong with the heap (a damaged block, a block freed twice or
// never allocated), or null when nothing is.
const char* HeapProblem();

} // namespace fuzz
