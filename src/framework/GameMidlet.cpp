/*
 * Starts the client's shared objects and keeps the list of game servers, which comes from a stored
 * record, a downloaded text or a fallback text in the configuration. Loading tries the record
 * first; without one the text is downloaded, and a failure there leads to the fallback. Both texts
 * go through the same parse, install and save steps, and a list is built completely in a local
 * ServerList before it replaces the static arrays. Those six arrays are matched by position, so
 * entry i of each describes the same server.
 */
#include "framework/GameMidlet.h"

#include <exception>

#include "dispatch/Controller.h"
#include "framework/Config.h"
#include "framework/GameCanvas.h"
#include "framework/Key.h"
#include "framework/Main.h"
#include "framework/MotherCanvas.h"
#include "framework/Out.h"
#include "framework/RMS.h"
#include "framework/Res.h"
#include "framework/mFont.h"
#include "net/Service.h"
#include "net/Session_ME.h"
#include "net/myReader.h"
#include "net/myWriter.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/System.h"
#include "platform/Text.h"
#include "tools/GPS.h"
#include "ui/SelectServerScr.h"
#include "ui/SplashScr.h"
#include "ui/mResources.h"
#include "ui/mScreen.h"

namespace {

// Only s is lowered, so prefix must already be in lower case. A string shorter than the prefix
// compares unequal.
bool startsWithNoCase(const std::string& s, const std::string& prefix) {
    return platform::toLowerAscii(s.substr(0, prefix.size())) == prefix;
}

}  // namespace

GameMidlet::GameMidlet() {
    MotherCanvas::instance = std::make_shared<MotherCanvas>();
    Session_ME::instance()->setHandler(Controller::getInstance());
    instance = this;
    mFont::init();
    // font15 can be measured only after mFont::init. A font 14 high gives rows of 20; without the
    // font, itemHeight keeps its earlier value.
    if (mFont::font15) mScreen::itemHeight = mFont::font15->getHeight() + 6;
    agent = readResourceLine("agent");
    provider = 0;
    SplashScr::resetCounter();
    SplashScr::instance = std::make_shared<SplashScr>();
    GameCanvas::currentScreen = SplashScr::instance;
    Key::mapDesktopKeys();
}

GameMidlet::~GameMidlet() {
    // The pointer is cleared only while it still refers to this object, so destroying an older
    // GameMidlet does not unset a newer one.
    if (instance == this) instance = nullptr;
}

// ---------------------------------------------------------------- the server list

void GameMidlet::ServerList::install() {
    // Moving empties this ServerList into the static arrays, so install it once and do not read it
    // afterwards.
    serverNames = std::move(names);
    serverHosts = std::move(hosts);
    serverPorts = std::move(ports);
    serverFlags = std::move(flags);
    serverGroups = std::move(groups);
    serverIndexInGroup = std::move(indexInGroup);
}

GameMidlet::ServerList GameMidlet::ServerList::fromRecord(const std::vector<sbyte>& bytes, bool* damaged) {
    ServerList list;
    *damaged = false;
    try {
        myReader r(bytes);
        // The count is a signed byte, so a stored value above 127 would come back negative and is
        // refused. Zero gives an empty, undamaged list.
        const int count = r.readByte();
        if (count < 0) throw ServerListError("a negative server count");
        for (int i = 0; i < count; ++i) {
            std::string name = r.readUTF();
            std::string serverHost = r.readUTF();
            const int serverPort = r.readUnsignedShort();  // 16 bits, 1..65535
            // Single bytes read past the end as 0: a cut entry is found by its length.
            if (r.available() < 3) throw ServerListError("the record ends inside an entry");
            const sbyte flag = r.readByte();
            const sbyte group = r.readByte();
            const sbyte index = r.readByte();
            // Nothing is pushed until the whole entry has been read, so a failed read cannot leave
            // the six arrays with different lengths.
            list.names.push_back(std::move(name));
            list.hosts.push_back(std::move(serverHost));
            list.ports.push_back(serverPort);
            list.flags.push_back(flag);
            list.groups.push_back(group);
            list.indexInGroup.push_back(index);
        }
    } catch (const std::exception& e) {
        Out::logError(std::string("loi tai loadServerList ") + e.what());
        *damaged = true;
    }
    return list;
}

GameMidlet::ServerList GameMidlet::ServerList::fromText(const std::string& text) {
    const auto entries = Res::split(platform::trim(text), ",", 0);
    // The limit follows from the record's one-byte count. It also keeps the index within a group,
    // at most 126, inside an sbyte.
    if (static_cast<int>(entries.size()) > kMaxServers) throw ServerListError("more than 127 servers");
    ServerList list;
    // Entries seen so far in groups 0 and 1. Groups 0, 1, 0 in that order yield indexes 0, 0, 1;
    // an entry of another group gets index 0 and moves neither counter.
    int nextIndex[2] = {0, 0};
    for (size_t e = 0; e < entries.size(); ++e) {
        const std::string entry = platform::trim(entries[e]);
        const auto fields = Res::split(entry, ":", 0);
        auto refuse = [&](const std::string& why) {
            return ServerListError("entry " + std::to_string(e + 1) + " '" + entry + "': " + why);
        };
        if (fields.size() < 4) throw refuse("fewer than four fields");
        const auto serverPort = Res::parseInteger(fields[2], 1, 65535);
        if (!serverPort) throw refuse("the port '" + fields[2] + "' is not a number from 1 to 65535");
        const auto flag = Res::parseByte(fields[3]);
        if (!flag) throw refuse("the flag '" + fields[3] + "' is not a number from -128 to 127");
        // The group is optional, and a four-field entry falls in group 0. That default holds a
        // value, so the refusal below reads fields[4] only when it exists.
        const auto group = fields.size() > 4 ? Res::parseByte(fields[4]) : std::optional<sbyte>(0);
        if (!group) throw refuse("the group '" + fields[4] + "' is not a number from -128 to 127");
        sbyte index = 0;
        if (*group == 0 || *group == 1) index = static_cast<sbyte>(nextIndex[*group]++);
        list.names.push_back(fields[0]);
        list.hosts.push_back(fields[1]);
        list.ports.push_back(static_cast<int>(*serverPort));
        list.flags.push_back(*flag);
        list.groups.push_back(*group);
        list.indexInGroup.push_back(index);
    }
    return list;
}

std::vector<sbyte> GameMidlet::ServerList::currentAsRecord() {
    myWriter w;
    const size_t n = serverNames.size();
    w.writeByte(static_cast<int>(n));
    for (size_t i = 0; i < n; ++i) {
        // The order and widths must mirror fromRecord. The names set the count, and at() turns a
        // shorter companion array into an exception instead of a read past its end.
        w.writeUTF(serverNames[i]);
        w.writeUTF(serverHosts.at(i));
        w.writeShort(serverPorts.at(i));
        w.writeByte(serverFlags.at(i));
        w.writeByte(serverGroups.at(i));
        w.writeByte(serverIndexInGroup.at(i));
    }
    auto bytes = w.getData();
    w.close();
    return bytes;
}

void GameMidlet::loadServerList() {
    const auto bytes = RMS::loadData(kServerListRecord);
    if (!bytes) {
        // restoreServer is not called here because the download path reaches it through
        // saveServerList.
        downloadServerList();
        return;
    }
    bool damaged = false;
    ServerList::fromRecord(*bytes, &damaged).install();
    // A damaged record ends the load quietly, with the entries read so far.
    if (!damaged) SelectServerScr::restoreServer();
}

std::string GameMidlet::serverListUrl() {
    const std::string setting = Config::get("serverListUrl");
    if (setting.empty()) return "";
    const auto bytes = platform::base64Decode(setting);
    if (!bytes) {
        platform::logWarning("server list: the configured address is not Base64 text");
        // An undecodable setting ends like a missing one: the empty string makes
        // downloadServerList throw and turn to the fallback.
        return "";
    }
    return platform::trim(std::string(bytes->begin(), bytes->end()));
}

void GameMidlet::downloadServerList() {
    try {
        const std::string url = serverListUrl();
        if (url.empty()) throw ServerListError("no download address is configured");
        // A missing address, a failed download and an unreadable text all reach the catch below. A
        // failure to store the list does not, because saveServerList handles it itself.
        parseServerList(downloadText(url));
    } catch (const std::exception& e) {
        platform::logWarning(std::string("server list: ") + e.what() + "; the fallback list is used");
        useFallbackList();
    }
}

void GameMidlet::useFallbackList() {
    try {
        // Parsing comes before installing, so if this text is bad too, the current arrays stay as
        // they were.
        parseServerList(Config::get("fallbackServers"));
    } catch (const std::exception& e) {
        platform::logError(std::string("server list: the fallback list cannot be read: ") + e.what());
    }
}

void GameMidlet::parseServerList(const std::string& text) {
    ServerList::fromText(text).install();
    saveServerList();
}

// The new list is already installed when parseServerList calls this, so a failed write costs the
// stored copy and the restoreServer call, not the list in memory.
void GameMidlet::saveServerList() {
    try {
        RMS::saveData(kServerListRecord, ServerList::currentAsRecord());
        SelectServerScr::restoreServer();
    } catch (const std::exception& e) {
        Out::logError(std::string("loi tai saveServerList ") + e.what());
    }
}

// With groups 0, 0, 1 the English choice gives 2 and the other gives 0. No match also gives 0,
// even for an empty list, so check the size before indexing.
int GameMidlet::firstServerOfLanguage() {
    const sbyte wanted = isEnglishGroup ? 1 : 0;
    for (size_t i = 0; i < serverGroups.size(); ++i)
        if (serverGroups[i] == wanted) return static_cast<int>(i);
    return 0;
}

// Relies on the group 1 entries coming last: groups 0, 0, 1 give 1. Without such an entry, three
// servers give 2 and an empty list gives -1.
int GameMidlet::lastServerOfFirstLanguage() {
    for (size_t i = 0; i < serverGroups.size(); ++i)
        if (serverGroups[i] == 1) return static_cast<int>(i) - 1;
    return static_cast<int>(serverGroups.size()) - 1;
}

// ---------------------------------------------------------------- platform services

void GameMidlet::platformRequest(const std::string& link) {
    // The platform opens http and https only, never through a shell, and logs a refusal.
    if (!platform::openUrl(link)) Out::log("platformRequest failed: " + link);
}

void GameMidlet::exitApp() {
    GameCanvas::isRunning = false;
    Main::exit();
}

void GameMidlet::closeAndExit() {
    GameCanvas::closeDialog();
    Main::exit();
}

void GameMidlet::showSmsInfo(const std::string& text, const std::string& link, const std::shared_ptr<Command>&,
                             const std::shared_ptr<Command>&) {
    std::string number = link;
    if (number.find("sms://") != std::string::npos) number = number.size() > 6 ? number.substr(6) : "";
    GameCanvas::closeDialog();
    GameCanvas::showOkDialog(smsPrefix + text + mResources::smsSendTo + number);
}

void GameMidlet::sendSms(const std::string& text, const std::string& link, const std::shared_ptr<Command>&,
                         const std::shared_ptr<Command>&) {
    Out::log("sendSms " + link + " " + text);
}

void GameMidlet::sendLocation() {
    // The position is stored in the static fields before the service call, which receives no
    // arguments.
    longitude = GPS::Longitude;
    latitude = GPS::Latitude;
    Service::getInstance().sendLocation();
}

void GameMidlet::logPlatform(const std::string& text) { Out::log(text); }

std::string GameMidlet::readResourceLine(const std::string& name) {
    const auto text = platform::readResourceText(Main::res + "/" + name);
    if (!text) return "";
    // Without a newline, find returns npos and substr takes the whole text. The next step drops a
    // carriage return, so CRLF files give the same line.
    std::string line = text->substr(0, text->find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::string GameMidlet::downloadText(const std::string& url) {
    // The list decides where logins go, so it comes over verified https only.
    if (!startsWithNoCase(url, "https://")) throw ServerListError("refused a list address that is not https");
    platform::HttpOptions options;
    options.connectTimeoutMs = kConnectTimeoutMs;
    options.totalTimeoutMs = kTotalTimeoutMs;
    options.httpsOnly = true;
    options.caFile = trustedCaFile;
    platform::HttpResult r = platform::httpGet(url, options);
    if (!r.ok) throw ServerListError("download failed: " + r.error);
    // The body is a member, which a plain return would copy; the move hands the text over.
    return std::move(r.body);
}
