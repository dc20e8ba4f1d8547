#pragma once
// The proxy password, kept in the system keychain (the Secret Service, through
// QtKeychain: service "Zentavo", key "proxy"), never in the preference store.
//
// Where no keychain answers (no D-Bus session, no Secret Service, a time-out), the
// password is kept in memory for this session only, and no further keychain call is
// made until the program ends. An old "sProxyPass" row of "prefs.rsd" is moved to
// the keychain (or the session) and deleted from the store.
//
// The keychain is asynchronous; the calls here wait for it with a local event loop
// that handles no user input, bounded by a time-out. Inside a cooperative thread the
// scheduler sees the nested loop and switches to no other thread meanwhile.

#include <QString>
#include <functional>

namespace ProxyPassword {

// The password: what this session last wrote or read, else the keychain's (the empty
// text when it holds none or does not answer). Migrates an old store row first.
QString read();

// Keeps the password for the session and writes it to the keychain when one answers.
void write(const QString& password);

// True once the keychain has failed to answer: the password lives for this session
// only.
bool isSessionOnly();

// Moves an old "sProxyPass" row of the preference store to the keychain (or the
// session) and deletes the row (with SQLite's secure delete, so the text does not
// linger in free pages). Safe to call at every start; reading calls it too.
void migrateFromPrefs();

// The English note the proxy window shows while the password is kept for the session
// only.
QString sessionOnlyNotice();

// ---- Tests --------------------------------------------------------------------------

enum class ReadResult { Found, NotFound, Unavailable };

// A stand-in for the keychain. `read` fills the password and tells what it found;
// `write` returns false when the keychain did not take it.
struct Backend {
    std::function<ReadResult(QString& password)> read;
    std::function<bool(const QString& password)> write;
};

// Replaces the keychain (an empty Backend restores QtKeychain) and forgets the
// session's password, availability and migration state.
void setBackendForTests(Backend backend);
// Forgets the session's password, availability and migration state.
void resetSessionForTests();

} // namespace ProxyPassword
