#include "ui/Paint.h"

void Paint::paintCmdBar(mGraphics&, const std::shared_ptr<Command>&, const std::shared_ptr<Command>&,
                        const std::shared_ptr<Command>&) {}
