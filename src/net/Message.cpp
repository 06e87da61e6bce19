/*
 * Creates each payload side on first use, then returns that same object.
 */
#include "net/Message.h"

myReader& Message::reader() {
    if (!reader_) reader_.emplace();
    return *reader_;
}

myWriter& Message::writer() {
    if (!writer_) writer_.emplace();
    return *writer_;
}
