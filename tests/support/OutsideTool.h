#pragma once

#include <QTest>
#include <QtGlobal>

// For a test that reads our output with a program from outside (a CSS
// parser, a PDF renderer, an HTML checker, another palette decoder) when that
// program is missing: skipped with the reason on a developer's machine, but
// failed when CI is set in the environment, so a CI run cannot pass with an
// independent reading left out. `why` names the program and its package.
#define TV_MISSING_TOOL(why)                                                                                           \
    do {                                                                                                               \
        if (qEnvironmentVariableIsSet("CI"))                                                                           \
            QFAIL(why);                                                                                                \
        QSKIP(why);                                                                                                    \
    } while (false)
