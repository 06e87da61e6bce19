#pragma once

class Message;

// The part and mount frame tables the server sends after the data versions.
class CharPartInfo {
public:
    // Reads the tables from the rest of the version message; errors are ignored.
    static void readData(Message& m);
};
