// The library's one lock idiom: a re-entrant lock used with std::lock_guard.
// Its storage is plain bytes so that portable code can hold one without the
// platform's headers; each platform implements the five calls (a critical
// section on Windows, a recursive mutex elsewhere).
#pragma once

#include <atomic>
#include <cstddef>

namespace kanvo {

class RecursiveLock {
 public:
  // Create and Destroy bracket the lock's life; lock() and unlock() between
  // them only. The thread that holds it may take it again.
  void Create();
  void Destroy();
  bool Exists() const { return exists_.load(); }
  void lock();
  void unlock();
  bool try_lock();

 private:
  // Large enough and aligned for a CRITICAL_SECTION (24 bytes on i686, 40 on
  // x86-64) and a pthread recursive mutex (40 bytes on x86-64).
  alignas(16) std::byte storage_[64] = {};
  std::atomic<bool> exists_{false};
};

}  // namespace kanvo
