// The order of the friend and enemy lists and the removal of a pending friend.
#include <algorithm>
#include <memory>
#include <string>

#include "gamescreen/GameScr.h"
#include "platform/Text.h"
#include "world/Friend.h"

namespace {

// A person who added the player and waits for an answer.
constexpr sbyte kPendingKind = 4;

// b (later) goes before a (now earlier): kind descending, then names in the player's order;
// an empty entry goes last.
bool swaps(const std::shared_ptr<Friend>& a, const std::shared_ptr<Friend>& b) {
    if (!a || !b) return !a && b;
    if (a->type != b->type) return b->type > a->type;
    return platform::compareNames(a->name, b->name) > 0;
}

// The first entry of the list that fits leaves it; false when none fits.
template <typename Fits>
bool removeFirst(MyVector<std::shared_ptr<Friend>>& list, Fits fits) {
    auto& raw = list.raw();
    const auto it = std::find_if(raw.begin(), raw.end(), [&](const auto& f) { return f && fits(*f); });
    if (it == raw.end()) return false;
    raw.erase(it);
    return true;
}

}  // namespace

void GameScr::sortSocialList(int which) {
    auto& list = which == 0 ? friends : enemies;
    // An exchange sort: each later entry is weighed against the one now at a.
    const int n = list.size();
    for (int a = 0; a + 1 < n; ++a)
        for (int b = a + 1; b < n; ++b) {
            auto x = list.get(a), y = list.get(b);
            if (swaps(x, y)) {
                list.set(y, a);
                list.set(x, b);
            }
        }
}

bool GameScr::removeNamed(MyVector<std::shared_ptr<Friend>>& list, const std::string& name) {
    return removeFirst(list, [&](const Friend& f) { return f.name == name; });
}

void GameScr::showFriendListFromTop() {
    sortSocialList(0);
    listSelected = 0;
    listScroll.clear();
}

void GameScr::removeFriend(const std::string& name) {
    removeFirst(friends, [&](const Friend& f) { return f.type == kPendingKind && f.name == name; });
    removeFirst(friendRequests, [&](const Friend& f) { return f.name == name; });
}
