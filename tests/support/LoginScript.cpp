/*
 * Plays the server's half of a login conversation through two handlers, one for account requests
 * and one for everything after them. An accepted login sets the current account, which decides the
 * character list that later requests read and extend. Each handler parses the frame, updates the
 * shared record under the mutex, releases it and only then replies, since building some replies
 * takes the same mutex again.
 */
#include "support/LoginScript.h"

#include <exception>

#include "net/myReader.h"
#include "net/myWriter.h"

namespace {

// The first two are envelopes whose first payload byte is a sub-command; the message box and
// account record go out as commands of their own, without that byte.
constexpr sbyte kGeneralSub = -28, kAccountSub = -29, kMessageBox = -26, kAccountRecord = 118;
constexpr sbyte kCharacterList = -126, kCreate = -125, kVersions = -123, kUpdateData = -122, kUpdateMap = -121,
                kUpdateSkill = -120, kUpdateItem = -119, kMobImage = -108, kDataLoaded = -101;
// -125 is also kCreate. The two don't clash because this one is looked for only under -29 and
// kCreate only under -28.
constexpr sbyte kClientInfo = -125, kLogin = -127;

std::vector<sbyte> messageBox(const std::string& text) {
    myWriter w;
    w.writeUTF(text);
    return w.getData();
}

// Only ASCII passes, so "Hero7" is accepted while "a_b", a name with a space and the bytes of an
// accented UTF-8 letter are refused, as is an empty name.
bool isPlainName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

}  // namespace

// The handlers hold a plain pointer to this script, so it must stay alive and in place for as long
// as the server can call them.
void LoginScript::install(TestServer& server) {
    server.on(kAccountSub, [this](TestServer& s, const TestServer::Frame& f) { onAccountSub(s, f); });
    server.on(kGeneralSub, [this](TestServer& s, const TestServer::Frame& f) { onGeneralSub(s, f); });
}

std::vector<sbyte> LoginScript::versionsPayload() const {
    std::vector<sbyte> p{kVersions, versions[0], versions[1], versions[2], versions[3]};
    return p;  // no part or mount frame tables follow
}

GameDataBuilder LoginScript::dataBuilder() const {
    // Works on a copy, so `data` keeps its own values. Taking the versions from the same array as
    // versionsPayload() keeps the announced numbers and the served blobs in step.
    GameDataBuilder b = data;
    b.dataVersion = versions[0];
    b.mapVersion = versions[1];
    b.skillVersion = versions[2];
    b.itemVersion = versions[3];
    b.imageTable = imageTable;
    return b;
}

std::vector<sbyte> LoginScript::blobPayload(sbyte sub) const {
    const GameDataBuilder b = dataBuilder();
    std::vector<sbyte> p{sub};
    // Any sub-command other than the first three gets the item blob; onGeneralSub checks the range
    // before calling.
    const auto blob = sub == kUpdateData  ? b.gameData()
                      : sub == kUpdateMap ? b.mapTemplates()
                      : sub == kUpdateSkill ? b.skillTemplates()
                                            : b.itemTemplates();
    p.insert(p.end(), blob.begin(), blob.end());
    return p;
}

std::vector<sbyte> LoginScript::gameDataPayload() const { return blobPayload(kUpdateData); }

std::vector<sbyte> LoginScript::mobImagePayload(short templateId) {
    // The fly type, no images, no sequences and no frames.
    myWriter w;
    w.writeByte(kMobImage);
    w.writeShort(templateId);
    w.writeByte(0);
    w.writeByte(0);
    w.writeBoolean(false);
    w.writeInt(0);
    return w.getData();
}

// The caller must hold mutex_ for as long as it uses the reference. Accounts without an entry
// share `characters`, so a character created under one of them shows up for the others too.
std::vector<LoginScript::Character>& LoginScript::listLocked() {
    const auto it = accountCharacters.find(account_);
    return it == accountCharacters.end() ? characters : it->second;
}

const std::vector<LoginScript::Character>& LoginScript::listLocked() const {
    const auto it = accountCharacters.find(account_);
    return it == accountCharacters.end() ? characters : it->second;
}

// Takes no lock itself because onGeneralSub calls it with mutex_ held, and a std::mutex can't be
// locked twice by one thread. characterListPayload() is the variant for callers without the lock.
std::vector<sbyte> LoginScript::characterListLocked() const {
    myWriter w;
    w.writeByte(kCharacterList);
    const auto& list = listLocked();
    w.writeByte(static_cast<int>(list.size()));
    for (const Character& c : list) {
        w.writeByte(c.gender);
        w.writeUTF(c.name);
        w.writeUTF(c.info);
        w.writeByte(c.level);
        w.writeShort(c.fourth);
        w.writeShort(c.head);
        w.writeShort(c.body);
        w.writeShort(c.leg);
    }
    return w.getData();
}

std::vector<sbyte> LoginScript::characterListPayload() const {
    std::lock_guard lock(mutex_);
    return characterListLocked();
}

void LoginScript::onAccountSub(TestServer& s, const TestServer::Frame& f) {
    if (f.payload.empty()) return;
    const sbyte sub = f.payload[0];
    if (sub == kClientInfo) {
        std::lock_guard lock(mutex_);
        ++clientDescriptions_;
        return;
    }
    if (sub != kLogin) return;
    std::string account, password;
    // A request that fails to parse is dropped whole: no reply, and no entry in logins_.
    try {
        myReader r(f.payload);
        r.readByte();
        account = r.readUTF();
        password = r.readUTF();
    } catch (const std::exception&) {
        return;
    }
    bool guest = false, accepted = false;
    {
        std::lock_guard lock(mutex_);
        // Recorded before the password check, so refused logins are listed as well.
        logins_.push_back(account);
        guest = account == "-1" && password == guestPassword;
        const auto it = accounts.find(account);
        accepted = guest || (it != accounts.end() && it->second == password);
        // A guest logs in as "-1" but continues under guestAccount, so its characters are looked
        // up by that name. A refused login leaves the previous account current.
        if (accepted) account_ = guest ? guestAccount : account;
    }
    if (!accepted) {
        s.send(kMessageBox, messageBox(refusal));
        return;
    }
    if (guest) {
        myWriter w;
        w.writeUTF(guestAccount);
        w.writeUTF(guestAccountPassword);
        s.send(kAccountRecord, w.getData());
    }
    s.send(kGeneralSub, versionsPayload());
    if (listBeforeData) s.send(kGeneralSub, characterListPayload());
}

void LoginScript::onGeneralSub(TestServer& s, const TestServer::Frame& f) {
    if (f.payload.empty()) return;
    const sbyte sub = f.payload[0];
    // The four update requests are consecutive, -122 to -119, so one signed range check covers
    // them.
    if (sub >= kUpdateData && sub <= kUpdateItem) {
        {
            std::lock_guard lock(mutex_);
            ++updateRequests_;
        }
        s.send(kGeneralSub, blobPayload(sub));
    } else if (sub == kMobImage && answersMobImages) {
        myReader r(f.payload);
        r.readByte();
        s.send(kGeneralSub, mobImagePayload(r.readShort()));
    } else if (sub == kDataLoaded) {
        std::vector<sbyte> list;
        {
            std::lock_guard lock(mutex_);
            ++dataLoaded_;
            list = characterListLocked();
        }
        // With listBeforeData the list already went out at login, so this request is only counted.
        if (!listBeforeData) s.send(kGeneralSub, list);
    } else if (sub == kCharacterList) {
        std::string name;
        try {
            myReader r(f.payload);
            r.readByte();
            name = r.readUTF();
        } catch (const std::exception&) {
            return;
        }
        {
            std::lock_guard lock(mutex_);
            selected_.push_back(name);
        }
        // Called with the mutex released, so the callback may use the script's locking accessors
        // such as selected().
        if (onSelect)
            onSelect(s, name);
        else
            s.send(kMessageBox, messageBox(name + " is chosen. This test server has no world to enter."));
    } else if (sub == kCreate) {
        Created c;
        try {
            myReader r(f.payload);
            r.readByte();
            c.name = r.readUTF();
            c.gender = r.readByte();
            c.head = r.readByte();
        } catch (const std::exception&) {
            return;
        }
        std::string problem;
        std::vector<sbyte> list;
        {
            std::lock_guard lock(mutex_);
            // Kept even when creation is refused below.
            created_.push_back(c);
            auto& characters = listLocked();
            bool taken = false;
            // Compares within the current account's list only and is case-sensitive: "Hero" and
            // "hero" can coexist.
            for (const Character& ch : characters) taken = taken || ch.name == c.name;
            // The first failing check picks the message: with three characters already there, a
            // repeated name is reported as taken, not as a lack of slots.
            if (!isPlainName(c.name))
                problem = "Character Name can only have letters and numbers";
            else if (taken)
                problem = "This name has been taken. Please choose another one.";
            else if (characters.size() >= 3)
                problem = "There is no free slot.";
            else
                characters.push_back(Character{static_cast<sbyte>(c.gender), c.name, "New", 1, -1,
                                               static_cast<short>(c.head), -1, -1});
            // Built under the same lock as the insertion, so the reply is sure to include the new
            // character.
            if (problem.empty()) list = characterListLocked();
        }
        if (problem.empty())
            s.send(kGeneralSub, list);
        else
            s.send(kMessageBox, messageBox(problem));
    }
}

std::vector<std::string> LoginScript::logins() const {
    std::lock_guard lock(mutex_);
    return logins_;
}

std::vector<std::string> LoginScript::selected() const {
    std::lock_guard lock(mutex_);
    return selected_;
}

std::vector<LoginScript::Created> LoginScript::created() const {
    std::lock_guard lock(mutex_);
    return created_;
}

int LoginScript::clientDescriptions() const {
    std::lock_guard lock(mutex_);
    return clientDescriptions_;
}

int LoginScript::updateRequests() const {
    std::lock_guard lock(mutex_);
    return updateRequests_;
}

int LoginScript::dataLoaded() const {
    std::lock_guard lock(mutex_);
    return dataLoaded_;
}

std::vector<LoginScript::Character> LoginScript::currentCharacters() const {
    std::lock_guard lock(mutex_);
    // The return type makes this a copy, taken before the lock is released.
    return listLocked();
}
