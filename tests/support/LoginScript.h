#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "framework/Types.h"
#include "support/GameDataBuilder.h"
#include "support/TestServer.h"

// The server side of the way into the game, scripted on a TestServer: the client description,
// the login (an account of `accounts`, or the guest login with its password), the data versions
// with the game data that carries the part table, the character list, the choice of a character
// and the creation of one. install() adds the handlers; the observations are safe to read from
// the test thread.
class LoginScript {
public:
    struct Character {
        sbyte gender = 1;  // 0 female, 1 male
        std::string name;
        std::string info;  // the slot's second line
        int level = 1;
        short fourth = -1, head = -1, body = -1, leg = -1;  // -1: the defaults of the gender
    };
    struct Created {
        std::string name;
        int gender = 0;
        int head = 0;
        bool operator==(const Created&) const = default;
    };

    // ---- the script, set before install()
    std::map<std::string, std::string> accounts;  // account -> password; others are refused
    std::string guestPassword = "80617";
    // What a guest login is given: a temporary account sent back with command 118.
    std::string guestAccount = "tmpusr100001";
    std::string guestAccountPassword = "g7q2x9";
    std::vector<Character> characters;  // the characters of every account not listed below
    std::map<std::string, std::vector<Character>> accountCharacters;  // per account
    sbyte versions[4] = {1, 1, 1, 1};      // game data, maps, skills, items
    std::vector<uint8_t> imageTable{0, 0};  // the record "kv_image" inside the game data
    GameDataBuilder data;  // the blobs served, with the versions above and imageTable
    // The character list goes out right after the data versions, before the blobs the client
    // asks for, instead of answering the client's "data loaded".
    bool listBeforeData = false;
    std::string refusal = "Wrong account or password.";
    // The answer to the choice of a character; default: a message box naming it.
    std::function<void(TestServer&, const std::string&)> onSelect;
    // ---- the play script: false when another script answers the monster images (-28/-108)
    bool answersMobImages = true;

    void install(TestServer& server);

    // ---- observations
    std::vector<std::string> logins() const;  // accounts of the login requests, in order
    std::vector<std::string> selected() const;
    std::vector<Created> created() const;
    int clientDescriptions() const;
    int dataLoaded() const;  // -28/-101 received
    int updateRequests() const;  // -28/-122 to -119 received
    // The characters of the account logged in last.
    std::vector<Character> currentCharacters() const;

    // The payloads the script sends, for tests that play them by hand.
    std::vector<sbyte> characterListPayload() const;
    std::vector<sbyte> gameDataPayload() const;
    // -28 with the blob of -122, -121, -120 or -119.
    std::vector<sbyte> blobPayload(sbyte sub) const;
    // -28/-108 for a monster template: no images, sequences or frames.
    static std::vector<sbyte> mobImagePayload(short templateId);
    GameDataBuilder dataBuilder() const;
    std::vector<sbyte> versionsPayload() const;

private:
    void onAccountSub(TestServer& s, const TestServer::Frame& f);
    void onGeneralSub(TestServer& s, const TestServer::Frame& f);
    std::vector<sbyte> characterListLocked() const;
    std::vector<Character>& listLocked();
    const std::vector<Character>& listLocked() const;

    mutable std::mutex mutex_;
    std::vector<std::string> logins_, selected_;
    std::vector<Created> created_;
    int clientDescriptions_ = 0;
    int dataLoaded_ = 0;
    int updateRequests_ = 0;
    std::string account_;  // logged in last ("" before any login)
};
