/*
 * Stamps a new cache entry with the current wall-clock time as its last use.
 */
#include "framework/MyImage.h"

#include "platform/Clock.h"

MyImage::MyImage() : lastUsed(platform::wallClockMs()) {}
