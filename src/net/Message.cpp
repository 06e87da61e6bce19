#include "net/Message.h"

myReader& Message::reader() {
    if (!reader_) reader_ = std::make_unique<myReader>();
    return *reader_;
}

myWriter& Message::writer() {
    if (!writer_) writer_ = std::make_unique<myWriter>();
    return *writer_;
}
