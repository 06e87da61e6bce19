#pragma once
#include <string>

namespace platform {

enum class PlatformKind { Desktop, Android, IPhone };
PlatformKind platformKind();  // Desktop here

// Opens an http or https URL in the user's browser (never through a shell); false otherwise.
bool openUrl(const std::string& url);

// A random 128-bit identifier (32 hex digits) made once and kept in the store under
// "platform.deviceId"; never derived from the hardware.
std::string deviceId();

// Device location: desktops have none (always Stopped, no reading).
enum class LocationStatus { Stopped, Initializing, Running, Failed };
struct LocationReading { double latitude = 0, longitude = 0; };
class LocationService {
public:
    static void start();
    static LocationStatus status();
    static LocationReading last();
};

}  // namespace platform
