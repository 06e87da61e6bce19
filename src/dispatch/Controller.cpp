#include "dispatch/Controller.h"

#include <exception>
#include <string>

#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/Out.h"
#include "net/Message.h"
#include "net/Readmsg.h"

const std::shared_ptr<Controller>& Controller::getInstance() {
    static const std::shared_ptr<Controller> instance = std::make_shared<Controller>();
    return instance;
}

void Controller::handleMessage(std::shared_ptr<Message> message) {
    if (!message) return;
    try {
        dispatch(*message);
    } catch (const std::exception& e) {
        Out::log("loi tai Controller.handleMessage " + std::to_string(message->command) + ": " + e.what());
    }
}

void Controller::dispatch(Message& m) {
    switch (m.command) {
        case 117:
            // The character extras come with a first byte of -1.
            if (m.reader().readByte() == -1 && GameCanvas::msgReader) GameCanvas::msgReader->readCharExtra(m);
            break;
        default: break;
    }
}

void Controller::connectionFailed() { GameCanvas::connectionFailed = true; }

void Controller::connectionLost() { GameCanvas::handleDisconnect(); }

std::shared_ptr<Image> Controller::createImage(const std::vector<sbyte>& bytes) {
    if (bytes.empty()) return nullptr;
    try {
        return Image::createImage(bytes, 0, static_cast<int>(bytes.size()));
    } catch (const std::exception&) {
        return nullptr;
    }
}
