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

CredentialStore& credentials();  // default: the keyring store
// Installs a store; nullptr goes back to the keyring.
void setCredentials(std::unique_ptr<CredentialStore> c);

}  // namespace platform
