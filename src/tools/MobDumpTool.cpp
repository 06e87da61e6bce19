/*
 * Exports pictures cut out of raw bytes and monster templates turned into JSON, and draws the
 * panel of buttons that starts these exports. A click goes through run to start, which puts one
 * Job in job_; step then calls its next until the time budget is spent or the export ends, and
 * finish does the same without letting go in between. While job_ is set, start refuses another
 * export. Picture bytes pass from loadBytes through the signature search and the chunk walk to
 * scaled and then OutputFolder, while the JSON texts are complete before their job exists, because
 * the templates may change between steps.
 */
#include "tools/MobDumpTool.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "platform/Files.h"
#include "platform/Font.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "platform/Texture.h"

namespace fs = std::filesystem;

namespace {

// The gap counts from one button's top to the next, so 50 with a height of 40 leaves 10 pixels
// between them. The button at index 3 ends at 50 + 150 + 40 = 240, just above the label paint puts
// at 250.
constexpr int kButtonX = 20, kButtonY = 50, kButtonW = 420, kButtonH = 40, kButtonGap = 50;
constexpr int kFontSize = 14;
// Both capacities are first reservations for the JSON strings and no limits: a longer text simply
// grows.
constexpr size_t kAllInOneCapacity = 1048576;
constexpr size_t kTemplateCapacity = 4096;

const char* const kTitle = "MobDumpTool: xuất PNG pack và Mob data (chạy trong client)";

// The right and bottom edges lie outside: a button at x 20 with width 420 takes x from 20 to 439.
bool inside(const platform::Rect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

// A lone picture keeps the plain name. Otherwise the index is padded to at least three digits, so
// base "a" gives "a_007.png" for index 7 and "a_1000.png" for index 1000.
std::string pictureName(const std::string& base, size_t index, bool only) {
    if (only) return base + ".png";
    char digits[24];
    std::snprintf(digits, sizeof digits, "%03zu", index);
    return base + "_" + digits + ".png";
}

// The cast to int makes byte-sized elements print as numbers. {1, -2} gives [1,-2] and an empty
// list gives [].
template <class T>
void appendNumbers(std::string& out, const std::vector<T>& list) {
    out += '[';
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += ',';
        out += std::to_string(static_cast<int>(list[i]));
    }
    out += ']';
}

// The inner lists must be vectors, as appendNumbers takes them. An empty inner list keeps its
// place: {{1,2},{}} gives [[1,2],[]].
template <class List>
void appendNumberLists(std::string& out, const List& lists) {
    out += '[';
    bool first = true;
    for (const auto& inner : lists) {
        if (!first) out += ',';
        first = false;
        appendNumbers(out, inner);
    }
    out += ']';
}

// Where the chunk walk of a PNG stopped: its end, or the chunk that stopped it.
struct ChunkWalk {
    int64_t end = -1;        // one past "IEND"'s chunk; -1 when the walk stopped
    int64_t stopAt = -1;     // the position it stopped at
    int64_t chunkEnd = -1;   // where the chunk there would end, when past the data
    bool negative = false;   // the chunk there has a negative length
};

// Steps from chunk to chunk by their lengths; the checksums are not compared. A chunk is a 4-byte
// length, a 4-byte type, the data and a 4-byte checksum, hence 12 + length. From start 0, a first
// chunk of length 13 at 8 ends at 33, and an IEND of length 0 there ends at 45. The caller must
// pass the position of a signature, which is skipped unchecked.
ChunkWalk walkChunks(std::span<const uint8_t> bytes, int64_t start) {
    ChunkWalk w;
    const int64_t size = static_cast<int64_t>(bytes.size());
    if (start < 0) return w;
    int64_t pos = start + 8;
    // Twelve bytes are the smallest chunk, so inside the loop the length and type can be read
    // without passing the end.
    while (size - pos >= 12) {
        const int64_t length = MobDumpTool::readInt32BE(bytes, pos);
        w.stopAt = pos;
        if (length < 0) {
            w.negative = true;
            return w;
        }
        // The sum is made in 64 bits, since 12 plus the largest 32-bit length would overflow an
        // int.
        const int64_t end = pos + 12 + length;
        // A chunk that ends exactly at the end of the data is whole.
        if (end > size) {
            w.chunkEnd = end;
            return w;
        }
        const auto type = bytes.subspan(static_cast<size_t>(pos + 4), 4);
        if (type[0] == 'I' && type[1] == 'E' && type[2] == 'N' && type[3] == 'D') {
            w.end = end;
            return w;
        }
        pos = end;
    }
    // Fewer than 12 bytes are left and no IEND was met. chunkEnd stays -1, by which pngDamage
    // tells this case from a chunk that runs past the data.
    w.stopAt = pos;
    return w;
}

// An export's output folder, resolved once: each file goes straight into it under a plain name,
// through a temporary file and one rename. Pictures and data can be made again, so nothing is
// forced to the disk.
class OutputFolder {
public:
    // Links in the part of the path that exists are resolved here, so that leadsOut can compare
    // real places. A failure leaves root_ empty, and write then refuses all names.
    explicit OutputFolder(std::string folder) : folder_(std::move(folder)) {
        std::error_code ec;
        const fs::path absolute = fs::absolute(folder_, ec);
        if (!ec) root_ = fs::weakly_canonical(absolute, ec);
        if (ec) root_.clear();
    }
    const std::string& path() const { return folder_; }
    std::string path(const std::string& name) const { return platform::combinePath(folder_, name); }

    // Writes name into the folder, unless the name would lead out of it.
    bool write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        // The check comes before anything is written. The file goes under the resolved root_,
        // while the messages show the folder as it was given.
        if (leadsOut(name)) {
            platform::logError("refused to write outside the output folder: " + name);
            return false;
        }
        std::string why;
        if (platform::writeFileBytes((root_ / name).string(), bytes, &why, false)) return true;
        platform::logError("cannot write " + path(name) + ": " + why);
        return false;
    }

private:
    // A separator, "." or "..", or a link that does not lead to a file or folder inside the
    // folder (one that leads nowhere, or round in a loop, included). Only a link is looked
    // through, so a file costs one lstat; the rename replaces a link rather than writing through it.
    bool leadsOut(const std::string& name) const {
        if (root_.empty() || name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
            return true;
        const fs::path target = root_ / name;
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(target, ec);
        // Nothing there yet is the normal case of a new file. It is tested before ec, because a
        // missing file can be reported through ec as well.
        if (st.type() == fs::file_type::not_found) return false;
        if (ec) return true;
        if (!fs::is_symlink(st)) return false;
        // canonical needs an existing target, so a link that dangles or loops ends in ec and is
        // refused.
        const fs::path resolved = fs::canonical(target, ec);
        if (ec) return true;
        const fs::path rel = resolved.lexically_relative(root_);
        // Under root_ "/out/png", a link to "/out/png/a" gives "a" and passes, one to "/out/x"
        // gives "../x" and is refused, and one to the folder itself gives "." and is refused.
        return rel.empty() || *rel.begin() == ".." || *rel.begin() == ".";
    }

    std::string folder_;
    fs::path root_;  // empty when the folder cannot be resolved
};

// The byte order mark goes ahead of the text, so a file is three bytes longer than json.
bool writeJson(const OutputFolder& out, const std::string& name, const std::string& json) {
    static constexpr uint8_t kBom[] = {0xEF, 0xBB, 0xBF};
    std::vector<uint8_t> bytes(std::size(kBom) + json.size());
    std::copy(std::begin(kBom), std::end(kBom), bytes.begin());
    std::copy(json.begin(), json.end(), bytes.begin() + std::size(kBom));
    return out.write(name, bytes);
}

// The pictures of one input, written one at a time.
struct Pictures {
    std::string input, base;
    std::vector<uint8_t> bytes;
    // Start and end offsets into bytes, the end being one past the last byte; they are valid as
    // long as bytes is not changed.
    std::vector<MobDumpTool::Span> found;
    // Moves on at each attempt, while written counts successes, so more() turns false even when
    // writes fail.
    size_t next = 0;
    int written = 0;
    bool more() const { return next < found.size(); }
};

// Reads the input; false when it cannot be read or holds nothing.
bool readPictures(const std::string& input, Pictures& p) {
    p.input = input;
    p.base = MobDumpTool::baseName(input);
    auto bytes = MobDumpTool::loadBytes(input);
    // An empty input is treated like an unreadable one, so the later steps have at least one byte
    // to search.
    if (!bytes || bytes->empty()) return false;
    p.bytes = std::move(*bytes);
    return true;
}

// Finds the pictures (every one, or the first); a picture whose signature is there but whose
// end is not is logged with where it breaks off. False when that is all there is.
bool findPictures(Pictures& p, bool all, bool* damaged = nullptr) {
    p.found = all ? MobDumpTool::findAllPngs(p.bytes) : MobDumpTool::findFirstPng(p.bytes);
    // When the first picture was asked for and found, the rest of the input is not searched for
    // damage. Otherwise the search goes on behind the last whole picture: findAllPngs stops at the
    // first broken one, so a signature met there is the one that stopped it.
    const bool looked = all || p.found.empty();
    const int64_t broken = looked ? MobDumpTool::findPngSignature(p.bytes, p.found.empty() ? 0 : p.found.back().second) : -1;
    if (broken >= 0)
        platform::logWarning("PNG in " + p.input + " (start=" + std::to_string(broken) + ") " +
                             MobDumpTool::pngDamage(p.bytes, broken));
    // Lets the caller leave out its "no signature" message when the damage has already been
    // logged.
    if (damaged) *damaged = broken >= 0;
    return !p.found.empty();
}

// Writes the next picture, enlarged by scale; false when it could not be written.
bool writeNextPicture(Pictures& p, const OutputFolder& out, int scale, bool logEach) {
    // Advanced before the write, so a picture that fails is passed over and not tried again. Names
    // come from the index, so a failure leaves a hole in the numbering.
    const size_t i = p.next++;
    const auto [start, end] = p.found[i];
    const auto picture = std::span<const uint8_t>(p.bytes).subspan(static_cast<size_t>(start), static_cast<size_t>(end - start));
    const std::string name = pictureName(p.base, i, p.found.size() == 1);
    if (!out.write(name, MobDumpTool::scaled({picture.begin(), picture.end()}, scale))) return false;
    ++p.written;
    if (logEach)
        platform::logInfo("Xuất PNG: " + out.path(name) + " (start=" + std::to_string(start) + ", end=" +
                          std::to_string(end) + ", scale=" + std::to_string(scale) + ")");
    return true;
}

void logExported(const Pictures& p) { platform::logInfo("OK: " + p.input + " -> " + std::to_string(p.written) + " PNG"); }

// The tags begin the error lines of start and step and the destructor's warning. The default also
// serves kDataPerIdButton.
const char* failureTag(int button) {
    switch (button) {
        case MobDumpTool::kPngPackButton: return "ExportMobPngPack";
        case MobDumpTool::kPngBatchButton: return "ExportPngBatchFromResources";
        case MobDumpTool::kDataAllInOneButton: return "ExportMobDataJson_AllInOne";
        default: return "ExportMobDataJson_PerId";
    }
}

const char* const kNoTemplates = "Mob.arrMobTemplate null/0. Vào game để nó load data trước.";

}  // namespace

// ---- exports in steps ----

// One export: its pieces of work, done one a call.
class MobDumpTool::Job {
public:
    explicit Job(int button) : button(button) {}
    virtual ~Job() = default;
    // Does the next piece; false once the export has ended.
    virtual bool next() = 0;

    const int button;
    // What progress hands to the panel: pictures for the pack, ids for the batch, files for the
    // data. A PngJob leaves total at 0 until its first piece has run.
    int64_t done = 0, total = 0;
};

// Export 1 (one input into "png", a picture a piece) and the batch (the keys of an id list or
// range into "png_batch", an input or a picture a piece). The settings are taken at the start.
class MobDumpTool::PngJob final : public Job {
public:
    PngJob(const MobDumpTool& tool, int button, std::string input)
        : Job(button),
          batch_(button == kPngBatchButton),
          input_(std::move(input)),
          root_(tool.getOutputFolder()),
          base_(tool.resourcesBase),
          ids_(tool.idsToExport),
          from_(tool.exportIdFrom),
          to_(tool.exportIdTo),
          missLimit_(tool.stopAfterConsecutiveMiss),
          scale_(tool.scaleFactor),
          all_(tool.extractAllPng) {}

    bool next() override { return batch_ ? nextOfBatch() : nextOfPack(); }

private:
    // The first call reads the input and finds the pictures without writing any; each later call
    // tries one picture.
    bool nextOfPack() {
        // out_ doubles as the mark that the first piece has been done.
        if (!out_) {
            if (!readPictures(input_, current_)) {
                platform::logError("Không đọc được bytes từ: " + input_ +
                                   "\n- Nếu là file thật: nhập full path (C:\\...)"
                                   "\n- Nếu là Resources: nhập key kiểu res/x4/18 (không đuôi)");
                return false;
            }
            const std::string folder = platform::combinePath(root_, "png");
            platform::createDirectories(folder);
            out_.emplace(folder);
            bool damaged = false;
            if (!findPictures(current_, all_, &damaged)) {
                if (!damaged) platform::logWarning("Không tìm thấy PNG signature trong: " + input_);
                return false;
            }
            total = static_cast<int64_t>(current_.found.size());
            return true;
        }
        // The result is not used: a picture that cannot be written does not end the export. It
        // still counts in done, while the closing log gives the number written.
        writeNextPicture(current_, *out_, scale_, true);
        done = static_cast<int64_t>(current_.next);
        if (current_.more()) return true;
        platform::logInfo("DONE PNG: " + input_ + " => " + std::to_string(current_.written) + " ảnh. Out: " +
                          out_->path());
        return false;
    }

    // A call does one of two things after the set-up: it writes a waiting picture of the current
    // input, or it takes up the next id and finds its pictures for the calls that follow.
    bool nextOfBatch() {
        if (!out_) {
            const std::string folder = platform::combinePath(root_, "png_batch");
            platform::createDirectories(folder);
            out_.emplace(folder);
            // Both ends of the range count: 10 to 12 is 3 ids, and an end below the start gives 0.
            // Widening first keeps the subtraction from overflowing an int.
            total = ids_.empty() ? std::max<int64_t>(0, int64_t{to_} - from_ + 1) : static_cast<int64_t>(ids_.size());
        }
        if (current_.more()) {
            writeNextPicture(current_, *out_, scale_, false);
            // The id is settled in the same call as its last picture, so done moves by whole
            // inputs and not by pictures.
            return current_.more() || settle();
        }
        // True just for an empty range, since settle ends the batch itself after the last id.
        if (done >= total) return endBatch();
        const int64_t id = ids_.empty() ? from_ + done : ids_[static_cast<size_t>(done)];
        current_ = {};
        // With base "res/x4" and id 18 the key is "res/x4/18". An input that is missing or holds
        // no whole picture is settled at once with nothing written.
        if (!readPictures(base_ + "/" + std::to_string(id), current_) || !findPictures(current_, all_)) return settle();
        return true;
    }

    // The current id is done: counted when it wrote a picture, else a miss in a range.
    bool settle() {
        // Worked out before done moves on, because the id is derived from done.
        const int64_t id = ids_.empty() ? from_ + done : ids_[static_cast<size_t>(done)];
        ++done;
        // An input whose pictures were found but could not be written counts as a miss too. One
        // success sets the count back to 0, so just misses in a row can stop a range: with a limit
        // of 3, the third one does. In an id list misses do not stop the batch.
        if (current_.written > 0) {
            logExported(current_);
            ++exported_;
            miss_ = 0;
        } else if (ids_.empty() && ++miss_ >= missLimit_) {
            platform::logWarning("Dừng vì miss liên tiếp " + std::to_string(miss_) + " file. id hiện tại=" +
                                 std::to_string(id));
            return endBatch();
        }
        // Gives up the bytes of this input before the next one is read.
        current_ = {};
        // The closing log comes with the last id, without waiting for another call.
        return done < total || endBatch();
    }

    // Returns false so that callers can pass it on as the end of the job. out_ is set by then, as
    // the first piece does that before anything else.
    bool endBatch() {
        platform::logInfo("DONE PNG BATCH. Exported file(s): " + std::to_string(exported_) + ". Out: " + out_->path());
        return false;
    }

    const bool batch_;
    const std::string input_, root_, base_;
    const std::vector<int> ids_;
    const int from_, to_, missLimit_, scale_;
    const bool all_;
    std::optional<OutputFolder> out_;  // set by the first piece
    Pictures current_;
    int exported_ = 0, miss_ = 0;
};

// Exports 3 and 4: the JSON texts, made at the start, written a file a piece.
class MobDumpTool::DataJob final : public Job {
public:
    DataJob(int button, std::string folder, std::vector<std::pair<std::string, std::string>> files)
        : Job(button), folder_(std::move(folder)), files_(std::move(files)) {
        total = static_cast<int64_t>(files_.size());
    }

    bool next() override {
        if (!out_) {
            platform::createDirectories(folder_);
            out_.emplace(folder_);
        }
        // The list is empty when a per-id export met null templates alone; the call then goes
        // straight to the closing log.
        if (done < total) {
            // done moves before the write, so a file that fails is not tried again.
            auto& [name, json] = files_[static_cast<size_t>(done++)];
            if (writeJson(*out_, name, json)) ++written_;
            // The swap gives the text's memory back as soon as it is written, where clear() may
            // keep it. The name stays, for the closing log.
            std::string().swap(json);
        }
        if (done < total) return true;
        // The per-id export logs its count even at 0. The single file gets its line just when it
        // was written, which also guarantees that files_.front() exists.
        if (button == kDataPerIdButton)
            platform::logInfo("DONE DATA PER ID: " + std::to_string(written_) + " file. Out: " + folder_);
        else if (written_ > 0)
            platform::logInfo("DONE DATA (1 file): " + out_->path(files_.front().first));
        return false;
    }

private:
    const std::string folder_;
    std::vector<std::pair<std::string, std::string>> files_;  // name and text
    std::optional<OutputFolder> out_;
    int written_ = 0;
};

MobDumpTool::MobDumpTool() = default;
MobDumpTool::~MobDumpTool() {
    // At quit: what was written stays, and the log says the export did not end.
    if (job_)
        platform::logWarning(std::string(failureTag(job_->button)) + " stopped at quit after " +
                             std::to_string(job_->done) + " / " + std::to_string(job_->total));
}

// An empty setting stands for "MobDump" under the data folder.
std::string MobDumpTool::getOutputFolder() const {
    return outputFolder.empty() ? platform::combinePath(platform::dataDir(), "MobDump") : outputFolder;
}

// Prepares an export without writing anything; true means that job_ is set. For the picture
// exports the input is first read in step, so a missing input shows up there and not here. False
// comes from a running export, an empty template table, an unknown button or an exception.
bool MobDumpTool::start(int button, const std::string& input) {
    if (job_) return false;
    try {
        switch (button) {
            case kPngPackButton:
            case kPngBatchButton: job_ = std::make_unique<PngJob>(*this, button, input); break;
            case kDataAllInOneButton:
            case kDataPerIdButton: {
                if (Mob::arrMobTemplate.empty()) {
                    platform::logError(kNoTemplates);
                    return false;
                }
                // The templates are game state: their texts are made now, under the frame's lock.
                std::vector<std::pair<std::string, std::string>> files;
                if (button == kDataAllInOneButton) {
                    // All templates share one file, so the progress of this export goes from 0 to
                    // 1.
                    files.emplace_back("mob_templates.json", mobTemplatesToJson(Mob::arrMobTemplate));
                } else {
                    for (const auto& t : Mob::arrMobTemplate)
                        if (t) files.emplace_back("mob_" + std::to_string(t->mobTemplateId) + ".json", mobTemplateToJson(*t));
                }
                const char* sub = button == kDataAllInOneButton ? "mob_data" : "mob_data_per_id";
                // The folder is fixed here: changing the output setting during the export does not
                // move its files.
                job_ = std::make_unique<DataJob>(button, platform::combinePath(getOutputFolder(), sub), std::move(files));
                break;
            }
            default: return false;
        }
    } catch (const std::exception& e) {
        // job_ is still empty here, because it is assigned after the new job has been built in
        // full.
        platform::logError(std::string(failureTag(button)) + " lỗi: " + e.what());
        return false;
    }
    return true;
}

// Runs at least one piece, even with a budget of 0, so repeated calls make progress. The clock is
// looked at between pieces, so one long piece can overrun the budget.
void MobDumpTool::step(int64_t budgetMs) {
    if (!job_) return;
    using Clock = std::chrono::steady_clock;  // the frame's real time, whatever the game clock does
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(std::max<int64_t>(budgetMs, 0));
    try {
        // Returning on the time limit keeps job_ for the next call; leaving the loop means that
        // the export has ended.
        while (job_->next())
            if (Clock::now() >= until) return;
    } catch (const std::exception& e) {
        // An exception ends the whole export and not just its piece. The tag is read while job_
        // still exists.
        platform::logError(std::string(failureTag(job_->button)) + " lỗi: " + e.what());
    }
    // Reached after a normal end and after an exception alike, which lets start accept the next
    // export.
    job_.reset();
}

// Blocks until the export has ended, one piece a turn; step clears job_ at the end and so ends the
// loop.
void MobDumpTool::finish() {
    while (job_) step(0);
}

// -1 when idle, which equals no button index in paint.
int MobDumpTool::runningButton() const { return job_ ? job_->button : -1; }

std::pair<int64_t, int64_t> MobDumpTool::progress() const {
    return job_ ? std::pair{job_->done, job_->total} : std::pair<int64_t, int64_t>{0, 0};
}

// The path goes along with whichever button was clicked, but the pack export alone reads it. The
// work itself is left to later calls of step.
bool MobDumpTool::run(int button) { return start(button, pngPackPath); }

// Like the three exports below, it returns when the export is over, and does nothing when another
// one is running.
void MobDumpTool::ExportMobPngPack(const std::string& input) {
    if (start(kPngPackButton, input)) finish();
}

void MobDumpTool::ExportPngBatchFromResources() {
    if (start(kPngBatchButton, {})) finish();
}

void MobDumpTool::ExportMobDataJson_AllInOne() {
    if (start(kDataAllInOneButton, {})) finish();
}

void MobDumpTool::ExportMobDataJson_PerId() {
    if (start(kDataPerIdButton, {})) finish();
}

// Works at once and apart from job_, so it can be called while an export is under way. True needs
// at least one written picture; single failures are passed over.
bool MobDumpTool::exportPngs(const std::string& input, const std::string& folder) {
    Pictures p;
    if (!readPictures(input, p) || !findPictures(p, extractAllPng)) return false;
    const OutputFolder out(folder);
    while (p.more()) writeNextPicture(p, out, scaleFactor, false);
    if (p.written == 0) return false;
    logExported(p);
    return true;
}

// ---- drawing and clicks ----

platform::Rect MobDumpTool::buttonRect(int button) {
    return {kButtonX, kButtonY + kButtonGap * button, kButtonW, kButtonH};
}

const char* MobDumpTool::buttonText(int button) {
    switch (button) {
        case kPngPackButton: return "1) Export PNG (theo pngPackPath)";
        case kPngBatchButton: return "2) Export PNG HÀNG LOẠT (Resources base + id range)";
        case kDataAllInOneButton: return "3) Export Mob data JSON (1 file)";
        case kDataPerIdButton: return "4) Export Mob data PER ID (mỗi id 1 file)";
        default: return "";
    }
}

bool MobDumpTool::onGuiEvent(const platform::GuiEvent& e, const platform::InputState& in) {
    // The input holds for the whole frame and every event of the frame brings it: its press and
    // release are taken once, at the first event, and the frame ends with its repaint.
    if (e.type == platform::GuiEventType::Repaint) {
        // The next event after a repaint opens a new frame, so the press and release are looked at
        // again.
        edgesTaken_ = false;
        return pressed_ >= 0;
    }
    // Later events of the frame repeat the first one's answer; without this, one click would be
    // handled several times.
    if (edgesTaken_) return holdsThisFrame_;
    edgesTaken_ = true;
    // A button that is already held keeps the press until the mouse is released.
    if (in.mouseWentDown && pressed_ < 0) {
        for (int b = 0; b < kButtonCount; ++b)
            if (inside(buttonRect(b), in.mouseX, in.mouseY)) pressed_ = b;
    }
    // Noted before the release is handled, so the frame in which the button is let go still
    // reports it as held. A press and release within one frame work too: both are handled in this
    // one call.
    holdsThisFrame_ = pressed_ >= 0;
    if (pressed_ >= 0 && in.mouseWentUp) {
        const int b = pressed_;
        pressed_ = -1;
        // The click counts when the release lands on the button that was pressed; dragging off it
        // cancels.
        if (inside(buttonRect(b), in.mouseX, in.mouseY)) run(b);
    }
    return holdsThisFrame_;
}

void MobDumpTool::drawText(platform::Renderer& r, const std::string& text, int x, int y, int h, platform::Color c) {
    // Loaded at first use; if that fails, the next drawing tries again and this text is left out.
    if (!font_) font_ = platform::Font::loadDefault(kFontSize);
    if (!font_) return;
    // Centres the line in the height h: a font 18 high in a button of 40 starts 11 pixels down.
    r.drawText(*font_, text, x, y + (h - font_->height()) / 2, c);
}

void MobDumpTool::paint(platform::Renderer& r) {
    // A clip left over from earlier drawing would otherwise cut the panel.
    r.clearClip();
    const platform::Color white{255, 255, 255, 255};
    const platform::Color shade{0, 0, 0, 170};
    auto label = [&](const std::string& text, int y) {
        // The width is needed before drawText runs, so the font is loaded here as well.
        if (!font_) font_ = platform::Font::loadDefault(kFontSize);
        // Four pixels of shade on either side: a text 100 wide starts at x 20 and its box runs
        // from 16 to 124.
        const int w = font_ ? font_->measure(text) + 8 : 0;
        r.fillRect({kButtonX - 4, y, w, 25}, shade);
        drawText(r, text, kButtonX, y, 25, white);
    };
    label(kTitle, 20);
    for (int b = 0; b < kButtonCount; ++b) {
        const platform::Rect rect = buttonRect(b);
        // Lit while the mouse holds it and for as long as its export runs.
        const bool lit = b == pressed_ || b == runningButton();
        r.fillRect(rect, lit ? platform::Color{90, 90, 110, 235} : platform::Color{50, 50, 60, 225});
        // Four fills one pixel thick make the border. They lie inside the rectangle, hence the - 1
        // for the bottom and right sides.
        r.fillRect({rect.x, rect.y, rect.w, 1}, platform::Color{200, 200, 210, 255});
        r.fillRect({rect.x, rect.y + rect.h - 1, rect.w, 1}, platform::Color{200, 200, 210, 255});
        r.fillRect({rect.x, rect.y, 1, rect.h}, platform::Color{200, 200, 210, 255});
        r.fillRect({rect.x + rect.w - 1, rect.y, 1, rect.h}, platform::Color{200, 200, 210, 255});
        // Keeps a long caption within its button; the clip is cleared again so that the labels
        // below are not cut.
        r.setClip(rect);
        drawText(r, buttonText(b), rect.x + 10, rect.y, rect.h, white);
        r.clearClip();
    }
    label("Output: " + getOutputFolder(), 250);
    label("PNG input: " + pngPackPath, 275);
    if (busy()) {
        const auto [done, total] = progress();
        label("Đang xuất: " + std::to_string(done) + " / " + std::to_string(total), 300);
    }
}

// ---- reading and finding ----

std::optional<std::vector<uint8_t>> MobDumpTool::loadBytes(const std::string& input) {
    if (input.empty()) return std::nullopt;
    try {
        // A file on disk goes before a resource of the same name. If it cannot be read, or the
        // look-up throws, the input is tried as a resource key.
        if (platform::fileExists(input) && !platform::isDirectory(input))
            if (auto bytes = platform::readFileBytes(input)) return bytes;
    } catch (const std::exception&) {
    }
    try {
        return platform::readResourceBytes(input);
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

int64_t MobDumpTool::findPngSignature(std::span<const uint8_t> bytes, int64_t from) {
    const int64_t size = static_cast<int64_t>(bytes.size());
    const int64_t n = static_cast<int64_t>(kPngSignature.size());
    // The difference is signed, so data shorter than the signature makes the bound negative and
    // the loop does not run. With 10 bytes and a signature of 8, the positions 0 to 2 are tried.
    for (int64_t p = std::max<int64_t>(from, 0); p <= size - n; ++p)
        if (std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin() + p)) return p;
    return -1;
}

int32_t MobDumpTool::readInt32BE(std::span<const uint8_t> bytes, int64_t offset) {
    // The size is made signed before 4 is taken off: three bytes give a bound of -1, and any
    // offset is refused instead of wrapping round.
    if (offset < 0 || offset > static_cast<int64_t>(bytes.size()) - 4) throw std::out_of_range("read past the end");
    const auto at = static_cast<size_t>(offset);
    // The bytes are widened to unsigned first, so a top byte of 0x80 or more is not shifted into
    // the sign bit of an int. 00 00 01 02 gives 258, and four FF bytes give -1, which the chunk
    // walk takes as a negative length.
    return static_cast<int32_t>((uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
                                (uint32_t{bytes[at + 2]} << 8) | uint32_t{bytes[at + 3]});
}

int64_t MobDumpTool::findPngEnd(std::span<const uint8_t> bytes, int64_t start) {
    return walkChunks(bytes, start).end;
}

// Walks the chunks again and puts the reason for the stop into words; a whole picture gives an
// empty text.
std::string MobDumpTool::pngDamage(std::span<const uint8_t> bytes, int64_t start) {
    const ChunkWalk w = walkChunks(bytes, start);
    if (w.end >= 0) return "";
    // A negative start leaves the walk's fields at their defaults, which would otherwise read as a
    // missing IEND.
    if (start < 0) return "is not there";
    const std::string size = std::to_string(bytes.size());
    if (w.negative) return "is damaged: a negative chunk length at " + std::to_string(w.stopAt);
    if (w.chunkEnd >= 0)
        return "is cut short: the chunk at " + std::to_string(w.stopAt) + " ends at " + std::to_string(w.chunkEnd) +
               ", past the end of the data at " + size;
    return "is cut short: no IEND chunk before the end of the data at " + size;
}

std::vector<MobDumpTool::Span> MobDumpTool::findFirstPng(std::span<const uint8_t> bytes) {
    const int64_t start = findPngSignature(bytes, 0);
    if (start < 0) return {};
    const int64_t end = findPngEnd(bytes, start);
    // The end is -1 for a broken picture. No later signature is tried, and findPictures logs the
    // damage.
    if (end <= start) return {};
    return {{start, end}};
}

std::vector<MobDumpTool::Span> MobDumpTool::findAllPngs(std::span<const uint8_t> bytes) {
    std::vector<Span> found;
    int64_t from = 0;
    while (true) {
        const int64_t start = findPngSignature(bytes, from);
        if (start < 0) break;
        const int64_t end = findPngEnd(bytes, start);
        // Stops at the first broken picture, on which findPictures relies to report it. As the end
        // lies past the start, the search also moves forward on each turn.
        if (end <= start) break;
        found.emplace_back(start, end);
        // Goes on behind the whole picture, so a signature inside its chunk data is not taken for
        // another one.
        from = end;
    }
    return found;
}

// ---- writing ----

std::string MobDumpTool::baseName(const std::string& input) {
    if (input.empty()) return "out";
    std::string base;
    for (char c : input) {
        const auto u = static_cast<unsigned char>(c);
        // Works byte by byte: "res/x4/18" becomes "res_x4_18". Bytes above 0x7F stay as they are,
        // so UTF-8 letters survive. Without separators the name passes the check in OutputFolder.
        base += (c == '\\' || c == '/' || c == ':' || u < 0x20 || u == 0x7F) ? '_' : c;
    }
    if (base.size() > kMaxBaseNameBytes) {
        // If a character starts one byte before the limit, the byte at the limit is a continuation
        // byte; the cut moves back by one and drops that character whole.
        size_t cut = kMaxBaseNameBytes;
        // Never inside a character's bytes.
        while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
        base.resize(cut);
    }
    return base;
}

// Enlarges by whole pixels. A scale of 1 or less, and each failure on the way, hands back the
// picture as it came, so the caller has something to write in any case.
std::vector<uint8_t> MobDumpTool::scaled(std::vector<uint8_t> png, int scale) {
    if (scale <= 1) return png;
    const auto src = platform::Texture::decode(png);
    if (!src) {
        platform::logWarning("cannot decode a picture: written unscaled");
        return png;
    }
    // The products are made in 64 bits, so that a large scale reaches the limit check below
    // without overflowing.
    const int64_t w = int64_t{src->width()} * scale, h = int64_t{src->height()} * scale;
    if (w > platform::Texture::kMaxSide || h > platform::Texture::kMaxSide) {
        platform::logWarning("a picture of " + std::to_string(src->width()) + " x " + std::to_string(src->height()) +
                             " enlarged " + std::to_string(scale) + " times would pass " +
                             std::to_string(platform::Texture::kMaxSide) + " pixels: written unscaled");
        return png;
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(w * h));
    // Each source pixel becomes a block of scale by scale. At scale 3 the columns 0 to 2 take
    // source column 0 and the columns 3 to 5 take column 1.
    for (int64_t r = 0; r < h; ++r)
        for (int64_t c = 0; c < w; ++c)
            pixels[static_cast<size_t>(r * w + c)] = src->pixel(static_cast<int>(c / scale), static_cast<int>(r / scale));
    const auto big = platform::Texture::fromPixels(static_cast<int>(w), static_cast<int>(h), std::move(pixels));
    // A texture that could not be made and a failed encoding both end up as an empty result,
    // handled once below.
    auto encoded = big ? big->encodePng() : std::nullopt;
    if (!encoded) {
        platform::logWarning("cannot encode an enlarged picture: written unscaled");
        return png;
    }
    return std::move(*encoded);
}

// ---- monster data ----

std::string MobDumpTool::jsonString(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    size_t i = 0;
    while (i < text.size()) {
        // The call moves i past the character it has read, which is what ends the loop.
        const char32_t cp = platform::nextCodePoint(text, i);
        switch (cp) {
            case U'\\': out += "\\\\"; break;
            case U'"': out += "\\\""; break;
            case U'\n': out += "\\n"; break;
            case U'\r': out += "\\r"; break;
            case U'\t': out += "\\t"; break;
            case U'\b': out += "\\b"; break;
            case U'\f': out += "\\f"; break;
            default:
                if (cp < 0x20) {
                    char esc[8];
                    std::snprintf(esc, sizeof esc, "\\u%04X", static_cast<unsigned>(cp));
                    out += esc;
                } else {
                    platform::appendUtf8(out, cp);
                }
        }
    }
    out += '"';
    return out;
}

// The fields up to type_fly are present in each object. The lists after them are left out when
// empty, so a reader must allow for missing keys.
std::string MobDumpTool::mobTemplateToJson(const MobTemplate& t) {
    std::string out;
    out.reserve(kTemplateCapacity);
    out += "{\"id\":" + std::to_string(t.mobTemplateId);
    out += ",\"name\":" + jsonString(t.name);
    out += ",\"type\":" + std::to_string(t.type);
    out += ",\"hp\":" + std::to_string(t.hp);
    out += ",\"range_move\":" + std::to_string(t.rangeMove);
    out += ",\"speed\":" + std::to_string(t.speed);
    out += ",\"type_fly\":" + std::to_string(t.typeFly);
    if (!t.move.empty()) {
        out += ",\"move\":";
        appendNumbers(out, t.move);
    }
    if (!t.attack.empty()) {
        out += ",\"attack\":";
        appendNumberLists(out, t.attack);
    }
    if (!t.frames.empty()) {
        out += ",\"frames\":[";
        for (size_t i = 0; i < t.frames.size(); ++i) {
            // A frame is written as parallel lists, in which the same position belongs to the same
            // part.
            const Frame& f = t.frames[i];
            if (i > 0) out += ',';
            out += "{\"dx\":";
            appendNumbers(out, f.dx);
            out += ",\"dy\":";
            appendNumbers(out, f.dy);
            out += ",\"id\":";
            appendNumbers(out, f.imageIndex);
            out += ",\"onTop\":";
            appendNumbers(out, f.onTop);
            out += ",\"flip\":";
            appendNumbers(out, f.flip);
            out += '}';
        }
        out += ']';
    }
    // The long frame layout brings the sequence, the per-frame character table and the splash
    // indices together.
    if (!t.sequence.empty()) {
        out += ",\"sequence\":";
        appendNumbers(out, t.sequence);
        out += ",\"frame_char\":";
        appendNumberLists(out, t.frameChar);
        out += ",\"index_splash\":";
        // Copied into a vector of signed bytes, the form that appendNumbers takes.
        appendNumbers(out, std::vector<sbyte>(t.indexSplash.begin(), t.indexSplash.end()));
    }
    out += '}';
    return out;
}

std::string MobDumpTool::mobTemplatesToJson(const std::vector<std::shared_ptr<MobTemplate>>& templates) {
    std::string out;
    out.reserve(kAllInOneCapacity);
    // The count is the length of the table, null entries included.
    out += "{\"count\":" + std::to_string(templates.size()) + ",\"mobs\":[";
    bool first = true;
    for (const auto& t : templates) {
        // Skipped before the comma is placed, so a null entry leaves no stray comma, even at the
        // front of the list.
        if (!t) continue;
        if (!first) out += ',';
        first = false;
        out += mobTemplateToJson(*t);
    }
    out += "]}";
    return out;
}
