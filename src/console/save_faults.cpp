// The fault plan of the test build: counts the steps of each save and fails or ends the
// process at the planned one.
#include "console/save_faults.h"

#include <unistd.h>

namespace tessarin::save_faults {

namespace {

struct Plan {
    int fail_at = 0;
    int die_at = 0;
    int steps_taken = 0;
};

Plan& current_plan() {
    static Plan the_plan;
    return the_plan;
}

}  // namespace

void plan_faults(int fail_at, int die_at) {
    current_plan() = Plan{fail_at, die_at, 0};
}

bool step_succeeds(Step /*step*/) {
    Plan& the_plan = current_plan();
    const int step = ++the_plan.steps_taken;
    if (step == the_plan.die_at) _exit(kDiedExitStatus);
    return step != the_plan.fail_at;
}

}  // namespace tessarin::save_faults
