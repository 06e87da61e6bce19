#pragma once
#include <functional>
#include <string>

// Receives the text typed on the system keyboard; bound to one method of one object.
using KbCallback = std::function<void(const std::string&)>;
