/*
 * Stateless helpers that format numbers and durations, replace text, read length-prefixed byte
 * arrays and hand requests to GameMidlet. Random numbers and splitting are only forwarded, to Res
 * and mFont, so their rules are kept there.
 */
#include "framework/VardoUtil.h"

#include "framework/GameCanvas.h"
#include "framework/GameMidlet.h"
#include "framework/Main.h"
#include "framework/mFont.h"
#include "framework/Res.h"
#include "net/Message.h"
#include "net/myReader.h"
#include "ui/Command.h"

int VardoUtil::randomInt(int n) { return Res::random(n); }

std::string VardoUtil::formatNumber(const std::string& text) {
    bool negative = !text.empty() && text[0] == '-';
    std::string digits = negative ? text.substr(1) : text;
    std::string out;
    size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A dot goes in front of a digit when the digits left, itself included, are a multiple of
        // three: for 7 digits at i = 1 and i = 4. The test on i keeps "123" from becoming ".123".
        if (i > 0 && (n - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string VardoUtil::secondsToText(int s) {
    if (s < 60) return "00:" + Res::twoDigits(s);
    if (s < 3600) return Res::twoDigits(s / 60) + ":" + Res::twoDigits(s % 60);
    // Hours run past a full day: 86400 gives "24h0'", and days begin at 90000 (25 hours) with
    // "1d1h".
    if (s < 90000) return std::to_string(s / 3600) + "h" + std::to_string(s / 60 % 60) + "'";
    return std::to_string(s / 86400) + "d" + std::to_string(s / 3600 % 24) + "h";
}

std::string VardoUtil::replace(const std::string& text, const std::string& oldText,
                               const std::string& newText) {
    // An empty oldText would be found at start again and again without moving on, so the loop
    // would not end.
    if (oldText.empty()) return text;
    std::string out;
    size_t start = 0;
    // The search resumes behind the match, so inserted text is not searched again: "aa" to "b"
    // turns "aaa" into "ba".
    for (size_t at; (at = text.find(oldText, start)) != std::string::npos;
         start = at + oldText.size())
        out.append(text, start, at - start).append(newText);
    out.append(text, start, std::string::npos);
    return out;
}

std::vector<std::string> VardoUtil::split(const std::string& text, const std::string& separator) {
    return mFont::split(text, separator);
}

std::optional<std::vector<sbyte>> VardoUtil::readByteArray(myReader& r) {
    try {
        int n = r.readInt();
        if (n < 0 || n > r.available()) return std::nullopt;
        std::vector<sbyte> out(static_cast<size_t>(n));
        r.readFully(out);
        return out;
    } catch (const ReadFailure&) {
        return std::nullopt;
    }
}

std::optional<std::vector<sbyte>> VardoUtil::readByteArray(Message& m) { return readByteArray(m.reader()); }

void VardoUtil::sendSms(const std::string& text, short number) {
    IActionListener::Ref canvas(Main::canvas);
    // Both commands go to the canvas; only the action id tells it whether the message was sent.
    auto sent = std::make_shared<Command>("", canvas, GameCanvas::kSmsSentAction, ActionObject());
    auto failed = std::make_shared<Command>("", canvas, GameCanvas::kSmsFailedAction, ActionObject());
    GameMidlet::sendSms(text, "sms://" + std::to_string(number), sent, failed);
}

void VardoUtil::downloadGame(const std::string& link) {
    GameMidlet::platformRequest(link);
    GameMidlet::closeAndExit();
}
