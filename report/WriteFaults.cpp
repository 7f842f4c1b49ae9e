#include "report/WriteFaults.h"

#include <atomic>

namespace rokal {

namespace {

std::atomic<long> stepsLeft{0};

}  // namespace

void InjectWriteFault(long step) {
    stepsLeft.store(step);
}

bool WriteStepFails() {
    if (stepsLeft.load(std::memory_order_relaxed) <= 0) {
        return false;
    }
    return stepsLeft.fetch_sub(1) == 1;
}

bool WriteFaultPending() {
    return stepsLeft.load() > 0;
}

}  // namespace rokal
