#pragma once

#include "SettingsStore.h"
#include "UpdateCheck.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class QAction;
class TUserDialogs;
class QWidget;

// The Help menu and File > Open from Web: the help pages in the browser (F1
// at the page of the window in front), the web site's pages, the update
// check and the about box. Where the desktop cannot start a browser, the
// help pages show in a help window of the studio's own (`TfrmHelp`, links
// followed) and a web address in a box where it can be selected and copied.
//
// The update check runs without holding up the window: the busy cursor
// shows and the command is disabled until the answer, and no other command
// runs halfway meanwhile.
class TStudioHelp : public QObject {
    Q_OBJECT
public:
    TStudioHelp(SettingsStore settings, TUserDialogs& dialogs, QWidget* owner);
    void setDialogs(TUserDialogs& dialogs) { m_dialogs = &dialogs; }

    void showHelp();                  // mnuHelpHelp, F1
    void openSitePage(const QString& path, bool https = true); // "/", "/schemes/", "/forums"
    void checkForUpdates(QAction* command);
    void showAbout();

    // Replaced in tests: opening an address in the browser; false when no
    // browser could be started.
    using OpenHook = std::function<bool(const QUrl&)>;
    void setOpenHook(OpenHook hook) { m_open = std::move(hook); }

    // The texts of the update check's outcomes.
    static QString VerdictText(Update::Verdict verdict);

signals:
    void updateCheckFinished(Update::Verdict verdict);

private:
    void open(const QUrl& url);
    void showInHelpWindow(const QUrl& page);
    void updateAnswered(Update::Verdict verdict, bool overHttps);

    SettingsStore m_settings;
    QWidget* m_owner;
    Update::TUpdateCheck* m_check;
    QPointer<QAction> m_command;
    OpenHook m_open;
    TUserDialogs* m_dialogs;
    QPointer<QWidget> m_helpWindow;
};
