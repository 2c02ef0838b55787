#pragma once
// Records the player's progress through screens and missions. Fire and forget:
// every event is kept in memory (tests read it) and appended as one JSON line
// with a time stamp to events.jsonl in the data folder.
#include "engine/core/EngineSystem.h"

#include <filesystem>
#include <string>
#include <vector>

enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

struct AnalyticsEvent {
    bool progression = false;           // a progression event, else a named event
    ProgressionStatus status = ProgressionStatus::Undefined;
    std::string text;
};

class AnalyticsService : public eng::EngineSystem {
public:
    // An empty path keeps events in memory only.
    explicit AnalyticsService(std::filesystem::path logFile = {});

    void Initialize();
    void ProgressionEvent(ProgressionStatus status, const std::string& text);
    void LogEvent(const std::string& name);

    bool initialized() const { return initialized_; }
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    // Whether a named or progression event with exactly this text was sent.
    bool sent(const std::string& text) const;

private:
    void append(const AnalyticsEvent& e);

    std::filesystem::path logFile_;
    bool initialized_ = false;
    bool fileFailed_ = false;
    std::vector<AnalyticsEvent> events_;
};
