#include "ui/TField.h"

void TField::onTypedText(const std::string&) {}
