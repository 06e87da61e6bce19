/*
 * Checks the stream format against the JDK itself. A small Java program is compiled and run in a
 * temporary directory and writes two files; myReader must decode the first, and myWriter must
 * reproduce the second byte for byte. The format carries no type tags, so the reads and writes
 * here have to follow the order of the Java calls.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "net/myReader.h"
#include "net/myWriter.h"
#include "support/TempDir.h"

namespace {

// Values written by java.io.DataOutputStream, read back by myReader; and the same values written
// by myWriter, compared byte for byte. Texts stay in the basic plane without U+0000, where the
// Java form and standard UTF-8 agree.
const char* kJavaSource = R"(
import java.io.*;
public class WriteValues {
    public static void main(String[] args) throws IOException {
        try (DataOutputStream all = new DataOutputStream(new FileOutputStream(args[0]));
             DataOutputStream common = new DataOutputStream(new FileOutputStream(args[1]))) {
            for (DataOutputStream o : new DataOutputStream[] {all, common}) {  // the same values in both
                o.writeByte(-56); o.writeByte(200); o.writeShort(-12345); o.writeShort(65535);
                o.writeInt(Integer.MIN_VALUE); o.writeInt(-2); o.writeBoolean(true); o.writeBoolean(false);
                o.writeUTF(""); o.writeUTF("Xin ch\u00e0o th\u1ebf gi\u1edbi"); o.writeUTF("\u20ac\uffff~");
                o.write(new byte[] {1, -1, 127});
            }
            all.writeLong(0x0123456789ABCDEFL); all.writeLong(-2L); all.writeLong(Long.MIN_VALUE);
        }
    }
}
)";

// Binary mode keeps the bytes unconverted. A file that cannot be opened gives an empty vector,
// which then shows up as failed comparisons in the test.
std::vector<sbyte> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return {raw.begin(), raw.end()};
}

TEST(JavaStreams, AgreeWithDataOutputStream) {
    // Both tools are needed, since the program is compiled on the spot.
    if (std::system("command -v java >/dev/null 2>&1 && command -v javac >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "java or javac is not installed: cross-check skipped";
    TempDir dir;
    {
        // The inner scope closes the stream, so the source is completely on disk before javac
        // opens it.
        std::ofstream src(dir.file("WriteValues.java"));
        src << kJavaSource;
    }
    // The && chain stops at the first failing step, so a compile error also reaches the assertion
    // as a non-zero status.
    const std::string cmd = "cd '" + dir.path() + "' && javac WriteValues.java && java -cp . WriteValues all.bin common.bin";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    // This file ends with three longs that common.bin lacks, because the writer half below writes
    // none.
    myReader r(readFile(dir.file("all.bin")));
    EXPECT_EQ(r.readByte(), -56);
    EXPECT_EQ(r.readUnsignedByte(), 200);
    EXPECT_EQ(r.readShort(), -12345);
    EXPECT_EQ(r.readUnsignedShort(), 65535);
    EXPECT_EQ(r.readInt(), INT32_MIN);
    EXPECT_EQ(r.readInt(), -2);
    EXPECT_TRUE(r.readBoolean());
    EXPECT_FALSE(r.readBoolean());
    EXPECT_EQ(r.readUTF(), "");
    EXPECT_EQ(r.readUTF(), "Xin chào thế giới");
    EXPECT_EQ(r.readUTF(), "€\uFFFF~");
    // Raw bytes have no length in the stream, so the reader has to know that three follow.
    std::vector<sbyte> raw(3);
    EXPECT_EQ(r.read(raw), 3);
    EXPECT_EQ(raw, (std::vector<sbyte>{1, -1, 127}));
    EXPECT_EQ(r.readLong(), 0x0123456789ABCDEFL);
    EXPECT_EQ(r.readLong(), -2L);
    EXPECT_EQ(r.readLong(), INT64_MIN);
    // Nothing left over means that every read took as many bytes as Java wrote.
    EXPECT_EQ(r.available(), 0);

    myWriter w;
    // -56 and 200 both come out as the byte C8; only the reader tells them apart.
    w.writeByte(-56);
    w.writeByte(200);
    w.writeShort(-12345);
    w.writeShort(65535);
    w.writeInt(INT32_MIN);
    w.writeInt(-2);
    w.writeBoolean(true);
    w.writeBoolean(false);
    w.writeUTF("");
    w.writeUTF("Xin chào thế giới");
    w.writeUTF("€\uFFFF~");
    w.write(std::vector<sbyte>{1, -1, 127});
    EXPECT_EQ(w.getData(), readFile(dir.file("common.bin")));
}

}  // namespace
