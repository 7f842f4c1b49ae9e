#pragma once

namespace rokal {

// Failures a test injects into the checked steps of the writers (a library call,
// a stream, a file operation), so that every step's failure is seen to refuse the
// output and keep the earlier file. Each writer asks WriteStepFails() at each of
// its steps beside its own check of the step's result.

// Makes the step-th checked step from now fail (1 is the next one); 0 injects
// nothing.
void InjectWriteFault(long step);

// Counts a step; true when it is the one a test chose to fail. Without an injected
// fault, false at the cost of an atomic load.
bool WriteStepFails();

// True while an injected fault has not been reached yet.
bool WriteFaultPending();

}  // namespace rokal
