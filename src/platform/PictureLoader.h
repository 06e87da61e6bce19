#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/Texture.h"
#include "platform/Threads.h"

namespace platform {

// Decodes packaged pictures on a worker thread, one after another in the order given, so that
// start-up does not wait for them; each becomes a texture on the main thread when it is taken.
class PictureLoader {
public:
    // Resource paths (with their extension); the files are found now, read and decoded by the
    // worker.
    explicit PictureLoader(const std::vector<std::string>& resourcePaths);
    ~PictureLoader();  // stops after the picture being decoded
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    size_t size() const { return decoded_.size(); }
    // Main thread: the texture of picture i, waiting for its decode when that has not finished;
    // nullptr when it is missing or cannot be decoded, when i is out of range, or when it was
    // taken before.
    std::shared_ptr<Texture> take(size_t i);

private:
    std::vector<std::optional<std::string>> files_;
    std::mutex m_;
    std::condition_variable done_;
    std::vector<std::optional<DecodedPicture>> decoded_;
    std::vector<bool> finished_, taken_;
    Thread worker_;  // last: joined before the members it uses go
};

}  // namespace platform
