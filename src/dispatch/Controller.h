#pragma once
#include <memory>
#include <vector>

#include "framework/Types.h"
#include "net/IMessageHandler.h"

class Image;
class Message;

// The message dispatcher: the session's handler of every received message and connection event.
class Controller : public IMessageHandler {
public:
    // The dispatcher, created on first use.
    static const std::shared_ptr<Controller>& getInstance();

    // One received message, on the main thread; a failure inside drops the message.
    void handleMessage(std::shared_ptr<Message> message) override;
    // Raises the canvas's connection-failed flag (connect or collector thread).
    void connectionFailed() override;
    // Asks the canvas to return to the login flow (collector thread).
    void connectionLost() override;
    void connectionOpened() override {}

    // The picture of PNG or JPEG bytes; none when they are absent or cannot be decoded.
    static std::shared_ptr<Image> createImage(const std::vector<sbyte>& bytes);

private:
    static void dispatch(Message& m);
};
