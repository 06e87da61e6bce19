#include "framework/RMS.h"

#include <exception>

#include "net/myReader.h"
#include "net/myWriter.h"
#include "platform/KeyValueStore.h"

// Texts are stored as the hexadecimal digits of their UTF form.
std::optional<std::string> RMS::loadString(const std::string& name) {
    try {
        const auto stored = platform::store().get(name);
        if (!stored || stored->empty() || stored->size() % 2 != 0) return std::nullopt;
        std::vector<sbyte> bytes;
        for (size_t i = 0; i < stored->size(); i += 2)
            bytes.push_back(static_cast<sbyte>(std::stoi(stored->substr(i, 2), nullptr, 16)));
        myReader r(std::move(bytes));
        return r.readUTF();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void RMS::saveString(const std::string& name, const std::string& text) {
    try {
        myWriter w;
        w.writeUTF(text);
        static const char* digits = "0123456789abcdef";
        std::string hex;
        for (sbyte b : w.getData()) {
            hex.push_back(digits[(b >> 4) & 0xF]);
            hex.push_back(digits[b & 0xF]);
        }
        platform::store().set(name, hex);
    } catch (const std::exception&) {
    }
}

int RMS::loadInt(const std::string& name) {
    try {
        const auto stored = platform::store().get(name);
        if (!stored || stored->size() != 2) return -1;
        return static_cast<sbyte>(std::stoi(*stored, nullptr, 16));
    } catch (const std::exception&) {
        return -1;
    }
}

void RMS::saveInt(const std::string& name, int value) {
    static const char* digits = "0123456789ABCDEF";
    const int b = value & 0xFF;
    platform::store().set(name, std::string{digits[b >> 4], digits[b & 0xF]});
}

void RMS::clearGameData() {}

void RMS::update() {}
