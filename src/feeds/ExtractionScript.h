#pragma once
// The extraction-script interpreter: turns a downloaded feed page into a list of texts
// (episode names, addresses, descriptions or picture addresses) by running one of the
// directory's scripts over it. A script is steps "command=argument" separated by "|".
//
// Scripts and pages both come from outside, so a run is bounded: the page, the number of
// steps, the items of a list and the text a list holds are capped, every step ends (a
// step that reads the list it appends to reads the items it started with), every cut is
// linear in its text, and the characters a run walks and makes are counted: a run past
// its share ends with the empty list. A step counts what it walks and what it makes; a
// text it leaves as it was is not counted again. A run reaches its switch point between
// steps, every few hundred items and every 64K characters or so of work, so it can be
// stopped there and never holds the thread that runs it for long.
//
// Pure: no window, no files, no network; everything lives for one run.

#include <QString>
#include <QStringList>
#include <functional>

namespace feeds {

struct ScriptLimits {
    qsizetype pageChars = 8 * 1024 * 1024;     // longer pages are cut
    int steps = 256;                            // later steps are skipped
    qsizetype items = 50000;                    // longer lists are cut
    qsizetype itemChars = 1024 * 1024;          // longer items are cut
    qsizetype listChars = 32 * 1024 * 1024;     // a list holding more ends the run empty
    // Characters one run may walk and make: at least `workChars`, and `workPerPageChar`
    // for every character of the page. A run past it ends empty. Real scripts walk a
    // page a few times over; one that asks for more only piles up work.
    qsizetype workChars = 16 * 1024 * 1024;
    qsizetype workPerPageChar = 32;
};

// What a run tells of itself beside its list.
struct RunReport {
    qsizetype work = 0;   // the characters it walked and made
    // It met a bound of the page's or of its own: the page cut to its cap, a list cut to
    // the item cap, an append refused there, or the run ended at its work or its text
    // caps. Its list is then not all the script makes of the page, and an empty one does
    // not show that the page holds nothing.
    bool bounded = false;
};

// One page, prepared once for several scripts (its line-joined and case-folded copies are
// made on first use and shared by the runs).
class ExtractionPage {
public:
    explicit ExtractionPage(const QString& page, const ScriptLimits& limits = {});
    ~ExtractionPage();
    ExtractionPage(const ExtractionPage&) = delete;
    ExtractionPage& operator=(const ExtractionPage&) = delete;

    // Runs `script`; `count` is read by "reuse", `prefix` by "urlbefore". `switchPoint`,
    // when given, is called between steps, every few hundred items and every 64K
    // characters or so of work; it returns false to stop the run (which then yields an
    // empty list), or throws to unwind it. `report`, when given, hears how it went.
    QStringList run(const QString& script, qint32 count, const QString& prefix,
                    const std::function<bool()>& switchPoint = {}, RunReport* report = nullptr) const;

    struct Impl;

private:
    Impl* d;
};

// One script over one page.
QStringList runExtractionScript(const QString& page, const QString& script, qint32 count,
                                const QString& prefix,
                                const std::function<bool()>& switchPoint = {});

// The "match" step: removes, in place, every item that holds none of the alternatives
// ("*or*"-separated) of `patterns`. `walked`, when given, hears of the characters searched.
void matchItems(QStringList& list, const QString& patterns,
                const std::function<void(qsizetype)>& walked = {});

} // namespace feeds
