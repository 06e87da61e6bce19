// An NPC's status, a failed escort, the notice that ends a loading state, the notice box's wait
// text and the server's countdown.
#include "dispatch/Controller.h"

#include <memory>
#include <string>

#include "actors/Char.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "dispatch/ReadCheck.h"
#include "framework/GameCanvas.h"
#include "framework/mFont.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "ui/InfoDlg.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"

namespace {

constexpr int kHidden = 15;
enum EscortFailure : sbyte { kTooFar = 1, kWounded = 2 };


}  // namespace

void Controller::npcStatus(Message& m) {
    myReader& r = m.reader();
    const int index = r.readByte();
    const sbyte status = r.readByte();
    const auto npc = GameScr::npcs.get(index);  // none outside the list: the status is dropped
    if (!npc) return;
    npc->status = status;
    if (status == kHidden && npc->template_ && npc->template_->npcTemplateId == Npc::LANTERN_TEMPLATE)
        GameScr::addLantern(npc->x, npc->y);
}

void Controller::escortFailed(Message& m) {
    for (const auto& npc : GameScr::npcs) {
        if (!npc || npc->status != kHidden) continue;
        npc->status = Char::STATUS_STAND;
        break;
    }
    switch (m.reader().readByte()) {
        case kTooFar: ticker(mResources::escortTooFar); break;
        case kWounded: ticker(mResources::escortWounded); break;
        default: break;
    }
}

void Controller::loadingNotice(Message& m) {
    GameCanvas::isLoading = false;
    // Neither the dialog nor the notice box stays open, whatever the payload.
    const auto closeAll = [] {
        InfoDlg::hide();
        GameCanvas::closeDialog();
    };
    try {
        ticker(ReadCheck::text(m.reader(), "notice"));
    } catch (...) {
        closeAll();
        throw;
    }
    closeAll();
}

void Controller::waitText(Message& m) { InfoDlg::showWaitText(m.reader().readUTF()); }

void Controller::countdown(Message& m) {
    const auto gs = GameScr::getInstance();
    gs->countdownSeconds = m.reader().readInt();
    gs->countdownStart = static_cast<int>(mSystem::millisSinceEpoch() / 1000);
}
