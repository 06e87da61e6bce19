// Colour-coded text lines: the text popup of the server's texts (also the chat message list),
// the timed invitation popup with its countdown and rate bar, the clan tab's coded lines, and
// the keys of the server's link and SMS panels.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/GameCanvas.h"
#include "framework/Res.h"
#include "framework/SmallImage.h"
#include "framework/VardoUtil.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "gamescreen/GameScrCommands.h"
#include "ui/InfoDlg.h"
#include "ui/Paint.h"
#include "ui/mResources.h"
#include "world/ChatManager.h"
#include "world/ChatTab.h"

namespace {

constexpr int kLineHeight = 12;
constexpr int kSelectedMarkImage = 942;
constexpr int kRateBarColor = 0xFF0000;

// The font a code digit names in the popups; null for no digit.
std::shared_ptr<mFont> popupFont(char digit) {
    switch (digit) {
        case '0': return mFont::font10;
        case '1': return mFont::font4;
        case '2': return mFont::font7;
        case '3': return mFont::font11;
        case '4': return mFont::font1;
        case '5': return mFont::font13;
        case '6': return mFont::font12;
        case '7': return mFont::font2;
        case '8': return mFont::font14;
        case '9': return mFont::font15;
        default: return nullptr;
    }
}

// The clan text tab knows three codes only.
std::shared_ptr<mFont> clanFont(char digit) {
    switch (digit) {
        case '0': return mFont::font10;
        case '1': return mFont::font11;
        case '2': return mFont::font15;
        default: return nullptr;
    }
}

// The code rule: a line "c" + a known digit switches `font` for it and every later line and is
// drawn without its code; any other line is drawn as it stands in the current font. Returns
// the text to draw.
template <class Table>
std::string_view applyCode(const std::string& line, std::shared_ptr<mFont>& font, Table table) {
    std::string_view text = line;
    if (line.size() >= 2 && line[0] == 'c')
        if (auto named = table(line[1])) {
            font = std::move(named);
            text.remove_prefix(2);
        }
    return text;
}

template <class Table>
void drawCoded(mGraphics& g, const std::string& line, std::shared_ptr<mFont>& font, int x, int y, int align,
               Table table) {
    const std::string_view text = applyCode(line, font, table);
    if (font) font->drawString(g, text, x, y, align);
}

// The lines the popup shows: the current tab's own lines while the message list is open, so a
// line that arrives meanwhile shows at once.
const MyVector<std::string>& shownLines(const GameScr& s) {
    if (GameScr::isChatListOpen)
        if (const auto tab = ChatManager::getInstance()->getCurrentTab()) return tab->lines;
    return s.textLines;
}

}  // namespace

void GameScr::paintColorLines(mGraphics& g) {
    if (!isTextInfoOpen) return;
    const auto& lines = shownLines(*this);
    const bool titled = !textTitle.empty();
    resetClip(g);
    if (GameCanvas::painter) GameCanvas::painter->paintFrame(popupX, popupY, popupWidth, popupHeight, g);
    if (titled) paintPopupTitle(g, textTitle, false);
    gridX = popupX + 15;
    gridY = popupY + (titled ? 25 : 15);

    lineCount = lines.size();
    listScroll.configure(lineCount, kLineHeight, popupX, gridY + kLineHeight, popupWidth,
                         popupHeight - 52 + (titled ? 0 : 10), true, 1);
    listScroll.setClip(g);
    paintY = gridY;
    auto font = mFont::font10;
    for (int i = 0; i < lineCount; ++i) {
        paintY += kLineHeight;
        drawCoded(g, lines.get(i), font, gridX + 5, paintY, mFont::LEFT, popupFont);
    }
    if (listSelected >= 0 && listSelected < lineCount)
        SmallImage::drawSmallImage(g, kSelectedMarkImage, gridX - 5, gridY + listSelected * kLineHeight + 14, 0,
                                   mGraphics::TOP | mGraphics::LEFT);
    resetClip(g);
}

void GameScr::paintColorLinesPercent(mGraphics& g) {
    if (!isInvitePopupOpen || textLines.empty()) return;
    updateInviteCountdown();
    const bool titled = !textTitle.empty();
    resetClip(g);
    if (GameCanvas::painter) GameCanvas::painter->paintFrame(popupX, popupY, popupWidth, popupHeight, g);
    if (titled) paintPopupTitle(g, textTitle, false);
    gridX = popupX + 15;
    gridY = popupY + (titled ? 25 : 15);
    const int cx = popupX + popupWidth / 2;
    if (inviteCountdownFont) inviteCountdownFont->drawString(g, inviteCountdownText, cx, gridY + 12, mFont::CENTER);
    if (mFont::font11) mFont::font11->drawString(g, mResources::winRate, cx, gridY + 30, mFont::CENTER);
    paintRateBar(g, inviteRate, cx, gridY + 42, popupWidth / 2, 12,
                 std::to_string(inviteRate) + "." + inviteRateFraction + "%");

    lineCount = textLines.size();
    listScroll.configure(lineCount, kLineHeight, popupX, gridY + 48, popupWidth,
                         popupHeight - 52 + (titled ? 0 : 10), true, 1);
    listScroll.setClip(g);
    paintY = gridY + 48;
    auto font = mFont::font10;
    for (int i = 0; i < lineCount; ++i) {
        paintY += kLineHeight;
        drawCoded(g, textLines.get(i), font, cx, paintY, mFont::CENTER, popupFont);
    }
    resetClip(g);
}

void GameScr::paintRateBar(mGraphics& g, int percent, int centerX, int y, int width, int height,
                           const std::string& text) {
    const int left = centerX - width / 2;
    g.setColor(0x000000);
    g.fillRect(left, y, width, height);
    const int64_t scaled = static_cast<int64_t>(width) * percent;
    const int filled = scaled < 100 ? 1 : static_cast<int>(scaled / 100);
    g.setClip(left, y, filled, height);
    g.setColor(kRateBarColor);
    g.fillRect(left, y, width, height);
    resetClip(g);
    if (mFont::font11) mFont::font11->drawString(g, text, centerX, y, mFont::CENTER);
}

void GameScr::drawCodedLines(mGraphics& g, const std::shared_ptr<mFont>& font, const std::vector<std::string>& lines,
                             int x, int y, int align) {
    auto current = font;
    const int step = listScroll.itemSize, top = listScroll.cmy;
    for (size_t k = 0; k < lines.size(); ++k) {
        const int n = static_cast<int>(k);
        if (k == 0) {
            drawCoded(g, lines[k], current, x, y, align, clanFont);
            continue;
        }
        // A line outside the window still sets the font of the lines after it.
        if (y + n * step >= top - kLineHeight && n * step < top + popupHeight - 44)
            drawCoded(g, lines[k], current, x, y + kLineHeight * n, align, clanFont);
        else
            applyCode(lines[k], current, clanFont);
        paintY += kLineHeight;
        ++lineCount;
    }
}

// ---- the timed invitation

void GameScr::openInvitePopup(const std::string& title, short seconds, const std::string& text, short rate,
                              const std::string& rateFraction, short players, const std::string& description,
                              const std::string& joinedCoins, int kind) {
    InfoDlg::hide();
    isInvitePopupOpen = true;
    isPopupShown = true;
    listSelected = 0;
    centerPopup(175, 200);
    left = nullptr;
    center = gamescr::command(mResources::joinNow, kLuckyDrawJoinAction);
    right = gamescr::command(mResources::close, kCloseInviteAction);
    inviteKind = static_cast<sbyte>(kind);
    textTitle = title;
    inviteSeconds = seconds;
    inviteRate = rate;
    inviteRateFraction = rateFraction;
    const std::string stake = joinedCoins.empty() ? "" : mResources::yourCoin + joinedCoins + mResources::coinWord;
    const std::string body = "c3" + text + "\n" + mResources::players + std::to_string(players) + "\n" + stake +
                             "\n\nc0" + description;
    textLines = mFont::font8 ? mFont::font8->wrapToVector(body, popupWidth - 30) : MyVector<std::string>{};
    inviteRows = textLines.size();
    inviteStartMs = mSystem::currentTimeMs();
    inviteCountdownText = formatCountdown(inviteStartMs, inviteSeconds);
    isInviteRefreshAsked = false;
}

// ---- the server's link and SMS panels

// The player leaves to fetch what the link offers: the client ends after opening it.
void GameScr::openLinkAndClose(const std::string& address) {
    VardoUtil::downloadGame(address);
    closeTextInfo();
}

void GameScr::closeTextPanel() { closeTextInfo(); }

void GameScr::sendSmsAndClose(const std::vector<std::string>& texts) {
    if (texts.size() < 2) return;
    const auto number = Res::parseShort(texts[0]);
    if (!number) return;  // the panel stays open; its right key still closes it
    VardoUtil::sendSms(texts[1], *number);
    closeTextInfo();
}

void GameScr::closeSmsPanel() { closeTextInfo(); }
