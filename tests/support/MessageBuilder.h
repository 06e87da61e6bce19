#pragma once
// Builds an incoming message field by field, big-endian, over the request sender's writer:
//     MessageBuilder(Cmd::In::ACCOUNT_RECORD).utf("hero").utf("pw").message()
//     MessageBuilder(Cmd::GENERAL_SUB, Cmd::GeneralSub::DATA_VERSIONS).byte(1).byte(1)...
// An envelope's sub-command is the first payload byte. Without GoogleTest: the message fuzz
// target builds its known good messages and its seeds with it too.
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/Types.h"
#include "net/Message.h"
#include "net/myWriter.h"

class MessageBuilder {
public:
    explicit MessageBuilder(sbyte command) : command_(command) {}
    template <typename Sub>
        requires std::is_enum_v<Sub>
    MessageBuilder(sbyte command, Sub sub) : command_(command) {
        w_.writeByte(static_cast<sbyte>(sub));
    }
    MessageBuilder(sbyte command, int sub) : command_(command) { w_.writeByte(sub); }

    MessageBuilder& byte(int v) { w_.writeByte(v); return *this; }
    MessageBuilder& boolean(bool v) { w_.writeBoolean(v); return *this; }
    MessageBuilder& i16(int v) { w_.writeShort(v); return *this; }
    MessageBuilder& i32(int v) { w_.writeInt(v); return *this; }
    MessageBuilder& i64(int64_t v) {
        w_.writeInt(static_cast<int>(v >> 32));
        w_.writeInt(static_cast<int>(v & 0xFFFFFFFF));
        return *this;
    }
    MessageBuilder& utf(std::string_view s) { w_.writeUTF(s); return *this; }
    MessageBuilder& bytes(const std::vector<sbyte>& b) { w_.write(b); return *this; }

    sbyte command() const { return command_; }
    std::vector<sbyte> payload() const { return w_.getData(); }
    // The message as the session delivers it.
    std::shared_ptr<Message> message() const { return std::make_shared<Message>(command_, payload()); }
    // The payload cut to its first n bytes: a message that ends early.
    std::shared_ptr<Message> cutTo(size_t n) const {
        auto p = payload();
        if (p.size() > n) p.resize(n);
        return std::make_shared<Message>(command_, std::move(p));
    }
    // One message of the message fuzz target's input: command, 16-bit length, payload.
    std::vector<uint8_t> fuzzRecord() const {
        const auto p = payload();
        std::vector<uint8_t> out{static_cast<uint8_t>(command_), static_cast<uint8_t>(p.size() >> 8),
                                 static_cast<uint8_t>(p.size() & 0xFF)};
        for (sbyte b : p) out.push_back(static_cast<uint8_t>(b));
        return out;
    }

private:
    sbyte command_;
    myWriter w_;
};
