// Runs every read operation of the byte reader, in an order taken from the input, over the
// rest of the input; checks the reader's promises.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "net/DataInputStream.h"
#include "net/myReader.h"
#include "net/myWriter.h"
#include "platform/Text.h"

// The first byte says how many operations to run, the next bytes choose them, and what is left is
// the payload they read. With 10 bytes and a first byte of 3, bytes 1 to 3 are operations and 4 to
// 9 the payload.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // Capped at the bytes present: a first byte of 200 in a 10-byte input gives 9 operations over
    // an empty payload.
    const size_t ops = std::min<size_t>(data[0], size - 1);
    const uint8_t* order = data + 1;
    std::vector<sbyte> payload(data + 1 + ops, data + size);
    myReader r(payload);
    for (size_t k = 0; k < ops; ++k) {
        try {
            switch (order[k] % 16) {
                case 0: r.readByte(); break;
                case 1: r.readUnsignedByte(); break;
                case 2: r.readBoolean(); break;
                case 3: r.readShort(); break;
                case 4: r.readUnsignedShort(); break;
                case 5: r.readInt(); break;
                case 6: r.readLong(); break;
                case 7: {
                    const std::string s = r.readUTF();
                    if (!platform::isValidUtf8(s)) std::abort();
                    break;
                }
                case 8: {
                    // The operation byte also sets the buffer size: 8 gives 8, 24 gives 6 and 72
                    // gives 0, so empty buffers are covered.
                    std::vector<sbyte> a(order[k] % 9);
                    const int n = r.read(a);
                    // A read fills the whole buffer or returns -1; a partial count aborts.
                    if (n != -1 && n != static_cast<int>(a.size())) std::abort();
                    break;
                }
                case 9: {
                    std::vector<sbyte> a(order[k] % 7);
                    r.readFully(a);
                    break;
                }
                case 10: r.mark(0); break;
                // The order is arbitrary, so reset may come with no mark before it.
                case 11: r.reset(); break;
                case 12: r.nextByte(); break;
                case 13: {
                    // This stream starts at the payload's first byte each time and leaves r where
                    // it was. A ReadFailure in one of its reads skips the rest.
                    DataInputStream d(payload);
                    d.readUnsignedByte();
                    d.read();
                    d.readShort();
                    d.readUTF();
                    break;
                }
                case 14: {
                    // Whatever text was read writes back and reads again unchanged.
                    // (Replacement characters may make it too long for the writer.)
                    const std::string s = r.readUTF();
                    if (myWriter::toUtf8(s) != s) std::abort();
                    // Leaves only the switch, so the range check below still runs.
                    if (s.size() > 32767) break;
                    myWriter w;
                    w.writeUTF(s);
                    myReader again(w.getData());
                    if (again.readUTF() != s) std::abort();
                    break;
                }
                default: r.available(); break;
            }
        } catch (const ReadFailure&) {
        }
        // Checked after failed operations too: a ReadFailure may end a read, but must not leave
        // the position outside the payload.
        if (r.available() < 0 || r.available() > static_cast<int>(payload.size())) std::abort();
    }
    return 0;
}
