#pragma once

#include <functional>
#include <vector>

namespace soundgen {

class Buffer;

// Whole-buffer finishing steps every sound goes through.

// Scales so the loudest sample sits at peakDb dBFS.
void normalize(Buffer& buffer, double peakDb);
// Raised-cosine fades so nothing starts or stops with a click.
void fadeEdges(Buffer& buffer, double fadeInSeconds, double fadeOutSeconds);
// Removes DC and sub-audible rumble (gentle highpass). See filterChannel for `looped`.
void removeDc(Buffer& buffer, double hz = 18.0, bool looped = false);
// Smooth saturation: unity slope near zero, never beyond +-1.
float softClip(float x);
void softClip(Buffer& buffer, float drive);

// Runs a stateful per-sample filter over one channel. For a loop the channel
// is run twice and only the second pass kept: the filter then enters the
// start in the state it leaves the end, so the loop point is seamless.
void filterChannel(std::vector<float>& samples, const std::function<float(float)>& filter, bool looped);

double toGain(double db);

} // namespace soundgen
