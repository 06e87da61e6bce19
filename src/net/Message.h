#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "framework/Types.h"
#include "net/myReader.h"
#include "net/myWriter.h"

// One exchange with the server: a command byte and a payload, written through writer() on an
// outgoing message, read through reader() on an incoming one.
class Message {
public:
    Message() : Message(static_cast<sbyte>(0)) {}
    explicit Message(sbyte command) : command(command) {}
    explicit Message(int command) : command(static_cast<sbyte>(command)) {}  // the low 8 bits
    // An incoming message over a received payload.
    Message(sbyte command, std::vector<sbyte> payload)
        : command(command), reader_(std::in_place, std::move(payload)) {}
    // Not copied or moved: reader() and writer() hand out references into the message.
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;

    sbyte command;

    myReader& reader();
    myWriter& writer();
    // The bytes written so far (a copy); empty (the design's null) when nothing was written.
    std::vector<sbyte> getData() const { return writer_ ? writer_->getData() : std::vector<sbyte>{}; }
    void cleanup() {}

private:
    // In the message itself, so that a received message is two allocations (it and its payload).
    std::optional<myReader> reader_;
    std::optional<myWriter> writer_;
};
