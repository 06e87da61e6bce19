#pragma once
#include <functional>
#include <string>

namespace platform {

enum class PlatformKind { Desktop, Android, IPhone };
PlatformKind platformKind();  // Desktop here

// Opens an http or https URL in the user's browser (never through a shell); false otherwise.
bool openUrl(const std::string& url);
// What openUrl hands a checked address to; tests install one that records. An empty opener
// restores the desktop's own.
using UrlOpener = std::function<bool(const std::string& url)>;
void setUrlOpener(UrlOpener opener);

// A random 128-bit identifier (32 hex digits) made once and kept in the store under
// "platform.deviceId"; never derived from the hardware.
std::string deviceId();

// Device location: desktops have none (not enabled, always Stopped, no reading).
enum class LocationStatus { Stopped, Initializing, Running, Failed };
struct LocationReading { double latitude = 0, longitude = 0; };
class LocationService {
public:
    // What answers the calls below; tests install a scripted one.
    class Source {
    public:
        virtual ~Source() = default;
        virtual bool enabled() = 0;
        virtual void start(float desiredAccuracyM, float updateDistanceM) = 0;
        virtual LocationStatus status() = 0;
        virtual LocationReading last() = 0;
    };
    // Installs a source (not owned); nullptr restores the device's own.
    static void setSource(Source* source);

    static bool enabled();  // whether the user allows the location service
    static void start(float desiredAccuracyM = 1, float updateDistanceM = 1);
    static LocationStatus status();
    static LocationReading last();
};

}  // namespace platform
