// tv_close_driver SETTINGS: opens the studio's main window on the settings
// file given, lets it paint, then closes it as the close box does (the exit
// question, if asked, answered No). Every message the window or the settings
// store would show goes to stderr, one line each, so a test that runs this
// under the file-fault shim sees what was reported.
#include "SettingsStore.h"
#include "TUserDialogs.h"
#include "TfrmStudioMain.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace {
// Every box as a line on stderr; questions answered No.
struct ReportingDialogs : TUserDialogs {
    QMessageBox::StandardButton show(QWidget*, const Message& m) override
    {
        if (m.buttons.testFlag(QMessageBox::No))
            return QMessageBox::No;
        std::fprintf(stderr, "message: %s\n", qPrintable(m.text));
        return QMessageBox::Ok;
    }
};
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: tv_close_driver SETTINGS\n");
        return 2;
    }
    const auto report = [](const QString& message) { std::fprintf(stderr, "message: %s\n", qPrintable(message)); };
    SettingsStore::setFailureHandler(report);
    ReportingDialogs dialogs;
    TfrmStudioMain::Options options;
    options.settingsPath = QString::fromLocal8Bit(argv[1]);
    options.dialogs = &dialogs;
    TfrmStudioMain window(options);
    window.show();
    QTimer::singleShot(0, &window, [&window] { window.close(); });
    QTimer::singleShot(50, &app, &QCoreApplication::quit);
    return app.exec();
}
