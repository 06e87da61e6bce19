#include "framework/Net.h"

void Net::update() {}
