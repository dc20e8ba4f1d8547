#pragma once
// Whether a host is this machine or a private network, as far as it can be told at
// once: its address as written, "localhost" and the names below it, and the addresses
// that the hosts file gives a name (the resolver answers those from the file too). A
// name that only DNS knows is not judged here: the web engine judges the address it
// connects to. For what the engine does not judge (WebSockets), a name is looked up on
// a worker thread, and the answer is kept for a while.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMultiHash>
#include <QString>

#include <functional>

namespace fw {

// Loopback, private, shared and link-local ranges (IPv4, IPv6 and IPv4 in IPv6), and
// the unspecified address.
bool isPrivateNetworkAddress(const QHostAddress& address);

// A host name or address (brackets, a root's dot and letter case as a URL may write
// them): an address as above, "localhost" or a name below it, or a name to which the
// hosts file gives such an address. Any other name counts as public here.
bool isPrivateNetworkHost(const QString& host);

// A hosts file's text: each name (in small letters, without a root's dot) with the
// addresses its lines give it. Comments and lines without a valid address are left out.
QMultiHash<QString, QHostAddress> parseHostsFile(const QByteArray& text);

// What is known of where a host leads.
enum class NameReach {
    Public,         // an address off the private network, or a name looked up as such
    PrivateNetwork, // as isPrivateNetworkHost, or a name whose lookup gave such an
                    // address among others, or no address at all
    Unknown,        // a name whose lookup is under way
};
// Never waits: the first ask for a name that isPrivateNetworkHost cannot judge starts
// its lookup and gives Unknown until the answer comes. An answer is kept one minute.
NameReach lookedUpReach(const QString& host);

// Answers the lookups of lookedUpReach in place of the system's resolver (tests); an
// empty function puts the resolver back. The answers kept so far are forgotten.
using NameLookup = std::function<void(const QString& name,
                                      std::function<void(const QList<QHostAddress>&)> answer)>;
void setNameLookup(NameLookup lookup);

} // namespace fw
