#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "framework/Types.h"

// A growable big-endian writer into a byte array.
class myWriter {
public:
    myWriter();

    std::vector<sbyte> buffer;
    int pos = 0;          // bytes written so far: the write position
    int capacity = 2048;  // the array's length

    void writeByte(sbyte b) { write(b); }
    void writeByte(int v) { write(static_cast<sbyte>(v)); }  // keeps the low 8 bits
    void write(sbyte b);
    // Stores b at the write position; the multi-byte writers make room for their width first.
    void putByte(sbyte b);
    void writeShort(short v) { writeShort(static_cast<int>(v)); }
    void writeShort(int v);  // the low 16 bits
    void writeInt(int v);
    void writeBoolean(bool v) { write(static_cast<sbyte>(v ? 1 : 0)); }
    // A 16-bit byte count, then the text as standard UTF-8. Throws std::length_error when the
    // UTF-8 form is longer than 32767 bytes (a reader could not take it back).
    void writeUTF(std::string_view s);
    void write(const std::vector<sbyte>& a);
    void writeBytes(const std::vector<sbyte>& a) { write(a); }
    void ensureCapacity(int n);
    // The bytes written so far, as a new array; empty (the design's null) when nothing was written.
    std::vector<sbyte> getData() const;
    void close();

    // s as well-formed UTF-8: malformed input and lone surrogates (in their three-byte form)
    // become U+FFFD; a surrogate pair in that form becomes the one character it stands for.
    static std::string toUtf8(std::string_view s);
};
