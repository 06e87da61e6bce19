#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/Types.h"

class Message;
class myReader;

// Helpers for texts, numbers and durations, plus the SMS bridge and the download link.
class VardoUtil {
public:
    static int randomInt(int n);  // the same source as Res::random
    static int randomRange(int a, int b) { return a + randomInt(b - a); }
    // "9876543" -> "9.876.543"; a leading "-" stays in front.
    static std::string formatNumber(const std::string& text);
    // "00:45", "59:59", "1h1'", "1d1h".
    static std::string secondsToText(int seconds);
    static std::string replace(const std::string& text, const std::string& oldText,
                               const std::string& newText);
    static std::vector<std::string> split(const std::string& text, const std::string& separator);
    // An int32 length, then that many bytes; nullopt when the read fails or the length is
    // negative or longer than what is left (nothing is allocated then).
    static std::optional<std::vector<sbyte>> readByteArray(myReader& r);
    static std::optional<std::vector<sbyte>> readByteArray(Message& m);
    static std::optional<std::vector<sbyte>> getByteArray(Message& m) { return readByteArray(m); }
    // Hands the text and the link "sms://<number>" to the application's SMS bridge, which
    // only logs.
    static void sendSms(const std::string& text, short number);
    // Opens the link (http and https only), then closes the dialog and leaves the application.
    static void downloadGame(const std::string& link);
};
