#pragma once
// A drive job as the worker runs it: named steps in a fixed order, each with its share of
// the job's progress bar. The bar's plan is the sum of the shares of the steps the job
// has, and one runner looks for a stop request between steps.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace talvo {

struct JobStep {
    QString name;
    int64_t weight = 0; // progress units
    std::function<void()> run;
    // Runs also once the job has been told to stop: what must happen whatever came before.
    bool runsAfterStop = false;
};

class JobSteps {
public:
    void Add(JobStep step) { steps_.push_back(std::move(step)); }

    int64_t TotalWeight() const;
    QStringList Names() const;
    // Runs the steps in order. Once stopped() answers true, only the steps that run after
    // a stop are run.
    void Run(const std::function<bool()>& stopped) const;

private:
    std::vector<JobStep> steps_;
};

} // namespace talvo
