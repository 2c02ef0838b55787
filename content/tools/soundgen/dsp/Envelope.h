#pragma once

namespace soundgen {

// Envelope shapes as functions of time, for one-shot sounds whose events are
// laid out in seconds.

// 1 at t = 0 falling by e every tau seconds; 0 before t = 0.
float expDecay(double t, double tau);
// Smooth (raised-cosine) rise over attack seconds, then exponential decay.
float attackDecay(double t, double attack, double tau);
// Raised-cosine bump from 0 up to 1 at peak and back to 0 at length.
float bump(double t, double peak, double length);
// 0 -> 1 raised-cosine ramp over [start, end].
float smoothStep(double t, double start, double end);

} // namespace soundgen
