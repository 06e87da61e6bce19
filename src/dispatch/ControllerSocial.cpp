// Chat lines and server notices.
#include "dispatch/Controller.h"

#include "framework/GameCanvas.h"
#include "net/Message.h"

void Controller::messageBox(Message& m) { GameCanvas::showOkDialog(m.reader().readUTF()); }
