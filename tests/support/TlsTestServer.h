#pragma once
#include <string>
#include <sys/types.h>

#include "TempDir.h"

// An https server on loopback for the download tests: `openssl s_server` serving the files of a
// fresh folder, with a self-signed certificate for 127.0.0.1 made on the spot. Clients trust it
// through caFile(). ok() is false when the openssl command is missing or did not start.
class TlsTestServer {
public:
    TlsTestServer();
    ~TlsTestServer();
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    bool ok() const { return port_ > 0; }
    // Serves content at "/<name>".
    void addFile(const std::string& name, const std::string& content);
    std::string url(const std::string& path) const;  // "https://127.0.0.1:<port><path>"
    std::string caFile() const { return dir_.file("cert.pem"); }

private:
    TempDir dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};
