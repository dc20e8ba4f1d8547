#pragma once
// Permissions stop nothing for the superuser, and the tests run as root in CI. A test of
// what a read-only file or folder does therefore runs, under root, once more as the
// unprivileged user "nobody": the same test program, test function and data row, in a
// child process. A test function starts with RUN_UNPRIVILEGED_UNDER_ROOT(); under root
// it ends there with the child's outcome (passed, failed with the child's output, or
// skipped where no such run can be made, the re-run's user cannot read the build's
// files included); otherwise it goes on.

#include <QString>
#include <QtTest>

namespace testsupport {

enum class Unprivileged { Here, Passed, Failed, Unavailable };

// Runs the current test function (and data row) as "nobody" when this process runs as
// root; `output` receives what the child printed. Unavailable when no such run can be
// made here (no "setpriv", the test program or the files of its build out of the user's
// reach). In the re-run itself, Unavailable where the files of the build cannot be read.
Unprivileged runUnprivileged(QString* output);

} // namespace testsupport

#define RUN_UNPRIVILEGED_UNDER_ROOT()                                                            \
    do {                                                                                         \
        QString unprivilegedOutput;                                                              \
        switch (testsupport::runUnprivileged(&unprivilegedOutput)) {                             \
        case testsupport::Unprivileged::Here: break;                                             \
        case testsupport::Unprivileged::Passed: return;                                          \
        case testsupport::Unprivileged::Failed: QFAIL(qPrintable(unprivilegedOutput));           \
        case testsupport::Unprivileged::Unavailable:                                             \
            QSKIP("Permissions do not stop the superuser, and no unprivileged run can be made"); \
        }                                                                                        \
    } while (false)
