#pragma once
// The extraction-script interpreter: turns a downloaded feed page into a list of texts
// (episode names, addresses, descriptions or picture addresses) by running one of the
// directory's scripts over it. A script is steps "command=argument" separated by "|".
//
// Scripts and pages both come from outside, so a run is bounded: the page, the number of
// steps, the items of a list and the text a list holds are capped, every step ends (a
// step that reads the list it appends to reads the items it started with), and a run
// can be stopped between steps and items. A run over the limits ends with what it has.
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
    // when given, is called between steps and every few hundred items; it returns false
    // to stop the run (which then yields an empty list), or throws to unwind it.
    QStringList run(const QString& script, qint32 count, const QString& prefix,
                    const std::function<bool()>& switchPoint = {}) const;

    struct Impl;

private:
    Impl* d;
};

// One script over one page.
QStringList runExtractionScript(const QString& page, const QString& script, qint32 count,
                                const QString& prefix,
                                const std::function<bool()>& switchPoint = {});

// The "match" step: removes, in place, every item that holds none of the alternatives
// ("*or*"-separated) of `patterns`.
void matchItems(QStringList& list, const QString& patterns);

} // namespace feeds
