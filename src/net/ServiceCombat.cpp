// Requests of movement, maps and zones, combat and skills, NPC menus, server dialogs and the
// few small ones beside them.
#include <memory>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"

void Service::onConnectionOpened() {
    lastMoveX = 0;
    lastMoveY = 0;
}

// ---- Movement, maps and zones ----

void Service::requestMove(const std::string& /*text*/, int x, int y) {
    // Both coordinates must match for the move to be skipped: after (100, 200), a call with (100,
    // 200) sends nothing, while (100, 201) goes out.
    if (x == lastMoveX && y == lastMoveY) return;
    // The overload of post that takes a builder is used because this request also has to record
    // the point, not just write fields.
    post([&] {
        auto m = std::make_shared<Message>(Cmd::PLAYER_MOVE);
        m->writer().writeShort(x);
        m->writer().writeShort(y);
        // Recorded only after both writes, so an exception while building keeps the older point
        // and the same move can be tried again.
        lastMoveX = x;
        lastMoveY = y;
        return m;
    });
}

// noPayload writes nothing, so the message is the command alone; the other requests without fields
// use it in the same way.
void Service::requestChangeMap() { post(Cmd::MAP_CHANGE, noPayload); }

void Service::requestZoneList() { post(Cmd::ZONE_LIST, noPayload); }

void Service::requestChangeZone(int zone, int itemIndex) {
    // The writer captures the arguments by reference, as most writers here do. That relies on post
    // running it before it returns; a post that kept the writer for later would read dead locals.
    post(Cmd::CHANGE_ZONE, [&](myWriter& w) {
        w.writeByte(zone);
        w.writeByte(itemIndex);
    });
}

void Service::requestWorldMapTarget(int index) {
    post(Cmd::CharSub::WORLD_MAP_TARGET, [&](myWriter& w) { w.writeByte(index); });
}

// ---- Combat and skills ----

void Service::sendAttack(const MyVector<std::shared_ptr<Mob>>& mobs, const MyVector<std::shared_ptr<Char>>& chars,
                         int mode) {
    // The return type is spelled out because the lambda returns both nullptr and a shared_ptr,
    // which could not be deduced as one type. Returning null makes post queue nothing.
    post([&]() -> std::shared_ptr<Message> {
        // Mode 0 cancels any attack, even one with a single kind of target. Other values matter
        // only when both lists are filled.
        if (mode == 0) return nullptr;
        std::shared_ptr<Message> m;
        if (!mobs.empty() && !chars.empty()) {
            // Both lists: the mode tells which kind of target the attack started from.
            if (mode != 1 && mode != 2) return nullptr;
            // With mode 1, monsters 5 and 7 and character 900, the message is ATTACK_FOCUS_MOB
            // holding the bytes 2, 5, 7 and then the int 900. Mode 2 changes only the command.
            m = std::make_shared<Message>(mode == 1 ? Cmd::ATTACK_FOCUS_MOB : Cmd::ATTACK_FOCUS_CHAR);
            myWriter& w = m->writer();
            // The count marks where the one-byte monster ids stop and the int character ids begin.
            // The character list comes last and carries no count.
            w.writeByte(mobs.size());
            for (const auto& mob : mobs) {
                // The count is already written, so skipping a missing monster would make it
                // disagree with the ids that follow; the whole request is given up instead.
                if (!mob) return nullptr;
                w.writeByte(mob->mobId);
            }
            // A missing character keeps its place as -1 here, whereas the branch for characters
            // alone drops the request.
            for (const auto& c : chars) w.writeInt(c ? c->charId : -1);
        } else if (!mobs.empty()) {
            // With one kind of target the ids fill the whole payload, so no count is written:
            // three monsters give three bytes.
            m = std::make_shared<Message>(Cmd::ATTACK_MOB);
            for (const auto& mob : mobs) {
                if (!mob) return nullptr;
                m->writer().writeByte(mob->mobId);
            }
        } else if (!chars.empty()) {
            m = std::make_shared<Message>(Cmd::ATTACK_CHAR);
            for (const auto& c : chars) {
                if (!c) return nullptr;
                m->writer().writeInt(c->charId);
            }
        }
        // Still null when both lists are empty, so an attack without targets is not sent.
        return m;
    });
}

void Service::requestSelectMob(short mobId) {
    post(Cmd::AUTO_TARGET, [&](myWriter& w) { w.writeByte(mobId); });
}

void Service::requestSelectSkill(int skillTemplateId) {
    post(Cmd::SKILL_SELECT, [&](myWriter& w) { w.writeShort(skillTemplateId); });
}

void Service::sendSelfSkill() {
    // The direction is read from the player's character while the message is being built; no
    // target goes with it.
    post(Cmd::SELF_SKILL, [](myWriter& w) { w.writeByte(Char::myChar()->dir); });
}

void Service::requestAddPoint(int stat, int points) {
    // A byte, then a short. requestAddSkillPoint below has the widths the other way round, a short
    // id and then byte points, so the two writers cannot be merged.
    post(Cmd::CharSub::ADD_POINT, [&](myWriter& w) {
        w.writeByte(stat);
        w.writeShort(points);
    });
}

void Service::requestAddSkillPoint(int skillTemplateId, int points) {
    post(Cmd::CharSub::ADD_SKILL_POINT, [&](myWriter& w) {
        w.writeShort(skillTemplateId);
        w.writeByte(points);
    });
}

void Service::requestSetPkMode(int mode) {
    post(Cmd::CharSub::PK_MODE, [&](myWriter& w) { w.writeByte(mode); });
}

void Service::requestReviveChar(int charId) {
    post(Cmd::CharSub::REVIVE_CHAR, [&](myWriter& w) { w.writeInt(charId); });
}

void Service::requestReviveHere() { post(Cmd::REVIVE_HERE, noPayload); }

void Service::requestReturnHome() { post(Cmd::RETURN_HOME, noPayload); }

void Service::requestCandyAction(int mobTemplateId) {
    post(Cmd::CANDY, [&](myWriter& w) { w.writeShort(mobTemplateId); });
}

// ---- NPCs and server menus ----

void Service::requestNpcMenu(int npcTemplateId) {
    // The template id takes a short in this command but a single byte in the two menu requests
    // below.
    post(Cmd::OPEN_NPC_MENU, [&](myWriter& w) { w.writeShort(npcTemplateId); });
}

void Service::requestNpcMenuAction(sbyte kind, int npcTemplateId, int menuIndex, int subIndex) {
    post(Cmd::NPC_MENU_ACTION, [&](myWriter& w) {
        w.writeByte(kind);
        w.writeByte(npcTemplateId);
        w.writeByte(menuIndex);
        w.writeByte(subIndex);
    });
}

void Service::requestNpcMenuConfirm(int npcTemplateId, int menuIndex, int option) {
    post(Cmd::NPC_MENU_CONFIRM, [&](myWriter& w) {
        w.writeByte(npcTemplateId);
        w.writeByte(menuIndex);
        // Option 0 is a real choice and makes a payload of three bytes; a negative option leaves
        // two, so the length shows whether one was given.
        if (option >= 0) w.writeByte(option);
    });
}

void Service::sendServerMenuChoice(short value) {
    post(Cmd::SERVER_MENU, [&](myWriter& w) { w.writeShort(value); });
}

void Service::requestDunEntry(int id) {
    post(Cmd::DUN_LIST, [&](myWriter& w) { w.writeByte(id); });
}

void Service::requestPanel(int kind) {
    post(Cmd::CharSub::OPEN_PANEL, [&](myWriter& w) { w.writeByte(kind); });
}

// ---- Server dialogs, text inputs and rewards ----

void Service::answerServerQuestion(int answer) {
    post(Cmd::SERVER_QUESTION, [&](myWriter& w) { w.writeByte(answer); });
}

void Service::sendInputText(short inputId, const std::string& text) {
    post(Cmd::INPUT_TEXT, [&](myWriter& w) {
        w.writeShort(inputId);
        w.writeUTF(text);
    });
}

void Service::sendLuckyDrawInput(short inputId, const std::string& text, sbyte kind) {
    // Same command and same first two fields as sendInputText; only the trailing kind byte sets
    // this form apart, so it must stay last.
    post(Cmd::INPUT_TEXT, [&](myWriter& w) {
        w.writeShort(inputId);
        w.writeUTF(text);
        w.writeByte(kind);
    });
}

void Service::sendRenameCharacter(const std::string& name, int id) {
    post(Cmd::GeneralSub::RENAME_CHAR, [&](myWriter& w) {
        // The id goes first although the name is the first argument.
        w.writeInt(id);
        w.writeUTF(name);
    });
}

void Service::sendTopUpCard(const std::string& serial, const std::string& code) {
    post(Cmd::GeneralSub::TOP_UP_CARD, [&](myWriter& w) {
        w.writeUTF(serial);
        w.writeUTF(code);
    });
}

void Service::sendInputTextWithId(short id, const std::string& text) {
    // The text comes before the id here, the reverse of sendInputText.
    post(Cmd::REGISTER, [&](myWriter& w) {
        w.writeUTF(text);
        w.writeShort(id);
    });
}

void Service::sendCellChoice() {
    // The selected cell is read when the writer runs, so the caller must set it before this call.
    post(Cmd::GeneralSub::CELL_CHOICE, [](myWriter& w) { w.writeByte(GameScr::selectedIndex); });
}

void Service::requestGetReward() { post(Cmd::GeneralSub::GET_REWARD, noPayload); }

void Service::requestCaveReward() { post(Cmd::GeneralSub::CAVE_REWARD, noPayload); }

// ---- Other requests ----

void Service::requestCreateParty() { post(Cmd::CharSub::PARTY_CREATE, noPayload); }

void Service::requestRankAction(sbyte kind, const std::string& name) {
    post(Cmd::RANKING, [&](myWriter& w) {
        w.writeByte(kind);
        w.writeUTF(name);
    });
}

void Service::requestCharsInView(const MyVector<std::shared_ptr<Char>>& chars) {
    post([&]() -> std::shared_ptr<Message> {
        auto m = std::make_shared<Message>(Cmd::CHARS_IN_VIEW);
        // An empty list still sends a message, with a count of 0, unlike sendAttack.
        m->writer().writeByte(chars.size());
        for (const auto& c : chars) {
            // A gap would make the count just written wrong, so one missing character drops the
            // request.
            if (!c) return nullptr;
            m->writer().writeInt(c->charId);
        }
        return m;
    });
}
