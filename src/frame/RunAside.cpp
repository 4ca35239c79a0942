#include "frame/RunAside.h"

#include <chrono>
#include <future>

void runAside(const std::function<void()>& work, const std::function<void()>& turn) {
  // The future waits for the work when it goes, even when a turn throws.
  std::future<void> done = std::async(std::launch::async, work);
  while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
    if (turn) turn();
  done.get();
}
