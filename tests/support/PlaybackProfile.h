#pragma once
// A fresh profile for playback tests: the download road's profile (see RoadProfile),
// the main window with its channel and user databases, and a recorder in place of the
// "View" report to the directory service. The directory service is on this machine, as
// the tests' pages are, unless a test has named one. Closes every window when it goes.

#include "support/RoadProfile.h"

#include <QString>
#include <QStringList>
#include <memory>

class frmMain;
struct clsFeed;

namespace testsupport {

class ServiceBase;

class PlaybackProfile {
public:
    PlaybackProfile();
    ~PlaybackProfile();
    PlaybackProfile(const PlaybackProfile&) = delete;
    PlaybackProfile& operator=(const PlaybackProfile&) = delete;

    RoadProfile& road() { return m_road; }
    frmMain* main() const;
    // The reports sent, each "channel|feed|action|value".
    QStringList reports;

    // Makes a channel with that id the main window's current channel.
    void selectChannel(qint32 id);
    // The seen mark stored under the name ("" when none).
    QString seenMark(const QString& name) const;
    // The embed page file "temp.html" of the program's folder, and its text ("" when
    // there is none).
    static QString pageFile();
    static QString pageText();
    // A feed record with these flags.
    static std::shared_ptr<clsFeed> feed(const QString& url, bool video, bool web, bool embed,
                                         bool noEmbed, qint32 id = 7,
                                         const QString& name = QStringLiteral("Channel One"));

private:
    bool m_branded; // the branding set up before the profile places its files
    std::unique_ptr<ServiceBase> m_directory;
    RoadProfile m_road;
};

// Closes and destroys every window and lets the deferred deletions run.
void closeAllWindows();

} // namespace testsupport
