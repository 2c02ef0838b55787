#include "dsp/Noise.h"

namespace soundgen {

Noise::Noise(std::uint64_t seed) : random_(seed) {}

float Noise::white() { return static_cast<float>(random_.bipolar()); }

float Noise::pink() { return pinkFrom(white()); }

float Noise::brown() { return brownFrom(white()); }

float Noise::pinkFrom(float w) {
    // Paul Kellet's economy filter bank: flat within 0.05 dB above 9 Hz.
    b0_ = 0.99886f * b0_ + w * 0.0555179f;
    b1_ = 0.99332f * b1_ + w * 0.0750759f;
    b2_ = 0.96900f * b2_ + w * 0.1538520f;
    b3_ = 0.86650f * b3_ + w * 0.3104856f;
    b4_ = 0.55000f * b4_ + w * 0.5329522f;
    b5_ = -0.7616f * b5_ - w * 0.0168980f;
    const float out = b0_ + b1_ + b2_ + b3_ + b4_ + b5_ + b6_ + w * 0.5362f;
    b6_ = w * 0.115926f;
    return out * 0.11f;
}

float Noise::brownFrom(float w) {
    // Leaky integration keeps the walk from drifting off as DC.
    brown_ = 0.995f * brown_ + w * 0.1f;
    return brown_ * 3.0f;
}

} // namespace soundgen
