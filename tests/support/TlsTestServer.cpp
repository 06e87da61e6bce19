/*
 * Runs the openssl command as a child process that serves a temporary folder over https. The
 * constructor first makes a key and certificate, waits for that to finish, then starts the server
 * and reads its port from the log. Any failure leaves port_ at 0, which ok() reports. The
 * destructor stops the server before the folder is removed.
 */
#include "TlsTestServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

namespace {

// Starts the command in folder `dir` with its output in `log`; -1 when it cannot start.
pid_t spawn(const std::vector<std::string>& args, const std::string& dir, const std::string& log) {
    // Everything the child needs is made before the fork: it only calls system functions.
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // execvp needs a null pointer to mark the end of the arguments.
    argv.push_back(nullptr);
    const pid_t pid = fork();
    // The parent gets the child's id, or -1 if fork failed. A later failure in the child, such as
    // a missing command, shows only as exit status 127.
    if (pid != 0) return pid;
    if (chdir(dir.c_str()) != 0) _exit(127);
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int in = open("/dev/null", O_RDONLY);
    if (fd < 0 || in < 0) _exit(127);
    dup2(in, 0);
    dup2(fd, 1);
    dup2(fd, 2);
    execvp(argv[0], argv.data());
    // Reached only if execvp failed; _exit skips the exit handlers and stream flushing inherited
    // from the parent.
    _exit(127);
}

// Gives an empty string while the file does not exist yet.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TlsTestServer::TlsTestServer() {
    const pid_t gen = spawn({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                             "-nodes", "-keyout", "key.pem", "-out", "cert.pem", "-days", "1", "-subj",
                             "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"},
                            dir_.path(), dir_.file("req.log"));
    if (gen < 0) return;
    int status = 0;
    if (waitpid(gen, &status, 0) != gen || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return;
    pid_ = spawn({"openssl", "s_server", "-WWW", "-accept", "127.0.0.1:0", "-cert", "cert.pem", "-key", "key.pem"},
                 dir_.path(), dir_.file("server.log"));
    if (pid_ < 0) return;
    // The server names the port it took: "ACCEPT 127.0.0.1:<port>". Bounded wait for that line.
    const std::regex accept("ACCEPT 127\\.0\\.0\\.1:([0-9]+)");
    // At most 200 pauses of 25 ms, about five seconds.
    for (int i = 0; i < 200 && port_ == 0; ++i) {
        std::smatch m;
        const std::string log = readFile(dir_.file("server.log"));
        if (std::regex_search(log, m, accept)) {
            port_ = std::stoi(m[1]);
        } else if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            // The child has been reaped, so its id may be reused; -1 stops the destructor from
            // signalling it.
            pid_ = -1;  // it ended without serving
            return;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }
}

TlsTestServer::~TlsTestServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // Leaves no zombie, and the server is gone before dir_ is destroyed.
        waitpid(pid_, &status, 0);
    }
}

void TlsTestServer::addFile(const std::string& name, const std::string& content) {
    // The temporary stream closes at the end of the statement, so the content is written out on
    // return.
    std::ofstream(dir_.file(name), std::ios::binary) << content;
}

std::string TlsTestServer::url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}
