// RecursiveLock on a critical section, which its holder may enter again.
#include <windows.h>

#include <new>

#include "kanvo/src/lock.h"

namespace kanvo {
namespace {

// Fails the build if a critical section needs more than 64 bytes or 16-byte alignment, since
// Create builds one in place inside storage_.
static_assert(sizeof(CRITICAL_SECTION) <= 64 && alignof(CRITICAL_SECTION) <= 16);

CRITICAL_SECTION* Section(std::byte* storage) {
  return std::launder(reinterpret_cast<CRITICAL_SECTION*>(storage));
}

}  // namespace

// Must run before lock, unlock or try_lock. exists_ turns true only once the section is
// initialized.
void RecursiveLock::Create() {
  InitializeCriticalSection(new (storage_) CRITICAL_SECTION{});
  exists_.store(true);
}

// exists_ is cleared before the section is deleted.
void RecursiveLock::Destroy() {
  exists_.store(false);
  DeleteCriticalSection(Section(storage_));
}

void RecursiveLock::lock() { EnterCriticalSection(Section(storage_)); }
void RecursiveLock::unlock() { LeaveCriticalSection(Section(storage_)); }
bool RecursiveLock::try_lock() { return TryEnterCriticalSection(Section(storage_)) != 0; }

}  // namespace kanvo
