// The game screen's HUD in screen space: the touch HUD (experience strip, hp and mp bars, level
// and experience percentage), the info column at the left, the party column at the right and the
// on-screen skill slot bar.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "actors/Party.h"
#include "actors/Skill.h"
#include "automation/Auto.h"
#include "automation/Code.h"
#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/Main.h"
#include "framework/Out.h"
#include "framework/SmallImage.h"
#include "framework/VardoUtil.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "platform/LocalTime.h"
#include "ui/ChatPopup.h"
#include "ui/Command.h"
#include "ui/Info.h"
#include "ui/InfoDlg.h"
#include "ui/Menu.h"
#include "ui/mResources.h"
#include "world/ChatManager.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/Task.h"
#include "world/TileMap.h"

namespace {

// The info column's step. nextLine in paintDebugInfo adds it before a row is drawn, so the first
// row lies 12 px below the starting colY.
constexpr int kLineHeight = 12;
constexpr int kPartyRow = 18;        // a member in this map: name and hp bar
constexpr int kPartyRowAway = 16;    // a member elsewhere: name only
// The outline starts one pixel outside a slot's 24 px fill, which is why the icon goes to x + 12,
// y + 12, the middle of that fill.
constexpr int kSlotSide = 25;
constexpr int kMenuRowFromBottom = 32;  // the "Menu" key's top then lies 26 px above the bottom edge
constexpr int kMenuKeyX = 8;
constexpr int kKeyTouchMargin = 3;  // a soft key takes clicks this far around its picture
constexpr int kKeyGap = 2;
// How far left of its point a style's passes draw: the big figures 3 px, the shadowed texts 1 px.
constexpr int kBigReach = 3, kTextReach = 1;
constexpr int kEdgeMargin = 2;

// The x at which a text centred there keeps a margin from the screen's left edge: x itself, or
// further right for a text wider than twice its distance from the edge.
int centredInside(const mFont& font, const std::string& text, int x, int reach) {
    // The half width is rounded up so an odd width keeps its margin. A 61 px text asked for at x =
    // 27 with a reach of 3 gives 31 + 3 + 2 = 36, so it is centred at 36 instead. The right edge
    // is not considered.
    return std::max(x, (font.getWidth(text) + 1) / 2 + reach + kEdgeMargin);
}

// Meant for clock fields, which are not negative: 7 gives "07" and 12 stays "12".
std::string twoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// "dd/MM/yyyy - HH:mm:ss" of the local clock.
std::string localDateTime(int64_t nowMs) {
    // The clock is converted once, so date and time belong to the same instant even when midnight
    // passes during the call.
    const auto t = platform::toLocalTime(nowMs);
    return twoDigits(t.day) + "/" + twoDigits(t.month) + "/" + std::to_string(t.year) + " - " + twoDigits(t.hour) +
           ":" + twoDigits(t.minute) + ":" + twoDigits(t.second);
}

// The experience needed to pass the level; 0 for a level outside the table.
int64_t levelNeed(int level) {
    // The range is tested on the signed level, before the cast to size_t would turn a negative
    // level into a huge index. Callers read the 0 as "no need known", not as a need that has been
    // met.
    if (level < 0 || level >= static_cast<int>(GameScr::expTable.size())) return 0;
    return GameScr::expTable[static_cast<size_t>(level)];
}

// The name of the quest's current sub-step; an empty entry takes the nearest earlier name.
std::string stepName(const Task& task) {
    // Walks backwards from the current step. With names {"a", "b", ""} and step 3, index 3 is past
    // the end, 2 is empty and 1 gives "b". A negative step skips the loop.
    for (int i = task.step; i >= 0; --i)
        if (i < static_cast<int>(task.stepNames.size()) && !task.stepNames[static_cast<size_t>(i)].empty())
            return task.stepNames[static_cast<size_t>(i)];
    return "";
}

// Gives the side's label for the focused target, or an empty text, which the caller takes as "no
// row". A focused character decides alone: one with another typePk returns empty and the focused
// mob is not consulted.
std::string sideOfFocus(const Char& me) {
    // The focus is held weakly. If the character is gone the lock fails and the mob is looked at
    // instead.
    if (const auto c = me.charFocus.lock()) {
        switch (c->typePk) {
            case 4: return mResources::whiteSide;
            case 5: return mResources::blackSide;
            case 6: return mResources::yellowSide;
            default: return "";
        }
    }
    if (me.mobFocus) {
        // Unlike a character, a mob outside the three listed templates still gets a label, the
        // neutral one.
        switch (me.mobFocus->templateId) {
            case 96: return mResources::blackSide;
            case 97: return mResources::whiteSide;
            case 93: return mResources::yellowSide;
            default: return mResources::neutralSide;
        }
    }
    return "";
}

// The outline goes on after the fill so that the fill cannot cover it. The drawing colour is left
// black, so a caller that draws shapes next must set its own.
void colourBox(mGraphics& g, int x, int y, int colour) {
    g.setColor(colour);
    g.fillRect(x, y, 5, 5);
    g.setColor(0x000000);
    g.drawRect(x, y, 5, 5);
}

}  // namespace

// Works in hundredths of a percent with whole numbers, cutting off the remainder: 1234 of 20000
// gives 617, shown as "6.17%". A need of 0 or less reads as "100.00%". The debt flag only adds the
// minus sign; the value itself is expected to be positive.
std::string GameScr::expPercentText(int64_t value, int64_t need, bool debt) {
    // Multiplying first keeps the two decimals. The product fits 64 bits for values up to about
    // 922 trillion.
    const int64_t v = need > 0 ? value * 10000 / need : 10000;
    // The remainder needs its leading zero: 201 splits into 2 and 1 and must read "2.01%", not
    // "2.1%".
    const int64_t rest = v % 100;
    return (debt ? "-" : "") + std::to_string(v / 100) + "." + (rest < 10 ? "0" : "") + std::to_string(rest) + "%";
}

// Multiplies before dividing, since value / max alone would be 0 for anything below the maximum:
// 50 of 200 on an 82 px bar gives 4100 / 200 = 20 px. An unset maximum gives an empty bar and
// avoids the division by zero. The result is not held to the width.
int64_t GameScr::barFill(int64_t value, int64_t max, int width) { return max <= 0 ? 0 : value * width / max; }

// paintTouchHud runs this each time it paints, so a changed view size, marquee or strip height is
// picked up by the next paint without a separate resize step.
void GameScr::layoutTouchHud() {
    if (!GameCanvas::isTouch) return;
    const int strip = Info::barHeight;
    hpBarWidth = 82;
    mpBarWidth = 57;
    hudX = 52;
    // The experience strip is drawn 10 px above hudY, so the + 10 puts its top exactly at
    // Info::barHeight.
    hudY = GameCanvas::showMarquee ? 25 : strip + 10;
    // Leaves the right end free for the mini map, which is 60 px wide.
    expBarWidth = viewWidth - 61;
    if (Main::isPC) {
        // The row of the desktop's "Menu" key: the bottom one, where the other soft keys lie,
        // clear of the level, the bars and the info column at the top left.
        const int row = GameCanvas::h - kMenuRowFromBottom;
        // Without a menu command this stays 8 and the chat key moves up to x = 10. With a command
        // 70 px wide and a 60 px picture it becomes 8 + 70 + 3 = 81, which puts the chat key at
        // 83.
        int menuRight = kMenuKeyX;
        if (cmdMenu) {
            cmdMenu->setPosition(kMenuKeyX, row + 6);
            menuRight += std::max(cmdMenu->w, imgSoftKey ? imgSoftKey->getWidth() : 0) + kKeyTouchMargin;
        }
        // The chat key beside it: drawn over the "Menu" key, it would hide it and not be clicked.
        hudButtonX = menuRight + kKeyGap;
        hudButtonY = row + 2;
    } else {
        // Off the desktop the key hangs from the top right instead, and cmdMenu keeps its x; only
        // its y follows the strip.
        hudButtonX = viewWidth - 100;
        hudButtonY = strip + 2;
        if (cmdMenu) cmdMenu->setPosition(cmdMenu->x, strip + 6);
    }
    // Measured from the full canvas width, so the map is flush with the right edge whatever
    // viewWidth is.
    TileMap::setMiniMapRect(GameCanvas::w - 60, GameCanvas::showMarquee ? 16 : strip, 60, 42);
}

// Paints from back to front: strip, dark backing, bars, frame picture, figures. Each layer partly
// covers the one before it, so the order matters.
void GameScr::paintTouchHud(mGraphics& g) {
    if (!GameCanvas::isTouch) return;
    resetClip(g);
    // Must come before the fills are computed, because they are scaled to the bar widths set here.
    layoutTouchHud();
    const auto me = Char::myChar();
    int64_t hpFill = barFill(me->hp, me->maxHp, hpBarWidth);
    if (hpFill > hpBarWidth) hpFill = 0;
    const int64_t mpFill = barFill(me->mp, me->maxMp, mpBarWidth);
    // The same need serves the strip and the percentage, so a level outside the table shows a full
    // strip together with "100.00%".
    const int64_t need = levelNeed(me->level);
    // A level with no entry above 0 in the table shows a full strip.
    const int64_t expFill = need > 0 ? barFill(me->exp, need, expBarWidth) : expBarWidth;

    const int stripY = hudY - 10;
    g.setColor(0x5E7B00);
    g.fillRect(0, stripY, expBarWidth, 3);
    g.setColor(0x60E500);
    g.fillRect(0, stripY, static_cast<int>(expFill), 3);
    // Drawn after the fill on purpose. The first line covers the strip's top row and the second
    // lies directly under its last one, so two of the three rows show the fill.
    g.setColor(0x6B2000);
    g.fillRect(0, hudY - 10, expBarWidth, 1);
    g.fillRect(0, hudY - 7, expBarWidth, 1);
    // Each tick is computed from the full width rather than by adding a rounded tenth, so the
    // error does not build up: at 259 px the second tick is at 24 and the last at 232. The first
    // falls at x = -1, off the screen.
    for (int i = 0; i < 10; ++i) g.fillRect(expBarWidth * i / 10 - 1, hudY - 10, 1, 3);

    g.setColor(0x000000, 0.8f);
    g.fillRect(hudX - 1, hudY, hudBackWidth, hudBackHeight);
    g.setColor(0xE50014);
    g.fillRect(hudX, hudY, static_cast<int>(hpFill), 9);
    g.setColor(0x000000, 0.8f);
    g.fillRect(hudX - 28, hudY + 13, hudBackWidth, hudBackHeight);
    g.setColor(0x0055E5);
    g.fillRect(hudX, hudY + 16, static_cast<int>(mpFill), 7);

    // Goes over the bars but under the figures, so the frame may overlap the bar edges without
    // hiding a number.
    g.drawImage(imgTopBar, 0, hudY - 7, 0);

    // Derived from the hp bar alone and used for both figures, so hp and mp line up although their
    // bars differ in width. With hudX = 52 and a width of 82 this is 63.
    const int textX = hudX + hpBarWidth / 2 - 30;
    mFont::font20->drawString(g, std::to_string(me->hp), textX, hudY + 1, mFont::LEFT);
    mFont::font20->drawString(g, std::to_string(me->mp), textX, hudY + 16, mFont::LEFT);
    mFont::font30->drawString(g, std::to_string(me->level), hudX - 25, hudY + 1, mFont::CENTER);
    // Outstanding expExtra takes the place of the experience in the text and gets a minus sign,
    // while the strip goes on showing me->exp.
    const bool debt = me->expExtra > 0;
    const std::string percent = expPercentText(debt ? me->expExtra : me->exp, need, debt);
    // The wanted centre is only 27 px from the edge, so a long text such as "-100.00%" is pushed
    // right instead of being cut off.
    mFont::font20->drawString(g, percent, centredInside(*mFont::font20, percent, hudX - 25, kBigReach), hudY + 20,
                              mFont::CENTER);
}

// Builds the column from top to bottom with colY as a running position. A row calls nextLine only
// when it is drawn, so absent rows leave no gap and a new row must be inserted at its place in the
// order.
void GameScr::paintDebugInfo(mGraphics& g) {
    // Declared outside the try block so that the handler can still read which section was reached.
    int part = 1;
    try {
        Code::paintAutoInfo(g);
        // The return comes after Code::paintAutoInfo, so that text is still painted while a menu,
        // dialog or panel hides the column.
        if ((GameCanvas::menu && GameCanvas::menu->isShowing) || InfoDlg::isShow || isAnyPanelOpen()) return;
        const bool touch = GameCanvas::isTouch;
        const int colX = touch && GameCanvas::isWidth240 ? 3 : isTouchPainted ? 33 : 3;
        // Without touch the start of -7 puts the first row at y = 5. Touch screens add the strip
        // and the space of the touch HUD.
        int colY = touch && GameCanvas::showMarquee ? 16 : -7;
        if (touch) colY += Info::barHeight + (GameCanvas::isSmallScreen ? 80 : 45);
        // Removes whatever translation is still set, since the column is placed in screen
        // coordinates.
        g.translate(-g.getTranslateX(), -g.getTranslateY());
        // Moves first and then returns the new position. A row that needs its y more than once
        // must store it, because a second call would move the column again.
        const auto nextLine = [&colY] { return colY += kLineHeight; };
        // Runs from 0 to 9 and drives the blinking rows: "tick > 4" changes the font for half of
        // each cycle.
        const int tick = GameCanvas::gameTick % 10;
        const auto me = Char::myChar();
        const int64_t nowMs = mSystem::currentTimeMs();
        const int nowS = static_cast<int>(nowMs / 1000);

        if (GameCanvas::isLargeScreen) {
            // Counts only the effects that are present, so a null entry leaves no hole between the
            // icons, which stand 26 px apart.
            int i = 0;
            for (const auto& e : me->vEff) {
                if (!e) continue;
                const int x = colX + 13 + 26 * i++;
                if (e->template_)
                    SmallImage::drawSmallImage(g, e->template_->iconId, x, colY + 27, 0,
                                               mGraphics::BOTTOM | mGraphics::HCENTER);
                // A negative time left means the icon is shown without a time under it.
                const int left = e->timeLeft(nowMs);
                if (left >= 0) {
                    const std::string text = VardoUtil::secondsToText(left);
                    mFont::font10->drawString(g, text, centredInside(*mFont::font10, text, x, kTextReach), colY + 28,
                                              mFont::CENTER, *mFont::font12);
                }
            }
            // The icons hang from the old colY + 27 with their times just below. After this move
            // the next row falls at the old colY + 39 and clears both.
            if (!me->vEff.empty()) colY += 27;
            // The server's length may be anything: summed in 64 bits.
            const int64_t left = static_cast<int64_t>(countdownSeconds) + countdownStart - nowS;
            // The cap keeps the narrowing to int in range. From 0 down the row is left out and
            // takes no line.
            if (left >= 1)
                mFont::font10->drawString(
                    g, mResources::time + VardoUtil::secondsToText(static_cast<int>(std::min<int64_t>(left, INT32_MAX))),
                    colX, nextLine(), mFont::LEFT, *mFont::font12);
        }

        if (me->level <= 20) {
            if (me->potentialPoints > 0)
                mFont::font11->drawString(g, "+" + std::to_string(me->potentialPoints) + mResources::potentialPointWord,
                                          colX, nextLine(), mFont::LEFT, *mFont::font12);
            if (me->skillPoints > 0)
                mFont::font11->drawString(g, "+" + std::to_string(me->skillPoints) + mResources::skillPointWord, colX,
                                          nextLine(), mFont::LEFT, *mFont::font12);
        }

        const auto chat = ChatManager::getInstance();
        if (!chat->unreadNames.empty()) {
            const int y = nextLine();
            // Remembers where the row was drawn. Entry 0 is shared with the task row further down,
            // which overwrites it when both are shown; entry 1 belongs to the party and clan
            // notice.
            infoTapX[0] = colX;
            infoTapY[0] = y;
            (tick > 4 ? mFont::font13 : mFont::font11)
                ->drawString(g, "+" + std::to_string(chat->unreadNames.size()) + " " + mResources::privateMessage,
                             colX, y, mFont::LEFT, *mFont::font12);
        }

        const bool insider = me->infoFlag1 || me->isUntouchable;
        if (insider && showCharHpList) {
            // The row's y comes from the list index, so a null entry leaves its line blank and the
            // printed number always matches the position.
            for (int i = 0; i < charsInMap.size(); ++i) {
                const auto c = charsInMap.get(i);
                if (!c) continue;
                mFont::font11->drawString(g, std::to_string(i) + ": " + c->name + " | HP: " + std::to_string(c->hp),
                                          400, GameCanvas::h - 240 + 10 * i, mFont::LEFT, *mFont::font13);
            }
        }
        // These rows are anchored to the bottom edge and take nothing from colY, so they do not
        // shift the column.
        if (insider) {
            const int h = GameCanvas::h;
            const std::string now = mResources::time + ": " + localDateTime(nowMs);
            mFont::font11->drawString(g, now, centredInside(*mFont::font11, now, 70, kTextReach), h - 150,
                                      mFont::CENTER, *mFont::font1);
            // A map number outside the name list gives an empty name, while the number itself is
            // still printed in the row below.
            const int map = TileMap::mapID;
            const std::string mapName =
                map >= 0 && map < static_cast<int>(TileMap::mapNames.size()) ? TileMap::mapNames[static_cast<size_t>(map)]
                                                                              : "";
            mFont::font11->drawString(g, "Map: " + mapName, 5, h - 140, mFont::LEFT, *mFont::font13);
            mFont::font11->drawString(g, "Khu: " + std::to_string(TileMap::zoneID) + " - ID Map: " + std::to_string(map),
                                      5, h - 130, mFont::LEFT, *mFont::font1);
            mFont::font11->drawString(g, "Tọa độ X: " + std::to_string(me->x) + " - Y: " + std::to_string(me->y), 5,
                                      h - 120, mFont::LEFT, *mFont::font1);
        }

        if (const auto task = Code::currentTask) {
            const int y = nextLine();
            infoTapX[0] = colX;
            infoTapY[0] = y;
            (tick > 4 ? mFont::font13 : mFont::font11)->drawString(g, task->ToString(), colX, y, mFont::LEFT, *mFont::font12);
        }

        if (ChatManager::partyUnread || ChatManager::clanUnread) {
            const int y = nextLine();
            infoTapX[1] = colX;
            infoTapY[1] = y;
            // Picks the wording: entry 0 when both chats have unread messages, 1 for the party
            // alone, 2 for the clan alone. A shorter table gives an empty text rather than a bad
            // index.
            const size_t entry = ChatManager::partyUnread && ChatManager::clanUnread ? 0 : ChatManager::partyUnread ? 1 : 2;
            const auto& notices = mResources::unreadChatNotices;
            (tick > 7 ? mFont::font13 : mFont::font11)
                ->drawString(g, entry < notices.size() ? notices[entry] : "", colX, y, mFont::LEFT, *mFont::font12);
        }

        part = 2;
        // On a MAP_TYPE3 map the quest row gives way to the side of the focused target.
        if (TileMap::mapType != TileMap::MAP_TYPE3) {
            if (me->infoFlag1) {
                if (const auto task = me->taskMaint) {
                    std::string text = stepName(*task);
                    const int step = task->step;
                    // A step without an entry in counts, or with -1 there, shows its name only.
                    // With counts {-1, 5}, step 1 and a count of 2, the text ends in " 2/5".
                    if (step >= 0 && step < static_cast<int>(task->counts.size()) &&
                        task->counts[static_cast<size_t>(step)] != -1)
                        text += " " + std::to_string(task->count) + "/" +
                                std::to_string(task->counts[static_cast<size_t>(step)]);
                    const bool blink = GameCanvas::countdownTicks >= 1 && tick >= 5;
                    (blink ? mFont::font11 : mFont::font10)
                        ->drawString(g, text, colX, nextLine(), mFont::LEFT, *mFont::font12);
                } else {
                    // Without a quest the row names the map where one can be taken. An unknown map
                    // draws nothing, and nextLine is then not called either.
                    const int m = getTaskMapId();
                    if (m >= 0 && m < static_cast<int>(TileMap::mapNames.size()))
                        mFont::font10->drawString(g, mResources::questTakeAt + " " + TileMap::mapNames[static_cast<size_t>(m)],
                                                  colX, nextLine(), mFont::LEFT, *mFont::font12);
                }
            }
        } else {
            const std::string side = sideOfFocus(*me);
            if (!side.empty()) mFont::font10->drawString(g, side, colX, nextLine(), mFont::LEFT, *mFont::font12);
        }

        part = 3;
        // At most one focus row is shown: the mob comes before the npc, and the npc before the
        // character. sideOfFocus asks in another order, the character first.
        if (const auto mob = me->mobFocus) {
            part = 4;
            const int y = nextLine();
            colourBox(g, colX, y + 5, mob->getElementColor());
            std::string text = Mob::getTemplateName(mob->templateId) + " lv" + std::to_string(mob->level);
            // These three templates are listed by name and level, without hit points.
            if (mob->templateId != 0 && mob->templateId != 142 && mob->templateId != 143)
                text += ": " + std::to_string(mob->hp) + "/" + std::to_string(mob->maxHp);
            mFont::font10->drawString(g, text, colX + 12, y, mFont::LEFT, *mFont::font12);
        } else if (const auto npc = me->npcFocus) {
            part = 5;
            mFont::font11->drawString(g, npc->template_ ? npc->template_->name : "", colX, nextLine(), mFont::LEFT,
                                      *mFont::font12);
        } else if (const auto c = me->charFocus.lock()) {
            part = 6;
            const int y = nextLine();
            colourBox(g, colX, y + 5, c->getClassColor());
            mFont::font10->drawString(g,
                                      c->name + " lv" + std::to_string(c->level) + ": " + std::to_string(c->hp) + "/" +
                                          std::to_string(c->maxHp),
                                      colX + 12, y, mFont::LEFT, *mFont::font12);
        }

        // These rows are placed from colY without moving it, so anything added after the switch
        // would be drawn over them.
        switch (TileMap::mapType) {
            case TileMap::MAP_TYPE1:
                mFont::font10->drawString(g, mResources::achievement + ": " + std::to_string(scoreAchieved), colX,
                                          colY + 12, mFont::LEFT, *mFont::font12);
                mFont::font10->drawString(g, mResources::max + ": " + std::to_string(scoreBest), colX, colY + 24,
                                          mFont::LEFT, *mFont::font12);
                break;
            case TileMap::MAP_TYPE3: {
                mFont::font10->drawString(g, mResources::accumulated + ": " + std::to_string(Char::pointTotal), colX,
                                          colY + 12, mFont::LEFT, *mFont::font12);
                // The cast makes a negative rank a huge number, so the single size test below
                // rejects it as well and the title stays empty.
                const auto rank = static_cast<size_t>(Char::getPointRankLevel());
                const auto& names = mResources::rankTitles;
                mFont::font10->drawString(g, rank < names.size() ? names[rank] : "", colX, colY + 24, mFont::LEFT,
                                          *mFont::font12);
                break;
            }
            default:
                // The three map ids show the total whatever their type, except for the two types
                // that have a case of their own.
                if (TileMap::mapType == TileMap::MAP_TYPE2 || (TileMap::mapID >= 114 && TileMap::mapID <= 116))
                    mFont::font10->drawString(g, mResources::accumulated + ": " + std::to_string(Char::pointTotal),
                                              colX, colY + 12, mFont::LEFT, *mFont::font12);
                break;
        }
        g.translate(-g.getTranslateX(), -g.getTranslateY());
    } catch (const std::exception&) {
        // The number logged is the section reached, 1 to 6, not a source line.
        Out::logError("paintDebugInfo: line " + std::to_string(part));
    }
}

void GameScr::paintPartyHud(mGraphics& g) {
    try {
        const auto me = Char::myChar();
        int s = GameCanvas::isTouch && GameCanvas::isWidth240 ? Info::barHeight + 45 : 5;
        // Five or more fight skills push the list 25 px down on a small screen.
        if (GameCanvas::isSmallScreen && me->vSkillFight.size() >= 5) s += 25;
        if (partyMembers.empty() || GameCanvas::w <= 128 || isShopFamilyOpen()) return;
        resetClip(g);
        const int w = GameCanvas::w;
        // Names in this map are drawn at y + 18, so subtracting 18 here puts the first of them
        // exactly at s.
        int y = s - 18;
        for (int i = 0; i < partyMembers.size(); ++i) {
            const auto p = partyMembers.get(i);
            if (!p) continue;
            // Kept because y moves on before the class icon is drawn, and the two kinds of row
            // advance it by 18 or 16.
            const int rowY = y;
            if (const auto c = p->c) {
                mFont::font10->drawString(g, p->name + "(" + std::to_string(c->level) + ")", w - 14, y + 18,
                                          mFont::RIGHT, *mFont::font12);
                c->paintHpBar(g, w - 41, y + 30);
                y += kPartyRow;
            } else {
                mFont::font15->drawString(g, p->name, w - 14, y + 21, mFont::RIGHT);
                y += kPartyRowAway;
            }
            SmallImage::drawSmallImage(g, p->classIconId, w - 7, rowY + 27, 0, mGraphics::HCENTER | mGraphics::VCENTER);
        }
    } catch (const std::exception&) {
    }
}

void GameScr::paintSkillSlots(mGraphics& g) {
    const auto me = Char::myChar();
    const bool touch = GameCanvas::isTouch;
    if (GameCanvas::currentDialog || ChatPopup::currentPaged || (GameCanvas::menu && GameCanvas::menu->isShowing) ||
        isAnyPanelOpen())
        return;
    // The test for a set center keeps two null commands from comparing equal and hiding the bar.
    if (center && center == cmdDead) return;
    // On touch screens a single skill needs no slot bar to choose from.
    if (touch && me->vSkill.size() < 2) return;
    if (!isTouchPainted) return;
    const bool shop = isShopFamilyOpen();
    for (size_t i = 0; i < skillSlots.size(); ++i) {
        // Overwrites the stored positions at each paint on a small screen, so values set elsewhere
        // do not last there. Without a strip the slots lie at y = 55.
        if (GameCanvas::isSmallScreen) skillSlotY[i] = Info::barHeight >= 1 ? Info::barHeight + 55 : 55;
        const int x = skillSlotBaseX + skillSlotX[i], y = skillSlotY[i];
        if (touch && GameCanvas::isWidth240) {
            g.drawImage(imgSkill, x - 1, y - 1, 0);
        } else {
            g.setColor(0xFFCC88);
            g.drawRect(x - 1, y - 1, kSlotSide, kSlotSide);
        }
        // The selected slot blinks white for four of every ten ticks. While a shop is open it is
        // treated like the other slots.
        if (static_cast<int>(i) == selectedSkillSlot && !shop) {
            if (GameCanvas::gameTick % 10 > 5) {
                g.setColor(0xFFFFFF);
                g.fillRect(x + 1, y + 1, 22, 22);
            }
        } else if (!touch) {
            g.setColor(0x000000);
            g.fillRect(x, y, 24, 24);
        }
        const auto& skill = skillSlots[i];
        if (!skill) continue;
        // The red outline marks the character's current skill, which need not be the selected
        // slot.
        if (skill == me->mySkill) {
            g.setColor(0xFF0000);
            g.drawRect(x + 2, y + 2, 19, 19);
        }
        // The icon comes after the blink fill and the outline, so it stays visible above them.
        skill->paint(x + 12, y + 12, g);
        if (Main::isPC) {
            // Labels follow the number keys: the first slot reads 1 and the tenth 0. In the
            // alternative layout the first reads 6, and the fifth, 4 + 6 = 10, becomes 0.
            int k = static_cast<int>(i) + (GameCanvas::isAltKeyLayout ? 6 : 1);
            if (k >= 10) k = 0;
            mFont::font25->drawString(g, std::to_string(k), x + 11, y - mFont::font25->getHeight() - 2, mFont::LEFT);
        }
    }
}
