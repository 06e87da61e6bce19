#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/Http.h"

// At most one pending web request for a text and the listener that receives the text; the
// fixed step polls it on the main thread.
class Net {
public:
    using Listener = std::function<void(const std::string& text)>;

    static inline std::unique_ptr<platform::HttpRequest> request;
    static inline Listener listener;

    Net() = default;
    // Once the request has finished: drops it and hands the listener the response text, or
    // the empty text when it failed. The listener is called at most once per request.
    static void update();
};
