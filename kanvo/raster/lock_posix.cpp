// The library's lock on POSIX threads: a recursive mutex living in the
// lock's own storage.
#include <pthread.h>

#include <new>

#include "kanvo/src/lock.h"

namespace kanvo {
namespace {

// The pthread mutex that Create constructs inside storage_; std::launder lets this pointer reach
// that object.
pthread_mutex_t* Mutex(std::byte* storage) {
  return std::launder(reinterpret_cast<pthread_mutex_t*>(storage));
}

}  // namespace

void RecursiveLock::Create() {
  // The mutex must fit in storage_ and be aligned no more strictly than the lock, because it lives
  // inside it.
  static_assert(sizeof(pthread_mutex_t) <= sizeof(storage_) &&
                alignof(pthread_mutex_t) <= alignof(RecursiveLock));
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  // Recursive: the thread that holds the lock can take it again, and it must unlock once for each
  // lock.
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(new (storage_) pthread_mutex_t, &attributes);
  pthread_mutexattr_destroy(&attributes);
  exists_.store(true);
}

void RecursiveLock::Destroy() {
  exists_.store(false);
  pthread_mutex_destroy(Mutex(storage_));
}

void RecursiveLock::lock() { pthread_mutex_lock(Mutex(storage_)); }
void RecursiveLock::unlock() { pthread_mutex_unlock(Mutex(storage_)); }
// True only when pthread_mutex_trylock returns 0; a mutex held by another thread gives false.
bool RecursiveLock::try_lock() { return pthread_mutex_trylock(Mutex(storage_)) == 0; }

}  // namespace kanvo
