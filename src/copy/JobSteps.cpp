/*
 * Sums the step weights for the progress bar's plan, lists the step names and runs the steps in
 * the order they were added.
 */
#include "copy/JobSteps.h"

namespace talvo {

int64_t JobSteps::TotalWeight() const {
    int64_t total = 0;
    for (const JobStep& step : steps_)
        total += step.weight;
    return total;
}

QStringList JobSteps::Names() const {
    QStringList names;
    for (const JobStep& step : steps_)
        names << step.name;
    return names;
}

void JobSteps::Run(const std::function<bool()>& stopped) const {
    for (const JobStep& step : steps_) {
        // stopped() is asked anew before each step without runsAfterStop, and never for the
        // others.
        if (step.runsAfterStop || !stopped())
            step.run();
    }
}

} // namespace talvo
