// Files that the automation reads on its threads (the auto-chat text, the healer's place files)
// are read without the world lock: a file that never answers stalls its reader, not the frames.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "automation/Buff.h"
#include "framework/Main.h"
#include "net/myReader.h"
#include "platform/Files.h"
#include "support/AutomationFixture.h"
#include "support/TempDir.h"

namespace {

class FileReadStallTest : public AutomationTest {
protected:
    TempDir dir;
    std::shared_ptr<Buff> buff = std::make_shared<Buff>();
    std::optional<platform::Thread> step;

    void SetUp() override {
        AutomationTest::SetUp();
        platform::setDataDir(dir.path());
    }
    void TearDown() override {
        if (step) step->join();
        Code::stopThreads();
        Code::isAutoChat = false;
        Code::chatFilePath = "dolvarin.txt";
        platform::setDataDir("");
        AutomationTest::TearDown();
    }

    // A healer at its place, one step of it on a world thread as the worker runs it.
    void startHealerStep() {
        platform::WorldGuard world;
        setClass(own, 6);
        partyMember(300, 1);
        partyMember(kOwnId, 6);
        buff->update(true, true);
        buff->lastAttackTime = buff->lastChatTime = mSystem::currentTimeMs();
        step.emplace(
            "AutoStep",
            [this](std::stop_token) {
                platform::WorldGuard world;
                buff->execute();
            },
            platform::Thread::Kind::World);
    }

    std::vector<std::string> chatLines() const {
        platform::WorldGuard world;
        std::vector<std::string> out;
        for (const auto& m : capture->sent)
            if (m->command == Cmd::CHAT_PUBLIC) {
                myReader r(m->getData());
                out.push_back(r.readUTF());
            }
        return out;
    }
};

struct StallCase {
    const char* name;
    const char* file;  // in the test's folder, made a FIFO
    std::function<void()> start;  // starts the reader
    const char* answer;           // what the FIFO gives in the end
    std::function<void()> check;  // what the reader then did
};

TEST_F(FileReadStallTest, AFifoThatNeverAnswersStallsItsReaderAndTheFramesGoOn) {
    const std::vector<StallCase> cases = {
        {"the auto-chat file", "dolvarin.txt",
         [this] {
             Code::chatFilePath = dir.file("dolvarin.txt");
             platform::WorldGuard world;
             Code::setAutoChat(true);
         },
         "hi",
         [this] {
             runThreads(0);  // the line is sent, the thread sleeps its 5 s
             EXPECT_EQ(chatLines(), std::vector<std::string>{"hi"});
         }},
        {"the healer's map file", "buffmap", [this] { startHealerStep(); }, "22",
         [this] {
             step->join();
             platform::WorldGuard world;
             EXPECT_EQ(buff->mapId, 22);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string fifo = dir.file(c.file);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        c.start();
        // The reader has the FIFO open once a writer that does not wait can open it; from then on
        // it waits for bytes that do not come.
        int writer = -1;
        for (int tries = 0; writer < 0 && tries < 100000; ++tries) {
            writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer < 0) std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        ASSERT_GE(writer, 0);
        // Should the frames stall behind the reader, the answer comes after a while and the test
        // fails instead of hanging.
        std::atomic<bool> framesDone{false}, stalled{false};
        std::thread watchdog([&] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!framesDone && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (!framesDone) {
                stalled = true;
                (void)!::write(writer, c.answer, std::char_traits<char>::length(c.answer));
                ::close(writer);
            }
        });
        Main app;
        for (int i = 0; i < 3; ++i) app.onFixedStep();  // each takes the world lock
        framesDone = true;
        watchdog.join();
        EXPECT_FALSE(stalled) << "the frames waited for the file";
        EXPECT_EQ(app.updateCount, 3);
        if (!stalled) {
            const auto length = static_cast<ssize_t>(std::char_traits<char>::length(c.answer));
            EXPECT_EQ(::write(writer, c.answer, static_cast<size_t>(length)), length);
            ::close(writer);  // the reader sees the end of the file
        }
        c.check();
        Code::stopThreads();
        ::unlink(fifo.c_str());
    }
}

}  // namespace
