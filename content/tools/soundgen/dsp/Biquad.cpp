/*
 * Turns a frequency, a Q and a gain into the coefficients of a second-order recursive filter, then
 * runs samples through it one at a time. The constructor and later retuning share the same
 * calculation, which replaces the coefficients and leaves the past samples alone. Those past
 * samples belong to one signal, so every channel needs its own instance.
 */
#include "dsp/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

Biquad::Biquad(Type type, double hz, double q, int sampleRate, double gainDb) : type_(type), rate_(sampleRate) {
    set(hz, q, gainDb);
}

void Biquad::set(double hz, double q, double gainDb) {
    // At 48 kHz the upper limit is 21600 Hz. Staying below half the sample rate keeps w under pi,
    // so sin(w) and therefore alpha remain positive; the floor on q keeps the division finite.
    hz = std::clamp(hz, 5.0, rate_ * 0.45);
    q = std::max(q, 0.05);
    const double w = 2.0 * std::numbers::pi * hz / rate_;
    const double cw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    // Dividing by 40 instead of 20 gives the square root of the linear gain, because the peak and
    // shelf formulas apply it twice. For 12 dB, a is about 2 and the gain at the centre of a peak
    // is a * a, about 4.
    const double a = std::pow(10.0, gainDb / 40.0);
    double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (type_) {
        case Type::Lowpass:
            b0 = (1 - cw) / 2;
            b1 = 1 - cw;
            b2 = (1 - cw) / 2;
            a0 = 1 + alpha;
            a1 = -2 * cw;
            a2 = 1 - alpha;
            break;
        case Type::Highpass:
            b0 = (1 + cw) / 2;
            b1 = -(1 + cw);
            b2 = (1 + cw) / 2;
            a0 = 1 + alpha;
            a1 = -2 * cw;
            a2 = 1 - alpha;
            break;
        case Type::Bandpass: // 0 dB peak gain
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
            a0 = 1 + alpha;
            a1 = -2 * cw;
            a2 = 1 - alpha;
            break;
        case Type::Notch:
            b0 = 1;
            b1 = -2 * cw;
            b2 = 1;
            a0 = 1 + alpha;
            a1 = -2 * cw;
            a2 = 1 - alpha;
            break;
        case Type::Peak:
            b0 = 1 + alpha * a;
            b1 = -2 * cw;
            b2 = 1 - alpha * a;
            a0 = 1 + alpha / a;
            a1 = -2 * cw;
            a2 = 1 - alpha / a;
            break;
        case Type::LowShelf: {
            const double s = 2 * std::sqrt(a) * alpha;
            b0 = a * ((a + 1) - (a - 1) * cw + s);
            b1 = 2 * a * ((a - 1) - (a + 1) * cw);
            b2 = a * ((a + 1) - (a - 1) * cw - s);
            a0 = (a + 1) + (a - 1) * cw + s;
            a1 = -2 * ((a - 1) + (a + 1) * cw);
            a2 = (a + 1) + (a - 1) * cw - s;
            break;
        }
        case Type::HighShelf: {
            const double s = 2 * std::sqrt(a) * alpha;
            b0 = a * ((a + 1) + (a - 1) * cw + s);
            b1 = -2 * a * ((a - 1) + (a + 1) * cw);
            b2 = a * ((a + 1) + (a - 1) * cw - s);
            a0 = (a + 1) - (a - 1) * cw + s;
            a1 = 2 * ((a - 1) - (a + 1) * cw);
            a2 = (a + 1) - (a - 1) * cw - s;
            break;
        }
    }
    // Dividing through by a0 makes the leading feedback coefficient 1, so it need not be stored
    // and process does no division.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

float Biquad::process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older slot has to take its value before the newer one is overwritten. The history stays
    // in double; only the returned sample is rounded to float.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

} // namespace soundgen
