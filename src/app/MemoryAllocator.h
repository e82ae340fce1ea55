#pragma once
// The program's memory allocator (mimalloc where the build links it; the C library's
// under the sanitizers, which bring their own).
namespace talvo {

// Sets the allocator up for the engine's work: scans make hundreds of thousands of small
// records in one go.
void TuneMemoryAllocator();

} // namespace talvo
