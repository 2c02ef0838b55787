/*
 * Records events in a vector and, when a log path is set, in a file with one JSON object per line.
 * Both send methods store the event before they call append(), so a file that cannot be opened
 * does not cost the copy in memory.
 */
#include "game/services/AnalyticsService.h"

#include "engine/core/Log.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

AnalyticsService::AnalyticsService(std::filesystem::path logFile) : logFile_(std::move(logFile)) {}

void AnalyticsService::Initialize() { initialized_ = true; }

void AnalyticsService::ProgressionEvent(ProgressionStatus status, const std::string& text)
{
    AnalyticsEvent e{true, status, text};
    events_.push_back(e);
    append(e);
}

void AnalyticsService::LogEvent(const std::string& name)
{
    AnalyticsEvent e{false, ProgressionStatus::Undefined, name};
    events_.push_back(e);
    append(e);
}

bool AnalyticsService::sent(const std::string& text) const
{
    for (auto& e : events_)
        if (e.text == text) return true;
    return false;
}

static const char* statusName(ProgressionStatus s)
{
    switch (s) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
    default: return "Undefined";
    }
}

void AnalyticsService::append(const AnalyticsEvent& e)
{
    // Nothing here resets fileFailed_, so after one failed open later events skip the file.
    if (logFile_.empty() || fileFailed_) return;
    nlohmann::json line;
    auto now = std::chrono::system_clock::now();
    // Milliseconds since the clock's epoch: 1.5 seconds past it is written as 1500.
    line["time"] = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    if (e.progression) {
        line["type"] = "progression";
        line["status"] = statusName(e.status);
    } else {
        line["type"] = "event";
    }
    line["text"] = e.text;
    // Append mode keeps earlier lines, and the stream closes at the end of each call, which
    // flushes the line.
    std::ofstream out(logFile_, std::ios::app);
    if (!out) {
        // Analytics never gets in the player's way: note it once and carry on in memory.
        fileFailed_ = true;
        eng::logWarning("cannot append analytics to '" + logFile_.string() + "'; keeping events in memory");
        return;
    }
    out << line.dump() << '\n';
}
