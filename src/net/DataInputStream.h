#pragma once
#include <memory>
#include <string>
#include <vector>

#include "net/myReader.h"

// A reader over a packaged resource or a byte array.
class DataInputStream {
public:
    explicit DataInputStream(std::vector<sbyte> data) : r(std::move(data)) {}
    explicit DataInputStream(const std::string& path) : r(path) {}

    static std::shared_ptr<DataInputStream> loadResource(const std::string& path);
    static std::shared_ptr<DataInputStream> openResource(const std::string& path) { return loadResource(path); }

    sbyte readByte() { return r.readByte(); }
    int readUnsignedByte() { return r.readByte() & 0xFF; }
    int read() { return r.readUnsignedByte(); }
    short readShort() { return r.readShort(); }
    std::string readUTF() { return r.readUTF(); }
    int available() const { return r.available(); }
    void close() { r.release(); }

    // The one-slot load mailbox, served every fixed step: 0 idle, 1 loading, 2 requested.
    static inline int loadState = 0;
    static inline std::string loadPath;
    static inline std::shared_ptr<DataInputStream> loadResult;
    static void update();

    myReader r;
};
