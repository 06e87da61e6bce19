/*
 * Loads pictures on a worker thread and hands them over by index. The worker fills one slot after
 * another and signals; take waits for its slot and makes the texture on the calling thread.
 */
#include "platform/PictureLoader.h"

#include "platform/Files.h"
#include "platform/Resources.h"

namespace platform {

PictureLoader::PictureLoader(const std::vector<std::string>& resourcePaths)
    : decoded_(resourcePaths.size()), finished_(resourcePaths.size(), false), taken_(resourcePaths.size(), false) {
    // Must be complete before the thread starts, since the worker reads files_ without the lock.
    for (const std::string& path : resourcePaths) files_.push_back(resolveResource(path));
    worker_ = Thread("Pictures", [this](std::stop_token stop) {
        for (size_t i = 0; i < files_.size(); ++i) {
            std::optional<DecodedPicture> picture;
            // After a stop request the loop still marks the remaining slots finished, only without
            // decoding.
            if (!stop.stop_requested() && files_[i])
                if (auto bytes = readFileBytes(*files_[i])) picture = Texture::decodePixels(bytes->data(), bytes->size());
            std::lock_guard lock(m_);
            decoded_[i] = std::move(picture);
            finished_[i] = true;
            done_.notify_all();
        }
    });
}

PictureLoader::~PictureLoader() {
    worker_.requestStop();
    worker_.join();
}

std::shared_ptr<Texture> PictureLoader::take(size_t i) {
    std::unique_lock lock(m_);
    if (i >= decoded_.size() || taken_[i]) return nullptr;
    done_.wait(lock, [&] { return bool(finished_[i]); });
    taken_[i] = true;
    std::optional<DecodedPicture> picture = std::move(decoded_[i]);
    decoded_[i].reset();
    // Making the texture needs no shared state, so the worker can go on publishing meanwhile.
    lock.unlock();
    return picture ? Texture::fromDecoded(std::move(*picture)) : nullptr;
}

}  // namespace platform
