/*
 * Runs each registered test class in one application, or only the class TV_TEST_CLASS names,
 * handing each the full command line. Exits with 1 if any class failed or nothing ran.
 */
#include "TestRegistry.h"

#include <cstdio>

#if TV_TEST_GUI
#include <QApplication>
#define TV_TEST_APP QApplication
#else
#include <QGuiApplication>
#define TV_TEST_APP QGuiApplication
#endif

namespace tvtest {
std::vector<Entry>& registry()
{
    // A function-local static is built on its first call, so calls made before main, from any
    // translation unit, find the list already constructed.
    static std::vector<Entry> entries;
    return entries;
}
} // namespace tvtest

int main(int argc, char* argv[])
{
    TV_TEST_APP app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const QByteArray only = qgetenv("TV_TEST_CLASS");
    int failed = 0;
    int ran = 0;
    for (const tvtest::Entry& e : tvtest::registry()) {
        if (!only.isEmpty() && only != e.name)
            continue;
        std::unique_ptr<QObject> test = e.make();
        failed += QTest::qExec(test.get(), argc, argv);
        ++ran;
    }
    // A class name that matches nothing would otherwise pass having run nothing.
    if (ran == 0) {
        std::fprintf(stderr, "no test class named %s in this executable\n", only.constData());
        return 1;
    }
    return failed ? 1 : 0;
}
