/*
 * Builds the automation's menus and carries out what is chosen in them. Each entry is a command
 * that holds an action id, sometimes with a monster or NPC, and names the single MenuAuto object
 * as its listener, so a choice comes back through perform, which switches on the id. Settings that
 * need typing take two ids: the first opens the shared input dialog, the second reads its text and
 * applies it. The values themselves live in Code, GameScr, Main and the own character, so the menu
 * and the chat commands change the same switches.
 */
#include "automation/MenuAuto.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <system_error>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "automation/Code.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/MyVector.h"
#include "framework/Out.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "ui/Command.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/TField.h"
#include "ui/mResources.h"

namespace {

using CommandPtr = std::shared_ptr<Command>;

constexpr int kNpcReach = 22;  // px: an NPC nearer than this is talked to where one stands

// The object p travels with the command and is handed to perform beside the id; entries that need
// no object leave it at 0.
CommandPtr entry(const std::string& caption, int actionId, const ActionObject& p = 0) {
    return std::make_shared<Command>(caption, MenuAuto::getInstance(), actionId, p);
}

// Does nothing while the canvas has no menu, so callers need not check for it.
void open(const std::vector<CommandPtr>& entries) {
    if (!GameCanvas::menu) return;
    MyVector<CommandPtr> list;
    for (const auto& c : entries) list.add(c);
    GameCanvas::menu->open(list);
}

std::string state(bool on) { return on ? "Bật" : "Tắt"; }

// An entry per name not listed yet, in the order given.
template <class T, class Name>
std::vector<CommandPtr> namedEntries(const MyVector<std::shared_ptr<T>>& list, int actionId, Name name,
                                     bool (*skip)(const T&)) {
    // Null elements and those the skip test rejects are left out. For monsters A, B, A the result
    // is two entries, and A carries the first A of the list as its object. Elements without a
    // template all have the empty name and so share one entry.
    std::vector<CommandPtr> out;
    std::vector<std::string> listed;
    for (int i = 0; i < list.size(); ++i) {
        const auto x = list.get(i);
        if (!x || skip(*x)) continue;
        const std::string n = name(*x);
        bool seen = false;
        // A linear search is enough for the few names of one map and keeps the list order, which a
        // sorted set would lose.
        for (const auto& l : listed) seen = seen || l == n;
        if (seen) continue;
        listed.push_back(n);
        out.push_back(entry(n, actionId, x));
    }
    return out;
}

std::string mobName(const Mob& m) {
    const auto t = m.getTemplate();
    return t ? t->name : std::string{};
}

std::string npcName(const Npc& n) { return n.template_ ? n.template_->name : std::string{}; }

// The weapons of the fake skills, in menu order, with their tier menus and fake skills.
struct Weapon {
    const char* caption;
    int menuAction;
    std::array<int, 3> skillActions;  // 7x, 8x, 10x
    std::array<int, 3> templateIds;
};
// The position of a row matters beyond the menu order, because the show functions of the single
// weapons pick their row by a fixed index.
const std::array<Weapon, 6> kWeapons = {{
    {"Tiêu", MenuAuto::kTieuSkillsAction,
     {MenuAuto::kFakeTieu7xAction, MenuAuto::kFakeTieu8xAction, MenuAuto::kFakeTieu10xAction}, {62, 78, 83}},
    {"Kiếm", MenuAuto::kKiemSkillsAction,
     {MenuAuto::kFakeKiem7xAction, MenuAuto::kFakeKiem8xAction, MenuAuto::kFakeKiem10xAction}, {61, 73, 79}},
    {"Quạt", MenuAuto::kQuatSkillsAction,
     {MenuAuto::kFakeQuat7xAction, MenuAuto::kFakeQuat8xAction, MenuAuto::kFakeQuat10xAction}, {66, 77, 84}},
    {"Đao", MenuAuto::kDaoSkillsAction,
     {MenuAuto::kFakeDao7xAction, MenuAuto::kFakeDao8xAction, MenuAuto::kFakeDao10xAction}, {65, 74, 80}},
    {"Kunai", MenuAuto::kKunaiSkillsAction,
     {MenuAuto::kFakeKunai7xAction, MenuAuto::kFakeKunai8xAction, MenuAuto::kFakeKunai10xAction}, {63, 85, 81}},
    {"Cung", MenuAuto::kCungSkillsAction,
     {MenuAuto::kFakeCung7xAction, MenuAuto::kFakeCung8xAction, MenuAuto::kFakeCung10xAction}, {64, 76, 82}},
}};
constexpr std::array<const char*, 3> kTiers = {"7x", "8x", "10x"};

void showTierMenu(const Weapon& w) {
    std::vector<CommandPtr> list;
    for (size_t t = 0; t < kTiers.size(); ++t)
        list.push_back(entry(std::string(w.caption) + " " + kTiers[t], w.skillActions[t]));
    open(list);
}

// The fake skill of the action: its text and template id.
bool fakeSkillOf(int actionId, std::string* text, int* templateId) {
    // Searches the table backwards from action to weapon and tier. kFakeKunai8xAction is found in
    // the Kunai row at t = 1 and gives "Fake skill Kunai 8x" and 85. The outputs are written only
    // on a hit, so the caller must test the result before using them.
    for (const auto& w : kWeapons)
        for (size_t t = 0; t < kTiers.size(); ++t)
            if (w.skillActions[t] == actionId) {
                *text = std::string("Fake skill ") + w.caption + " " + kTiers[t];
                *templateId = w.templateIds[t];
                return true;
            }
    return false;
}

// The OK command carries okAction, so confirming the dialog brings that id to perform, where the
// text is read. The same dialog serves all inputs.
void showInput(const std::string& title, const std::string& ok, int okAction, int inputType) {
    if (GameCanvas::inputDlg) GameCanvas::inputDlg->show(title, entry(ok, okAction), inputType);
}

// A missing dialog or field gives the empty text, which typedNumber then rejects like any other
// text without a number.
std::string typedText() {
    return GameCanvas::inputDlg && GameCanvas::inputDlg->tfInput ? GameCanvas::inputDlg->tfInput->text
                                                                   : std::string{};
}

// The typed whole number when it is at least `least`; anything else keeps the input open.
std::optional<int> typedNumber(int least) {
    // With least = 1, "5" is accepted while "0", "-3" and "abc" give none. Passing INT32_MIN lets
    // through every number that fits.
    const auto n = MenuAuto::wholeNumber(typedText());
    return n && *n >= least ? n : std::nullopt;
}

// Closes the input and tells the new value.
void confirm(const std::string& text) {
    GameCanvas::closeDialog();
    GameCanvas::showOkDialog(text);
}

void goToNpc(const std::shared_ptr<Npc>& npc) {
    if (!npc) return;
    const auto me = Char::myChar();
    // Only the horizontal distance counts here: at 22 px the character stays, at 23 px it walks to
    // the NPC's present position. The walk comes before the menu request, which is sent only if
    // the NPC has a template to take the id from.
    if (std::abs(npc->x - me->x) > kNpcReach) Char::moveTo(npc->x, npc->y);
    if (npc->template_) Service::getInstance().requestNpcMenu(npc->template_->npcTemplateId);
}

}  // namespace

std::shared_ptr<MenuAuto> MenuAuto::getInstance() {
    // Created on first use and then held by the static pointer, so all commands share one
    // listener.
    if (!instance) instance = std::make_shared<MenuAuto>();
    return instance;
}

std::string MenuAuto::formatScale(double value) {
    // The shortest form of a double takes at most 24 characters, so the buffer is large enough.
    // to_chars ignores the locale and always writes a point. It picks the exponent form when that
    // is shorter: 1.0 / 10000 reads "1e-04".
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return r.ec == std::errc{} ? std::string(buf, r.ptr) : std::string{};
}

std::optional<int> MenuAuto::wholeNumber(const std::string& text) {
    const std::string t = platform::trim(text);
    int v = 0;
    // from_chars stops at the first character that does not fit, so the end pointer has to be
    // checked as well: "12a" parses 12 but ends before the "a" and is rejected. "-7" is accepted,
    // "+7" is not, and 99999999999 fails as out of range.
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc{} || r.ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

void MenuAuto::showMainMenu() {
    // A running task decides the first entry: it offers the stop while one runs and the kill-all
    // list otherwise.
    const bool running = Code::currentTask != nullptr;
    open({
        running ? entry("Tắt Auto", kEndAutoAction) : entry("Tàn Sát", kKillAllMenuAction),
        entry("NPC", kNpcMenuAction),
        entry(GameScr::farPickup ? "Hút VP" : " Nhặt Xa", kFarPickupAction),
        entry("Auto Chat: " + state(Code::isAutoChat), kAutoChatAction),
        entry("HS Lượng: " + state(GameScr::autoReviveMode), kAutoReviveAction),
        entry("Chế độ đêm: " + state(GameScr::nightMode), kNightModeAction),
        entry("Giữ Level: " + state(GameScr::keepLevel), kKeepLevelAction),
        entry("SPGame: " + formatScale(Main::timeScale()), kSpeedInputAction),
        entry("SPNextMap: " + std::to_string(Code::nextMapDelay), kNextMapInputAction),
        entry("Hướng Dẫn", kChatHelpAction),
        entry("Khác", kOtherMenuAction),
    });
}

void MenuAuto::showFakeMenu() {
    open({entry("Fake Skill", kFakeSkillMenuAction), entry("Fake Ingame", kFakeNameInputAction),
          entry("Fake Level", kFakeLevelInputAction), entry("Fake Yên", kFakeYenInputAction),
          entry("Fake Xu", kFakeXuInputAction), entry("Fake Lượng", kFakeLuongInputAction)});
}

void MenuAuto::showFakeSkillWeapons() {
    std::vector<CommandPtr> list;
    for (const auto& w : kWeapons) list.push_back(entry(w.caption, w.menuAction));
    open(list);
}

// The indices of these six functions follow the row order of kWeapons. Moving a row there without
// changing its index here would open another weapon's tiers.
void MenuAuto::showTieuSkills() { showTierMenu(kWeapons[0]); }
void MenuAuto::showKiemSkills() { showTierMenu(kWeapons[1]); }
void MenuAuto::showQuatSkills() { showTierMenu(kWeapons[2]); }
void MenuAuto::showDaoSkills() { showTierMenu(kWeapons[3]); }
void MenuAuto::showKunaiSkills() { showTierMenu(kWeapons[4]); }
void MenuAuto::showCungSkills() { showTierMenu(kWeapons[5]); }

// Entry point for every command built here. The inputs are read anew from the dialog or from p, so
// nothing is carried over between calls, and every case returns by itself.
void MenuAuto::perform(int actionId, const ActionObject& p) {
    try {
        const auto me = Char::myChar();
        switch (actionId) {
            case kKillAllMenuAction: {
                // Bosses are kept out of the list. The plus sign turns the lambda into a plain
                // function pointer, without which the compiler could not deduce the template's T
                // from that argument.
                auto list = namedEntries(GameScr::mobs, kKillMobAction, mobName, +[](const Mob& m) { return m.isBoss; });
                list.insert(list.begin(), entry("Tàn sát all", kKillAllAction));
                open(list);
                return;
            }
            case kKillAllAction: Code::startTanSat(-1, -1); return;
            case kKillMobAction:
                // Only the template id of the listed monster is used, so the hunt covers its whole
                // kind and does not depend on that one monster still being there.
                if (const auto mob = p.object<Mob>()) Code::startTanSat(mob->templateId, -1);
                return;
            case kEndAutoAction: Code::endAuto(); return;
            case kNpcMenuAction:
                // No NPC is filtered out, but of several with the same name only the first in the
                // list can be reached from this menu.
                open(namedEntries(GameScr::npcs, kGoToNpcAction, npcName, +[](const Npc&) { return false; }));
                return;
            case kGoToNpcAction: goToNpc(p.object<Npc>()); return;
            case kAutoChatAction:
                Code::setAutoChat(!Code::isAutoChat);
                Code::show("Auto Chat: " + state(Code::isAutoChat));
                return;
            case kKeepLevelAction:
                GameScr::keepLevel = !GameScr::keepLevel;
                Code::show("Giữ Level: " + state(GameScr::keepLevel));
                return;
            case kAutoReviveAction:
                GameScr::autoReviveMode = !GameScr::autoReviveMode;
                Code::show("HS lượng: " + state(GameScr::autoReviveMode));
                return;
            // First half of the pair: it only opens the dialog. The scale changes when the
            // dialog's command returns with kSpeedAction.
            case kSpeedInputAction: showInput("Độ trễ", "Đặt", kSpeedAction, TField::INPUT_TYPE_NUMERIC); return;
            case kSpeedAction:
                // 1 / n: below 1 there is no time scale.
                if (const auto n = typedNumber(1)) {
                    // Typing 1 gives normal speed, 2 gives 0.5 and 4 gives 0.25, so a larger
                    // number makes the game slower. The divisor cannot be 0 because typedNumber
                    // has already required at least 1.
                    Main::setTimeScale(1.0 / *n);
                    // The message reads the scale back from Main instead of repeating the typed
                    // number.
                    confirm("Tốc độ game: " + formatScale(Main::timeScale()));
                }
                return;
            case kNextMapInputAction:
                showInput("Tốc độ NextMap (milisecond)", "Đặt", kNextMapAction, TField::INPUT_TYPE_NUMERIC);
                return;
            case kNextMapAction:
                // Below 1 ms a travel would step without ever letting the world go.
                if (const auto n = typedNumber(1)) {
                    // The same variable that the chat command "tdm" sets, so the later of the two
                    // wins.
                    Code::nextMapDelay = *n;
                    confirm("Tốc độ NextMap: " + std::to_string(*n) + " milisecond");
                }
                return;
            case kOtherMenuAction: showFakeMenu(); return;
            case kFakeSkillMenuAction: showFakeSkillWeapons(); return;
            case kFakeNameInputAction:
                showInput("Tên nhân vật", mResources::ok, kFakeNameAction, TField::INPUT_TYPE_ANY);
                return;
            case kFakeLevelInputAction: showInput("Level", "OK", kFakeLevelAction, TField::INPUT_TYPE_NUMERIC); return;
            case kFakeYenInputAction: showInput("Yên", "OK", kFakeYenAction, TField::INPUT_TYPE_NUMERIC); return;
            case kFakeXuInputAction: showInput("Xu", "OK", kFakeXuAction, TField::INPUT_TYPE_NUMERIC); return;
            case kFakeLuongInputAction: showInput("Lượng", "OK", kFakeLuongAction, TField::INPUT_TYPE_NUMERIC); return;
            case kTieuSkillsAction: showTieuSkills(); return;
            case kKiemSkillsAction: showKiemSkills(); return;
            case kQuatSkillsAction: showQuatSkills(); return;
            case kDaoSkillsAction: showDaoSkills(); return;
            case kKunaiSkillsAction: showKunaiSkills(); return;
            case kCungSkillsAction: showCungSkills(); return;
            case kFakeTieu7xAction: case kFakeTieu8xAction: case kFakeTieu10xAction:
            case kFakeKiem7xAction: case kFakeKiem8xAction: case kFakeKiem10xAction:
            case kFakeQuat7xAction: case kFakeQuat8xAction: case kFakeQuat10xAction:
            case kFakeDao7xAction: case kFakeDao8xAction: case kFakeDao10xAction:
            case kFakeKunai7xAction: case kFakeKunai8xAction: case kFakeKunai10xAction:
            case kFakeCung7xAction: case kFakeCung8xAction: case kFakeCung10xAction: {
                // All eighteen ids share this body and differ only in the row and tier found by
                // the lookup. A new fake skill needs both a case label above and a place in
                // kWeapons; with the label alone the lookup fails and nothing happens.
                std::string text;
                int templateId = 0;
                if (!fakeSkillOf(actionId, &text, &templateId)) return;
                // The text appears even if no skill is selected. The picture id is written to the
                // skill's template, so whatever else uses that template object shows it too. The
                // largest id in the table is 85, which fits the signed byte of the cast.
                Code::show(text);
                // Only the picture changes: requests and records keep the real id.
                if (me->mySkill && me->mySkill->template_)
                    me->mySkill->template_->paintId = static_cast<sbyte>(templateId);
                return;
            }
            case kFakeNameAction:
                // The text must be taken before the dialog is closed, since it lives in the
                // dialog's field. Any text is accepted, the empty one included.
                me->name = typedText();
                GameCanvas::closeDialog();
                Code::show("Ingame của bạn là: " + me->name);
                return;
            case kFakeLevelAction:
                // The lower limit INT32_MIN admits negative numbers, so only text that is no
                // 32-bit whole number is refused; the level then stays and the dialog remains
                // open. The value is set on the own character object and no request is sent here.
                if (const auto n = typedNumber(INT32_MIN)) {
                    me->level = *n;
                    confirm("Level của bạn là: " + std::to_string(*n));
                }
                return;
            case kFakeYenAction:
                // Yên, xu and lượng follow the same path as the level, each with its own field.
                if (const auto n = typedNumber(INT32_MIN)) {
                    me->yen = *n;
                    confirm("Yên của bạn là: " + std::to_string(*n));
                }
                return;
            case kFakeXuAction:
                if (const auto n = typedNumber(INT32_MIN)) {
                    me->xu = *n;
                    confirm("Xu của bạn là: " + std::to_string(*n));
                }
                return;
            case kFakeLuongAction:
                if (const auto n = typedNumber(INT32_MIN)) {
                    me->luong = *n;
                    confirm("Lượng của bạn là: " + std::to_string(*n));
                }
                return;
            case kFarPickupAction:
                // Both values are working modes, as the two messages show; the main menu caption
                // names the current one the next time it is opened.
                GameScr::farPickup = !GameScr::farPickup;
                Code::show(GameScr::farPickup ? "Bật hút VP" : "Bật nhặt xa");
                return;
            case kNightModeAction:
                GameScr::nightMode = !GameScr::nightMode;
                Code::show("Chế độ đêm: " + state(GameScr::nightMode));
                return;
            case kChatHelpAction:
                // Without a game screen nothing opens. If the help resource cannot be read, the
                // window still opens with an empty text.
                if (const auto screen = GameScr::instance)
                    screen->openTextInfo("Lệnh Chat", platform::readResourceText(kHelpResource).value_or(""), true);
                return;
            // Ids without a case are ignored silently, so a new entry has no effect until its id
            // is handled above.
            default: return;
        }
    } catch (const std::exception& e) {
        // The error is logged and goes no further, so a failed action does not reach the code that
        // ran the command. Whatever the action had changed before the failure stays changed.
        Out::logError(std::string("MenuAuto.perform: ") + e.what());
    }
}
