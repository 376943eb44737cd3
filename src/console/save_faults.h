// A seam for the crash-safety tests of the save: in the test build each step of a save can be
// made to fail, or the process to die there. In the programs every step simply goes ahead.
#pragma once

namespace tessarin::save_faults {

enum class Step {
    kOpen,
    kWrite,
    kFlush,
    kRename,
};

#ifdef TESSARIN_SAVE_FAULTS
// The exit status of a process that the plan ended in the middle of a save.
inline constexpr int kDiedExitStatus = 86;

// True unless the test asked this step (counted from 1 over all steps of a save) to fail; a
// step asked to die ends the process on the spot, as a crash would.
bool step_succeeds(Step step);

// The step at which the next saves fail (0: none) or die (0: none); the count restarts.
void plan_faults(int fail_at, int die_at);
#else
constexpr bool step_succeeds(Step /*step*/) {
    return true;
}
#endif

}  // namespace tessarin::save_faults
