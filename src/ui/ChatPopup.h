#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/IActionListener.h"
#include "world/Effect2.h"

class Char;
class Command;

// A speech bubble over a character: a white box with the wrapped text and a small tail, which
// follows the speaker, rises into place and goes when its time is over or the speaker has a newer
// bubble. A long text can be shown page by page: the open paged bubble offers "Next".
class ChatPopup : public Effect2, public IActionListener {
public:
    static constexpr int kNextAction = 8000;
    static constexpr int kTailIcon = 941;

    // The open paged bubble.
    static inline std::shared_ptr<ChatPopup> currentPaged;

    int width = 100;
    int delay = 0;  // ticks left
    int rise = 0;   // extra downward offset while rising into place
    std::vector<std::string> lines;
    int x = 0, y = 0;  // the speaker's position
    int ch = 0;        // the speaker's body height + 10
    std::weak_ptr<Char> owner;
    int pageIndex = 0;
    std::vector<std::string> pages;
    std::shared_ptr<Command> nextCommand;  // "Next" of a paged bubble, shared by all its pages

    // A bubble over owner for delay ticks; it becomes the owner's bubble.
    static std::shared_ptr<ChatPopup> addPopup(const std::string& text, int delay, const std::shared_ptr<Char>& owner);
    // A bubble per page, pages separated by "\n"; with more than one page the first becomes the
    // open paged bubble.
    static void addPagedPopup(const std::string& text, int delay, const std::shared_ptr<Char>& owner);

    void update() override;
    void paint(mGraphics& g) override;
    // Action 8000 shows the next page of the open paged bubble, whichever bubble receives it.
    void perform(int actionId, const ActionObject& p) override;

private:
    bool hadOwner_ = false;
    // Later pages keep the first page alive: it is the listener of the shared next command.
    std::shared_ptr<ChatPopup> chainFirst_;
};
