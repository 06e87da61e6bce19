#pragma once
#include <string>

namespace platform {

enum class PlatformKind { Desktop, Android, IPhone };
PlatformKind platformKind();  // Desktop here

// Opens an http or https URL in the user's browser (never through a shell); false otherwise.
bool openUrl(const std::string& url);

// A random identifier made once per installation and kept in the store (never a hardware id).
std::string deviceId();

// Device location: desktops have none.
enum class LocationStatus { Stopped, Initializing, Running, Failed };
struct LocationReading { double latitude = 0, longitude = 0; };
class LocationService {
public:
    static void start();
    static LocationStatus status();
    static LocationReading last();
};

}  // namespace platform
