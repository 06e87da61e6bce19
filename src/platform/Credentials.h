#pragma once
#include <memory>
#include <optional>
#include <string>

namespace platform {

// Protected storage of secrets (remembered passwords). "Unavailable" is a normal answer:
// then nothing is stored and lookups find nothing.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    virtual bool available() = 0;
    virtual bool save(const std::string& account, const std::string& secret) = 0;
    virtual std::optional<std::string> load(const std::string& account) = 0;
    virtual bool erase(const std::string& account) = 0;
};

std::unique_ptr<CredentialStore> makeKeyringCredentialStore();  // libsecret, desktop keyring
std::unique_ptr<CredentialStore> makeMemoryCredentialStore();    // tests
std::unique_ptr<CredentialStore> makeUnavailableCredentialStore();

// Secrets in files "<folder>/<account>.secret" readable and writable only by the user, as
// credential stores keep them without a keyring: each file is made with mode 0600 (it is never
// readable by others, not even while it is written) and replaced atomically. A file that is
// not a plain file of this user, or too large to be a secret, is not read.
std::unique_ptr<CredentialStore> makeFileCredentialStore(const std::string& folder);

CredentialStore& credentials();  // default: the keyring store
// Installs a store; nullptr goes back to the keyring.
void setCredentials(std::unique_ptr<CredentialStore> c);

// Where secrets go that must outlive a run when no keyring answers; default: unavailable.
CredentialStore& fileCredentials();
// Installs a store; nullptr goes back to unavailable.
void setFileCredentials(std::unique_ptr<CredentialStore> c);

}  // namespace platform
