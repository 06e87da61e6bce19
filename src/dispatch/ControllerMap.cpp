// The map, its contents and the characters in it.
#include "dispatch/Controller.h"

#include "framework/GameCanvas.h"
#include "net/Message.h"
#include "net/Readmsg.h"

void Controller::mapDecorations(Message& m) {
    // The character extras come with a first byte of -1; the decorations are not part of the
    // client yet.
    if (m.reader().readByte() == -1 && GameCanvas::msgReader) GameCanvas::msgReader->readCharExtra(m);
}
