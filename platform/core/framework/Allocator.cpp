// The programs' operator new and delete, served by mimalloc (linked
// statically). Wine's heap, behind the C runtime's malloc, slows down as
// freed blocks of many sizes pile up: loading a page of many shapes took
// time growing with the square of their count. mimalloc keeps every
// allocation's cost flat however long the program has run.
//
// Only the C++ operators are replaced. malloc and free stay the C runtime's,
// so memory that the runtime or a system DLL hands out (_wcsdup, say) and
// the caller frees with free() never meets the wrong allocator; every
// allocation of ours, std containers and strings included, goes through new.
// The definitions must not be inline: the linker takes them from this file
// in place of the C++ runtime's, for every program that links the framework.
#include <mimalloc-new-delete.h>
