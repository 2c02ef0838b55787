#pragma once

namespace soundgen {

// Attack-decay-sustain-release envelope of a played note, evaluated in closed
// form: level(t) for a note whose key is held for `held` seconds.
class Adsr {
public:
    Adsr(double attack, double decay, double sustain, double release);

    float level(double t, double held) const;
    // Time after which the note is silent.
    double length(double held) const { return held + release_; }

private:
    float heldLevel(double t) const;

    double attack_;
    double decay_;
    double sustain_;
    double release_;
};

} // namespace soundgen
