#include "tools/GPS.h"

#include <charconv>

#include "framework/Out.h"
#include "platform/Clock.h"
#include "platform/System.h"

namespace {

// A degree value as the platform writes a single-precision number: the shortest text that reads
// back as the same float.
std::string degreesText(double degrees) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<float>(degrees));
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

}  // namespace

void GPS::onStart() {
    if (phase_ == Phase::Idle) startLocation();
}

void GPS::reset() {
    phase_ = Phase::Idle;
    count_ = 0;
    wakeAtMs_ = 0;
    Latitude.clear();
    Longitude.clear();
}

void GPS::startLocation() {
    using platform::LocationService;
    if (!LocationService::enabled()) {
        phase_ = Phase::Ended;
        return;
    }
    LocationService::start(1, 1);
    count_ = kStartWaits;
    lookAtStart();
}

void GPS::lookAtStart() {
    using platform::LocationService;
    using platform::LocationStatus;
    const LocationStatus status = LocationService::status();
    if (status == LocationStatus::Initializing && count_ > 0) {
        --count_;
        phase_ = Phase::Starting;
        wakeAtMs_ = platform::nowMs() + kStartWaitMs;
        return;
    }
    // The status is looked at before the count, so a service that is running by the last look
    // still gives a position.
    if (status == LocationStatus::Initializing || status == LocationStatus::Failed) {
        phase_ = Phase::Ended;
        return;
    }
    storeLocation();
    phase_ = Phase::Polling;
    wakeAtMs_ = platform::nowMs() + kPollWaitMs;
}

void GPS::pollLocation() {
    if (platform::LocationService::status() == platform::LocationStatus::Running) storeLocation();
    Out::logDebug("VO DAY ");
    wakeAtMs_ = platform::nowMs() + kPollWaitMs;
}

void GPS::tick() {
    if (phase_ != Phase::Starting && phase_ != Phase::Polling) return;
    if (platform::nowMs() < wakeAtMs_) return;
    if (phase_ == Phase::Starting)
        lookAtStart();
    else
        pollLocation();
}

void GPS::storeLocation() {
    const platform::LocationReading r = platform::LocationService::last();
    Latitude = degreesText(r.latitude);
    Longitude = degreesText(r.longitude);
}
