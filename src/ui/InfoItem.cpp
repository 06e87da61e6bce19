/*
 * Builds a message with either the default font and hold time or the caller's own.
 */
#include "ui/InfoItem.h"

#include "framework/mFont.h"

InfoItem::InfoItem(std::string t) : text(std::move(t)), font(mFont::font10), time(20) {}

InfoItem::InfoItem(std::string t, std::shared_ptr<mFont> f, int ticks)
    : text(std::move(t)), font(std::move(f)), time(ticks) {}
