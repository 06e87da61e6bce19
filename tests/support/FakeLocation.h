#pragma once
// A scripted device location service, installed while it lives: the status it reports moves
// through `script` on the platform clock, counted from the call of start.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/System.h"

class FakeLocation : public platform::LocationService::Source {
public:
    using Status = platform::LocationStatus;

    bool allowed = true;                            // what enabled() answers
    std::vector<std::pair<int64_t, Status>> script;  // (ms after start, status from then on)
    platform::LocationReading reading{21.0285, 105.8542};
    int starts = 0;
    float accuracy = 0, distance = 0;  // of the last start

    FakeLocation() { platform::LocationService::setSource(this); }
    ~FakeLocation() override { platform::LocationService::setSource(nullptr); }
    FakeLocation(const FakeLocation&) = delete;
    FakeLocation& operator=(const FakeLocation&) = delete;

    bool enabled() override { return allowed; }
    void start(float desiredAccuracyM, float updateDistanceM) override {
        ++starts;
        accuracy = desiredAccuracyM;
        distance = updateDistanceM;
        startedAt_ = platform::nowMs();
    }
    Status status() override {
        if (starts == 0) return Status::Stopped;
        const int64_t t = platform::nowMs() - startedAt_;
        Status s = Status::Stopped;
        for (const auto& [from, status] : script)
            if (from <= t) s = status;
        return s;
    }
    platform::LocationReading last() override { return reading; }

private:
    int64_t startedAt_ = 0;
};
