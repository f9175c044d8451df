// The Help menu: the help pages, the web site's pages, the update check
// against a local server, the about box.
#include "HelpPages.h"
#include "TStudioHelp.h"
#include "TTestHttpServer.h"
#include "Contrast.h"
#include "RecordingDialogs.h"
#include "TfrmStudioMain.h"
#include "UpdateCheck.h"

#include "TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

// Lets TTestResponse travel through a QTest data column and QFETCH.
Q_DECLARE_METATYPE(TTestResponse)

class tst_StudioHelp : public QObject {
    Q_OBJECT
private slots:
    void init();
    // init points the update check at the local server; this clears that for whatever runs next.
    void cleanup() { qunsetenv("TINTVALE_UPDATE_HOST"); }
    void updateCheck_data();
    void updateCheck();
    void httpOnlyWhenAllowed();
    void silentServerOnBothSchemes_data();
    void silentServerOnBothSchemes();
    void sitePages_data();
    void sitePages();
    void f1OpensThePageOfTheWindowInFront();
    void helpPagesLinkUp();
    void withoutABrowser();
    void aboutBox();

private:
    // Each box is recorded as icon|title|text|flag, with the icon as its number and the flag 1
    // when Yes is offered, as in "1|Updates|...|0". The open hook logs each URL and returns
    // m_browserStarts, the value the window takes to mean that a browser started.
    std::unique_ptr<TfrmStudioMain> makeWindow()
    {
        TfrmStudioMain::Options o;
        o.settingsPath = m_dir->filePath(QStringLiteral("tvstudio.ini"));
        m_user.answer = [this](const TUserDialogs::Message& m) {
            const bool yesNo = m.buttons.testFlag(QMessageBox::Yes);
            m_messages << QStringLiteral("%1|%2|%3|%4").arg(int(m.icon)).arg(m.title, m.text).arg(yesNo);
            return yesNo ? m_answer : QMessageBox::Ok;
        };
        o.dialogs = &m_user;
        auto w = std::make_unique<TfrmStudioMain>(o);
        w->help().setOpenHook([this](const QUrl& u) {
            m_opened << u;
            return m_browserStarts;
        });
        w->show();
        return w;
    }
    // Overwrites the whole settings file with an [Update] section alone; it must run before
    // makeWindow for the window to see it.
    void allowHttp(bool allow)
    {
        QFile ini(m_dir->filePath(QStringLiteral("tvstudio.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(allow ? "[Update]\r\nAllowHttp=1\r\n" : "[Update]\r\nAllowHttp=0\r\n");
    }
    QAction* action(TfrmStudioMain* w, const char* name) { return w->findChild<QAction*>(QLatin1String(name)); }
    std::unique_ptr<QTemporaryDir> m_dir;
    TTestHttpServer m_server;
    QList<QUrl> m_opened;
    QStringList m_messages;
    QMessageBox::StandardButton m_answer = QMessageBox::No;
    RecordingDialogs m_user;
    bool m_browserStarts = true;
};

void tst_StudioHelp::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_opened.clear();
    m_messages.clear();
    m_answer = QMessageBox::No;
    m_browserStarts = true;
    // The server is shared by all tests: it is started only when it is neither secure nor already
    // listening on a port.
    QVERIFY(m_server.isSecure() || m_server.port() != 0 || m_server.start());
    // Sends the update check to the local server's port instead of the real site.
    qputenv("TINTVALE_UPDATE_HOST", QStringLiteral("127.0.0.1:%1").arg(m_server.port()).toUtf8());
}

void tst_StudioHelp::updateCheck_data()
{
    // The message column uses makeWindow's format; icon 1 is Information and 3 is Critical in
    // QMessageBox::Icon.
    QTest::addColumn<TTestResponse>("response");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("yes");
    TTestResponse r;
    r.body = "110";
    QTest::newRow("same version") << r << "1|Updates|You are using the latest version of Tintvale Studio.|0" << false;
    // Spaces and a line break around the number are still read, and 109 is lower than the running
    // version.
    r.body = " 109\r\n";
    QTest::newRow("older") << r << "1|Updates|You are using the latest version of Tintvale Studio.|0" << false;
    r.body = "111";
    QTest::newRow("newer, no") << r
                               << "1|Updates|A new version of Tintvale Studio is available!\r\n\r\nWould you like to "
                                  "visit the website now to learn more\r\nor download the latest release?|1"
                               << false;
    QTest::newRow("newer, yes") << r
                                << "1|Updates|A new version of Tintvale Studio is available!\r\n\r\nWould you like to "
                                   "visit the website now to learn more\r\nor download the latest release?|1"
                                << true;
    // Any answer that is not a whole number, a decimal or a page, is unreadable rather than
    // unreachable.
    r.body = "1.2";
    QTest::newRow("not a number") << r << "3|Check for Updates...|The update server sent an answer this version cannot read.|0" << false;
    r.body = "<html>moved</html>";
    QTest::newRow("a page") << r << "3|Check for Updates...|The update server sent an answer this version cannot read.|0" << false;
    TTestResponse missing;
    missing.status = 404;
    missing.reason = "Not Found";
    QTest::newRow("404") << missing << "3|Check for Updates...|Unable to connect to the update server at this time.|0" << false;
    TTestResponse silent;
    // Twelve seconds is longer than the check waits, so this row ends as unreachable.
    silent.delayMs = 12000;
    QTest::newRow("never answers") << silent << "3|Check for Updates...|Unable to connect to the update server at this time.|0" << false;
}

// The answer comes while the window goes on: the event loop runs, the
// command is disabled and the cursor busy until the verdict.
void tst_StudioHelp::updateCheck()
{
    QFETCH(TTestResponse, response);
    QFETCH(QString, message);
    QFETCH(bool, yes);
    allowHttp(true);
    m_server.route("/updates/studio.dat", response);
    m_answer = yes ? QMessageBox::Yes : QMessageBox::No;
    auto w = makeWindow();
    QAction* check = action(w.get(), "mnuHelpUpdates");
    QSignalSpy done(&w->help(), &TStudioHelp::updateCheckFinished);
    int ticks = 0;
    QTimer ticker;
    // Counts 10 ms ticks while the check runs; more than 100 ticks means the event loop ran for
    // over a second.
    connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    check->trigger();
    QVERIFY(!check->isEnabled());
    QVERIFY(QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor);
    // The action is disabled at this point, so this trigger does nothing; the single finished
    // signal below proves it.
    check->trigger(); // ignored while the first runs
    QVERIFY(done.wait(20000));
    QCOMPARE(done.size(), 1);
    QVERIFY(check->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(m_messages, QStringList{message});
    if (response.delayMs > 0)
        QVERIFY2(ticks > 100, QByteArray::number(ticks)); // the window kept running for the 8 seconds
    QCOMPARE(m_opened.size(), yes ? 1 : 0);
    if (yes) {
        QCOMPARE(m_opened[0].path(), QStringLiteral("/studio_info.html"));
        // The page is asked for where the answer came from (this server speaks plain HTTP).
        QCOMPARE(m_opened[0].scheme(), m_server.isSecure() ? QStringLiteral("https") : QStringLiteral("http"));
    }
    // A delayed answer may not have been logged yet when the check gives up, so only that row is
    // excused.
    QVERIFY(m_server.requestedTargets().contains("/updates/studio.dat") || response.delayMs > 0);
    // The log is cleared because the server, and so its log, carries over to the next row.
    m_server.clearLog();
}

// HTTPS first; a server that speaks only plain HTTP is reached only when
// the settings allow it.
void tst_StudioHelp::httpOnlyWhenAllowed()
{
    TTestResponse r;
    // 999 would be a newer version, yet the verdict must be unreachable: the attempt over HTTPS
    // fails and plain HTTP is off.
    r.body = "999";
    m_server.route("/updates/studio.dat", r);
    allowHttp(false);
    auto w = makeWindow();
    QSignalSpy done(&w->help(), &TStudioHelp::updateCheckFinished);
    action(w.get(), "mnuHelpUpdates")->trigger();
    QVERIFY(done.wait(20000));
    QCOMPARE(done.at(0).at(0).value<Update::Verdict>(), Update::Verdict::Unreachable);
    QVERIFY(!m_server.requestedTargets().contains("/updates/studio.dat"));
}

// A server that takes every connection and never says a word, to HTTPS and
// then HTTP: the check gives up within its one time-out, and a studio that
// quits meanwhile waits for its worker instead of leaving it running.
void tst_StudioHelp::silentServerOnBothSchemes_data()
{
    QTest::addColumn<bool>("quit");
    QTest::newRow("check runs out") << false;
    QTest::newRow("studio quits during the check") << true;
}

void tst_StudioHelp::silentServerOnBothSchemes()
{
    QFETCH(bool, quit);
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    QList<QTcpSocket*> held;
    // Each connection is taken and kept in held, open but without a reply, so the client only ever
    // waits.
    connect(&silent, &QTcpServer::newConnection, this, [&] {
        while (QTcpSocket* s = silent.nextPendingConnection())
            held << s;
    });
    qputenv("TINTVALE_UPDATE_HOST", QStringLiteral("127.0.0.1:%1").arg(silent.serverPort()).toUtf8());
    allowHttp(true);
    // The threads of this process but Qt's pooled ones (name lookups), which idle on their own.
    auto threads = [] {
        int n = 0;
        for (const QString& t : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(t));
            n += comm.open(QIODevice::ReadOnly) && !comm.readAll().startsWith("Thread (pooled)");
        }
        return n;
    };
    auto w = makeWindow();
    // Counted after the window is built, so only a thread started by the check itself would change
    // the number.
    const int before = threads();
    QSignalSpy done(&w->help(), &TStudioHelp::updateCheckFinished);
    QElapsedTimer clock;
    clock.start();
    action(w.get(), "mnuHelpUpdates")->trigger();
    if (quit) {
        QTRY_VERIFY(!held.isEmpty()); // the worker is connected and waiting
        QElapsedTimer closing;
        closing.start();
        // Destroying the window must stop the worker at once; the count must be back to its
        // earlier value right after.
        w.reset();
        QCOMPARE(threads(), before); // no worker left behind
        // It was stopped, not waited out to its 8-second deadline.
        QVERIFY2(closing.elapsed() < 2000, QByteArray::number(closing.elapsed()));
        return;
    }
    QVERIFY(done.wait(20000));
    // Both schemes together must give up within one kCheckMs plus a margin of 1.5 s, not one
    // time-out each.
    QVERIFY2(clock.elapsed() < Update::TUpdateCheck::kCheckMs + 1500, QByteArray::number(clock.elapsed()));
    QCOMPARE(done.at(0).at(0).value<Update::Verdict>(), Update::Verdict::Unreachable);
}

void tst_StudioHelp::sitePages_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("path");
    QTest::newRow("website") << "mnuHelpWebsite" << "/";
    QTest::newRow("gallery") << "mnuHelpTutorial" << "/schemes/";
    QTest::newRow("forums") << "mnuHelpForums" << "/forums";
    QTest::newRow("open from web") << "mnuFileOpenWeb" << "/schemes/";
}

void tst_StudioHelp::sitePages()
{
    QFETCH(QString, command);
    QFETCH(QString, path);
    // Without the host override the pages go to the site's own address, which the comparison below
    // expects.
    qunsetenv("TINTVALE_UPDATE_HOST");
    auto w = makeWindow();
    action(w.get(), command.toLatin1().constData())->trigger();
    QCOMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("https://www.tintvale.org") + path)});
}

void tst_StudioHelp::f1OpensThePageOfTheWindowInFront()
{
    auto w = makeWindow();
    // F1 picks the page of the active window, so the main window is made active first.
    QApplication::setActiveWindow(w.get());
    action(w.get(), "mnuHelpHelp")->trigger();
    QCOMPARE(m_opened.value(0).fileName(), QStringLiteral("main-window.html"));
    QVERIFY(m_opened.value(0).isLocalFile());
    action(w.get(), "ColorMixer1")->trigger();
    QWidget* mixer = w->findChild<QWidget*>(QStringLiteral("TfrmMixer"));
    QApplication::setActiveWindow(mixer);
    // The mixer, opened by ColorMixer1, is made active, and F1 pressed in it must open mixer.html.
    QTest::keyClick(mixer, Qt::Key_F1); // the shortcut works in the tool windows too
    QCOMPARE(m_opened.value(1).fileName(), QStringLiteral("mixer.html"));
}

// No browser starts: the help page opens in the studio's own help window,
// whose links lead on; a web address is shown for copying.
void tst_StudioHelp::withoutABrowser()
{
    // The open hook now reports that no browser started, so the studio has to show the page
    // itself.
    m_browserStarts = false;
    auto w = makeWindow();
    QApplication::setActiveWindow(w.get());
    action(w.get(), "mnuHelpHelp")->trigger();
    auto* help = w->findChild<QWidget*>(QStringLiteral("TfrmHelp"));
    QVERIFY(help && help->isVisible());
    auto* text = help->findChild<QTextBrowser*>(QStringLiteral("txtHelp"));
    QCOMPARE(text->source().fileName(), QStringLiteral("main-window.html"));
    // A relative link with an anchor loads mixer.html in the same window, without a second call to
    // the hook.
    emit text->anchorClicked(QUrl(QStringLiteral("mixer.html#steps")));
    QCOMPARE(text->source().fileName(), QStringLiteral("mixer.html"));
    QCOMPARE(m_opened.size(), 1); // a page of the help stays in the window
    QVERIFY(m_messages.isEmpty());

    action(w.get(), "mnuHelpWebsite")->trigger();
    QCOMPARE(m_messages.size(), 1);
    // A web page cannot open in the help window, so the message must contain the URL passed to the
    // hook last.
    QVERIFY2(m_messages[0].contains(m_opened.last().toString()), qPrintable(m_messages[0]));
    help->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(help));
    // Escape closes the help window only once it is active, hence the wait above.
    QTest::keyClick(text, Qt::Key_Escape);
    QVERIFY(!help->isVisible());
}

// Every link between the pages reaches a page (and its anchor), and every
// window has its page.
void tst_StudioHelp::helpPagesLinkUp()
{
    // TV_HELP_SOURCE_DIR is the folder of help pages given at build time; all its HTML files are
    // checked.
    const QDir help(QStringLiteral(TV_HELP_SOURCE_DIR));
    const QStringList pages = help.entryList({QStringLiteral("*.html")});
    QVERIFY(pages.size() >= 10);
    for (const HelpPages::WindowPage& p : HelpPages::kWindowPages)
        QVERIFY2(pages.contains(QLatin1String(p.page)), p.page);
    QVERIFY(pages.contains(QStringLiteral("index.html")));
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    // index.html counts as reached from the start, since no page needs to link to it.
    QStringList reached{QStringLiteral("index.html")};
    for (const QString& page : pages) {
        QFile f(help.filePath(page));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        for (auto it = href.globalMatch(text); it.hasNext();) {
            const QString target = it.next().captured(1);
            // The target is split at '#': the file part must be a page or help.css, and the
            // anchor, if any, must appear as an id attribute in that file's text.
            const QString file = target.section(u'#', 0, 0), anchor = target.section(u'#', 1);
            QVERIFY2(pages.contains(file) || file == QLatin1String("help.css"), qPrintable(page + " -> " + target));
            reached << file;
            if (!anchor.isEmpty()) {
                QFile t(help.filePath(file));
                QVERIFY(t.open(QIODevice::ReadOnly));
                QVERIFY2(t.readAll().contains(("id=\"" + anchor + "\"").toUtf8()), qPrintable(target));
            }
        }
    }
    for (const QString& page : pages)
        QVERIFY2(reached.contains(page), qPrintable(page + " is linked from no page"));
}

void tst_StudioHelp::aboutBox()
{
    qunsetenv("TINTVALE_UPDATE_HOST");
    auto w = makeWindow();
    bool seen = false;
    // Runs inside the about box's modal loop once the trigger below opens it; seen proves that the
    // lambda ran at all.
    QTimer::singleShot(0, w.get(), [&] {
        auto* about = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(about);
        seen = true;
        QCOMPARE(about->objectName(), QStringLiteral("TfrmAbout"));
        QCOMPARE(about->size(), QSize(450, 250));
        QVERIFY(about->windowFlags() & Qt::FramelessWindowHint);
        auto* link = about->findChild<QLabel*>(QStringLiteral("lblHome"));
        QVERIFY(link);
        // White texts stand out from the gradient wherever they are drawn:
        // its colour beside each text line and the link.
        const QImage shot = about->grab().toImage();
        // Points just beside the text lines and two pixels outside the link's corners, where the
        // gradient meets the white text.
        const QList<QPoint> beside = {{24, 42}, {420, 42}, {26, 88}, {420, 108}, {26, 124},
                                      link->geometry().topLeft() - QPoint(2, 2), link->geometry().bottomRight() + QPoint(2, 2)};
        for (const QPoint& p : beside) {
            const QColor c = shot.pixelColor(p);
            const double ratio = Tools::ContrastRatio(MakeColor(255, 255, 255), MakeColor(c.red(), c.green(), c.blue()));
            // White against each sampled pixel must reach a contrast ratio of at least 4.5.
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 at %2,%3").arg(ratio).arg(p.x()).arg(p.y())));
        }
        QCOMPARE(link->palette().color(QPalette::Link), QColor(Qt::white));
        emit link->linkActivated(link->text());
        // The click inside the box closes it, which lets the trigger below return.
        QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(100, 100));
    });
    action(w.get(), "mnuHelpAbout")->trigger();
    QVERIFY(seen);
    // The link opens the site's home page, and only that URL is opened.
    QCOMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("https://www.tintvale.org/"))});
}

TV_REGISTER_TEST(tst_StudioHelp);
#include "tst_StudioHelp.moc"
