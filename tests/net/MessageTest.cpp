/*
 * Checks that bytes put through a Message's writer come back from getData(), that its reader
 * decodes a given payload, and that the default command is 0.
 */
#include <gtest/gtest.h>

#include "net/Cmd.h"
#include "net/Message.h"

TEST(Message, CommandsAndPayloads) {
    EXPECT_EQ(Message(229).command, Cmd::GET_SESSION_KEY);
    EXPECT_EQ(Message().command, 0);

    Message out(Cmd::CHAT_PUBLIC);
    EXPECT_TRUE(out.getData().empty());
    out.writer().writeUTF("hi");
    EXPECT_EQ(out.getData(), (std::vector<sbyte>{0, 2, 'h', 'i'}));

    Message in(Cmd::CHAT_PRIVATE, {0, 1, 'x'});
    EXPECT_EQ(in.reader().readUTF(), "x");
    EXPECT_EQ(in.reader().readByte(), 0);  // past the end
}
