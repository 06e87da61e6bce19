#include "framework/Main.h"

#include "platform/Threads.h"

bool Main::isMainThread() { return platform::isMainThread(); }
