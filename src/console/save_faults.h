// A seam for the crash-safety tests of the save, chosen at link time: the programs link
// save_faults.cpp built plainly, where every step of a save goes ahead; the tests link the same
// file built with TESSARIN_SAVE_FAULTS, where a planned step fails, ends the process or is hit
// by a signal, and where the file system can be made to refuse unnamed temporary files.
#pragma once

namespace tessarin::save_faults {

// True when the next step of a save may go ahead; asked once before each step that can fail.
bool step_succeeds();

// False when a save must behave as on a file system that refuses unnamed temporary files.
bool unnamed_files_allowed();

#ifdef TESSARIN_SAVE_FAULTS
// The exit status of a process that the plan ended in the middle of a save.
inline constexpr int kDiedExitStatus = 86;

enum class Fault {
    kNone,
    kFail,    // the step fails, as a full disk would make it
    kDie,     // the process ends on the spot, as a crash or SIGKILL would end it
    kSignal,  // the process sends itself the plan's signal just before the step
};

struct Plan {
    int step = 0;  // counted from 1 over all steps of one save
    Fault fault = Fault::kNone;
    int signal = 0;
    bool unnamed_files_refused = false;
};

// The plan for the saves that follow; the step count restarts.
void plan_faults(const Plan& plan);
#endif

}  // namespace tessarin::save_faults
