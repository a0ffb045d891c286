#pragma once

namespace qv {

// A state-variable filter (trapezoidal form): stable at any cutoff, so sweeps can change the
// cutoff every sample. One call gives the low, band and high outputs together.
class SynthFilter {
public:
    struct Output {
        float low;
        float band;
        float high;
    };

    SynthFilter(double cutoffHz = 1000.0, double q = 0.707) { Set(cutoffHz, q); }

    void Set(double cutoffHz, double q);
    Output Process(float x);
    float Low(float x) { return Process(x).low; }
    float Band(float x) { return Process(x).band; }
    float High(float x) { return Process(x).high; }
    void Reset() { ic1_ = ic2_ = 0; }

private:
    double k_ = 1.4;
    double a1_ = 0, a2_ = 0, a3_ = 0;
    double ic1_ = 0, ic2_ = 0;
};

}  // namespace qv
