/*
 * Stores the beast's values and stamps the time, because readyInMs counts from receipt: a value of
 * 60000 means ready at receivedAt + 60000.
 */
#include "world/Clan_ThanThu.h"

#include <utility>

#include "framework/mSystem.h"

Clan_ThanThu::Clan_ThanThu(std::string name, sbyte stars, short icon, short picture, int readyInMs,
                           std::string waitText, MyVector<std::string> statLines, int progress, int progressMax)
    : name(std::move(name)),
      stars(stars),
      icon(icon),
      picture(picture),
      readyInMs(readyInMs),
      waitText(std::move(waitText)),
      statLines(std::move(statLines)),
      progress(progress),
      progressMax(progressMax),
      receivedAt(mSystem::currentTimeMs()) {}
