#pragma once
// While a RecordingOpener lives, the addresses the client asks the browser to open are listed
// in `opened` instead of being opened.
#include <string>
#include <vector>

#include "platform/System.h"

class RecordingOpener {
public:
    RecordingOpener() {
        platform::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~RecordingOpener() { platform::setUrlOpener({}); }
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    std::vector<std::string> opened;
};
