// The two sides of the save's fault seam. Built plainly for the programs: every step goes
// ahead. Built with TESSARIN_SAVE_FAULTS for the tests: the steps of each save are counted and
// the planned one fails, ends the process or is hit by a signal.
#include "console/save_faults.h"

#ifdef TESSARIN_SAVE_FAULTS
#include <signal.h>
#include <unistd.h>
#endif

namespace tessarin::save_faults {

#ifdef TESSARIN_SAVE_FAULTS

namespace {

struct Progress {
    Plan plan;
    int steps_taken = 0;
};

Progress& progress() {
    static Progress the_progress;
    return the_progress;
}

}  // namespace

void plan_faults(const Plan& plan) {
    progress() = Progress{plan, 0};
}

bool step_succeeds() {
    Progress& now = progress();
    if (++now.steps_taken != now.plan.step) return true;
    switch (now.plan.fault) {
        case Fault::kNone:
            return true;
        case Fault::kFail:
            return false;
        case Fault::kDie:
            _exit(kDiedExitStatus);
        case Fault::kSignal:
            // Delivered at once unless the save holds it back; either way the step then goes
            // ahead, as it would when a signal arrives a moment later.
            raise(now.plan.signal);
            return true;
    }
    return true;
}

bool unnamed_files_allowed() {
    return !progress().plan.unnamed_files_refused;
}

#else

bool step_succeeds() {
    return true;
}

bool unnamed_files_allowed() {
    return true;
}

#endif

}  // namespace tessarin::save_faults
