/*
 * Polls the pending web request and passes its text on once it has finished.
 */
#include "framework/Net.h"

void Net::update() {
    if (!request || !request->isDone()) return;
    platform::HttpResult result = request->result();
    std::string text = result.ok ? std::move(result.body) : std::string();
    request.reset();
    // Both slots are emptied before the call, so a listener can set up the next request from
    // inside it.
    Listener receiver = std::move(listener);
    listener = nullptr;
    if (receiver) receiver(text);
}
