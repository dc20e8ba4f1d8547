#include "platform/PrivateNetwork.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHostInfo>
#include <QRegularExpression>

#include <optional>

namespace fw {

namespace {

const QString kHostsFile = QStringLiteral("/etc/hosts");
constexpr int kAnswerKeptMs = 60 * 1000;

// As a URL writes a host: brackets around IPv6, perhaps the root's dot, any letter case.
QString plainHost(const QString& host) {
    QString name = host.toLower();
    if (name.endsWith(QLatin1Char('.'))) name.chop(1);
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    return name;
}

bool isLocalhostName(const QString& name) {
    return name == QLatin1String("localhost") || name.endsWith(QLatin1String(".localhost"));
}

// The hosts file as it is now: read again when it changes.
const QMultiHash<QString, QHostAddress>& hostsFile() {
    static QMultiHash<QString, QHostAddress> names;
    static QDateTime readModified;
    static qint64 readSize = -1;
    const QFileInfo info(kHostsFile);
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    const qint64 size = info.exists() ? info.size() : -1;
    if (modified != readModified || size != readSize) {
        readModified = modified;
        readSize = size;
        QFile file(kHostsFile);
        names = file.open(QIODevice::ReadOnly) ? parseHostsFile(file.readAll())
                                               : QMultiHash<QString, QHostAddress>();
    }
    return names;
}

// What isPrivateNetworkHost knows of a plain host: true or false, or nothing (a name
// neither written as an address nor in the hosts file).
std::optional<bool> judgedAtOnce(const QString& name) {
    if (isLocalhostName(name)) return true;
    const QHostAddress address(name);
    if (!address.isNull()) return isPrivateNetworkAddress(address);
    const QList<QHostAddress> listed = hostsFile().values(name);
    if (listed.isEmpty()) return std::nullopt;
    for (const QHostAddress& a : listed)
        if (isPrivateNetworkAddress(a)) return true;
    return false;
}

struct Answer {
    NameReach reach = NameReach::Unknown;
    QDeadlineTimer keptUntil; // for an answer; a lookup under way has none
};

struct Lookups {
    QHash<QString, Answer> answers;
    NameLookup lookup; // empty: the system's resolver
    quint64 round = 0; // answers of an earlier round (another resolver) are dropped
};

Lookups& lookups() {
    static Lookups state;
    return state;
}

void takeAnswer(const QString& name, quint64 round, const QList<QHostAddress>& addresses) {
    Lookups& state = lookups();
    if (round != state.round) return;
    // No address is not a public one: the engine could still find one where the
    // resolver found none.
    NameReach reach = addresses.isEmpty() ? NameReach::PrivateNetwork : NameReach::Public;
    for (const QHostAddress& a : addresses)
        if (isPrivateNetworkAddress(a)) reach = NameReach::PrivateNetwork;
    state.answers.insert(name, Answer{reach, QDeadlineTimer(kAnswerKeptMs)});
}

void startLookup(const QString& name) {
    Lookups& state = lookups();
    state.answers.insert(name, Answer{});
    const quint64 round = state.round;
    if (state.lookup) {
        state.lookup(name, [name, round](const QList<QHostAddress>& addresses) {
            takeAnswer(name, round, addresses);
        });
        return;
    }
    // The resolver runs on Qt's lookup threads; the answer comes back to this thread.
    QHostInfo::lookupHost(name, QCoreApplication::instance(), [name, round](const QHostInfo& info) {
        takeAnswer(name, round,
                   info.error() == QHostInfo::NoError ? info.addresses() : QList<QHostAddress>());
    });
}

} // namespace

bool isPrivateNetworkAddress(const QHostAddress& address) {
    static const char* const kRanges[] = {
        "0.0.0.0/8",      "10.0.0.0/8",    "100.64.0.0/10",  "127.0.0.0/8",
        "169.254.0.0/16", "172.16.0.0/12", "192.168.0.0/16", "198.18.0.0/15", // IPv4
        "::/128",         "::1/128",       "fc00::/7",       "fe80::/10",     // IPv6
    };
    bool v4 = false;
    const quint32 inV4 = address.toIPv4Address(&v4); // also an IPv4 address in IPv6
    const QHostAddress judged = v4 ? QHostAddress(inV4) : address;
    for (const char* range : kRanges) {
        const auto subnet = QHostAddress::parseSubnet(QLatin1String(range));
        if (judged.isInSubnet(subnet)) return true;
    }
    return false;
}

bool isPrivateNetworkHost(const QString& host) {
    return judgedAtOnce(plainHost(host)).value_or(false);
}

QMultiHash<QString, QHostAddress> parseHostsFile(const QByteArray& text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QMultiHash<QString, QHostAddress> names;
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).section(QLatin1Char('#'), 0, 0);
        QStringList fields = line.split(blanks, Qt::SkipEmptyParts);
        if (fields.size() < 2) continue;
        const QHostAddress address(fields.takeFirst());
        if (address.isNull()) continue;
        for (const QString& name : fields)
            names.insert(plainHost(name), address);
    }
    return names;
}

NameReach lookedUpReach(const QString& host) {
    const QString name = plainHost(host);
    if (const std::optional<bool> known = judgedAtOnce(name))
        return *known ? NameReach::PrivateNetwork : NameReach::Public;
    Lookups& state = lookups();
    const auto kept = state.answers.constFind(name);
    if (kept == state.answers.constEnd() ||
        (kept->reach != NameReach::Unknown && kept->keptUntil.hasExpired()))
        startLookup(name); // a lookup answered at once is taken below
    return state.answers.value(name).reach;
}

void setNameLookup(NameLookup lookup) {
    Lookups& state = lookups();
    state.lookup = std::move(lookup);
    state.answers.clear();
    ++state.round;
}

} // namespace fw
