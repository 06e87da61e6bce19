/*
 * Builds readers over packaged resources, directly or through a one-slot mailbox whose state
 * returns to 0 even when a load throws, leaving the result null.
 */
#include "net/DataInputStream.h"

#include <exception>

#include "framework/Out.h"

std::shared_ptr<DataInputStream> DataInputStream::loadResource(const std::string& path) {
    return std::make_shared<DataInputStream>(path);
}

void DataInputStream::update() {
    if (loadState != 2) return;
    loadState = 1;
    try {
        loadResult = loadResource(loadPath);
    } catch (const std::exception& e) {
        loadResult.reset();
        Out::logError(e.what());
    }
    loadState = 0;
}
