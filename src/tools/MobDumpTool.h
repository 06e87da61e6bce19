#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/Host.h"
#include "platform/Renderer.h"

class MobTemplate;

// The developer exporter: cuts the PNG pictures out of packed files or packaged resources into
// PNG files and writes the loaded monster templates as JSON, everything under its output folder.
// It draws its labels and four buttons over the client in window pixels; a click on a button
// starts that export, which then runs in steps between frames (step) and shows its progress
// under the labels. Messages go to the platform log.
class MobDumpTool {
public:
    static constexpr std::array<uint8_t, 8> kPngSignature{137, 80, 78, 71, 13, 10, 26, 10};
    static constexpr size_t kMaxBaseNameBytes = 200;
    static constexpr int64_t kStepBudgetMs = 8;  // of a 16 ms frame

    // The buttons, top to bottom.
    enum Button { kPngPackButton, kPngBatchButton, kDataAllInOneButton, kDataPerIdButton, kButtonCount };

    std::string pngPackPath = "res/x4/18";  // export 1: a file path, or a resource key
    std::string outputFolder;                // "" for getOutputFolder's default
    std::string resourcesBase = "res/x4";    // key prefix of the batch
    int exportIdFrom = 0;
    int exportIdTo = 300;                    // inclusive
    std::vector<int> idsToExport;            // when not empty, the batch takes these, not the range
    int stopAfterConsecutiveMiss = 20;
    int scaleFactor = 4;                     // nearest-neighbour enlargement above 1
    bool extractAllPng = true;               // every PNG of an input, else only the first

    // outputFolder, or the data folder + "/MobDump" when it is empty.
    std::string getOutputFolder() const;

    MobDumpTool();
    ~MobDumpTool();  // an export still running stops where it is, with a warning
    MobDumpTool(const MobDumpTool&) = delete;
    MobDumpTool& operator=(const MobDumpTool&) = delete;

    // One GUI event with the frame's input (window pixels): a press on a button holds the
    // pointer and its release on the same button starts the export. True while the tool holds
    // the pointer: the client is not to see it.
    bool onGuiEvent(const platform::GuiEvent& e, const platform::InputState& in);
    // Draws the labels and buttons into the renderer, over what it holds.
    void paint(platform::Renderer& r);
    // Starts one button's export (the monster data is taken at once); false, starting nothing,
    // while an export runs.
    bool run(int button);
    // The running export's next pieces of work between two frames: one at least, then more
    // until budgetMs of real time have passed. It reads its input and writes files only, no
    // game state.
    void step(int64_t budgetMs = kStepBudgetMs);
    // Runs the running export to its end.
    void finish();
    bool busy() const { return job_ != nullptr; }
    // The button whose export runs, or -1.
    int runningButton() const;
    // The running export's pieces done and in all (pictures, ids or files; 0 of 0 until its
    // first step has read its input).
    std::pair<int64_t, int64_t> progress() const;
    static platform::Rect buttonRect(int button);
    static const char* buttonText(int button);

    // Each export run to its end at once (run starts the same in steps); nothing while one runs.
    void ExportMobPngPack(const std::string& input);
    void ExportPngBatchFromResources();
    void ExportMobDataJson_AllInOne();
    void ExportMobDataJson_PerId();

    // The bytes of a file, else of the packaged resource with that key; nullopt when neither
    // can be read.
    static std::optional<std::vector<uint8_t>> loadBytes(const std::string& input);
    // The first position p >= from (p <= size - 8) where the signature starts; -1 when none.
    static int64_t findPngSignature(std::span<const uint8_t> bytes, int64_t from);
    // The end (one past "IEND"'s chunk) of the PNG whose signature is at start; -1 when the
    // chunk walk runs off the data or meets a negative length.
    static int64_t findPngEnd(std::span<const uint8_t> bytes, int64_t start);
    // Why the PNG whose signature is at start has no end, with the positions ("is cut short: the
    // chunk at 33 ends at 140, past the end of the data at 120"); "" when it has an end.
    static std::string pngDamage(std::span<const uint8_t> bytes, int64_t start);
    // Big-endian; throws std::out_of_range past the end.
    static int32_t readInt32BE(std::span<const uint8_t> bytes, int64_t offset);
    using Span = std::pair<int64_t, int64_t>;  // start, end (exclusive)
    static std::vector<Span> findFirstPng(std::span<const uint8_t> bytes);
    static std::vector<Span> findAllPngs(std::span<const uint8_t> bytes);
    // The batch's export of one input into folder: false when nothing was read, found or written.
    bool exportPngs(const std::string& input, const std::string& folder);

    static std::string mobTemplatesToJson(const std::vector<std::shared_ptr<MobTemplate>>& templates);
    static std::string mobTemplateToJson(const MobTemplate& t);
    // A JSON string literal: quotes around the text, every character below U+0020 escaped.
    static std::string jsonString(const std::string& text);
    // The input as a file name stem: separators, colons and control characters become "_",
    // at most kMaxBaseNameBytes bytes; "out" for an empty input.
    static std::string baseName(const std::string& input);
    // The PNG, enlarged by scale when above 1; unscaled (with a warning) when it cannot be.
    static std::vector<uint8_t> scaled(std::vector<uint8_t> png, int scale);

private:
    class Job;
    class PngJob;
    class DataJob;
    // Makes a button's export the running one (input: the first button's); false when one runs
    // already or this one has nothing to do.
    bool start(int button, const std::string& input);
    void drawText(platform::Renderer& r, const std::string& text, int x, int y, int h, platform::Color c);

    int pressed_ = -1;  // the button the pointer went down on, or -1
    bool edgesTaken_ = false;      // this frame's press and release have been looked at
    bool holdsThisFrame_ = false;  // what the frame's first event answered
    std::shared_ptr<platform::Font> font_;
    std::unique_ptr<Job> job_;  // the running export
};
