// The studio's closing sequence, on SIGTERM and through the window's own close, on a failing disk: the settings
// and the session are written at close, and the fault-injection shim makes
// each write, sync, close and rename in the studio's folder fail in turn.
// Afterwards session.tmp is either the earlier file byte for byte or the
// whole new one, and tvstudio.ini is the earlier file with some of the keys
// written at close updated (it is written key by key): never cut, never
// emptied, no foreign byte changed, no temporary copy left behind.
#include "FaultRun.h"
#include "SingleInstance.h"

#include "TestRegistry.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// Earlier settings: every key the close writes, in their sections, and bytes
// of other programs (Latin-1) that must come back as they were. Three values
// are out of range, so that the close writes them anew (the colour-vision
// mode and tab as 0, the base colour cut to 24 bits).
const QByteArray kEarlierIni = "; r\xE9glages d'un autre programme\r\n"
                               "[Prefs]\r\nwebsafeMode=0\r\nBlindness=9\r\nPalette=0\r\nRYBMode=0\r\nWheelStyle=1\r\n"
                               "OnTop=0\r\nRememberScheme=1\r\nSInc=5\r\nLInc=5\r\nFavCaption=0\r\nFavStyleExp=0\r\n"
                               "FavDelWarn=0\r\nFavExitWarn=1\r\n"
                               "[Main]\r\nBaseColor=16777471\r\nTop=10\r\nLeft=20\r\nSelectedTab=99\r\n"
                               "[Mixer]\r\nTop=30\r\nLeft=40\r\nSteps=3\r\n[Analyzer]\r\nTop=50\r\nLeft=60\r\n"
                               "[Pantone]\r\nTop=70\r\nLeft=80\r\nHeight=300\r\n"
                               "[Picturist]\r\nTop=70\r\nLeft=80\r\nWidth=640\r\nHeight=480\r\nPaletteLeft=12\r\n"
                               "PaletteTop=14\r\nNumColors=6\r\n"
                               "[Preview]\r\nTop=90\r\nLeft=100\r\n"
                               "[Fremd]\r\nSch\xFCssel=Gr\xFC\xDF" "e\r\n";

// An earlier session: version 3, two favourites, base colour, preview block.
QByteArray earlierSession()
{
    QByteArray b("\x03\x00\x02\x00\x11\x22\x33\x00", 8);
    for (const char* name : {"Sky", "Gr\xFCn"}) {
        b += QByteArray("\x00\x66\xFF\x00", 4);
        const QByteArray n(name);
        b += char(n.size()) + QByteArray(3, '\0') + n;
        b += QByteArray("\x00\x66\xFF\x06" "FF6600\x00", 11);
    }
    b += QByteArray(36, '\x40');
    return b;
}

QList<QByteArray> iniLines(const QByteArray& bytes) { return bytes.split('\n'); }

// The settings file is whole when it has the earlier file's lines in their
// places, each either as it was or as the fault-free close wrote it.
bool iniIsWhole(const QByteArray& got, const QByteArray& earlier, const QByteArray& closed, QByteArray& why)
{
    const QList<QByteArray> g = iniLines(got), e = iniLines(earlier), c = iniLines(closed);
    if (e.size() != c.size()) {
        why = "the fault-free close added lines";
        return false;
    }
    if (g.size() != e.size()) {
        why = "line count " + QByteArray::number(g.size());
        return false;
    }
    for (qsizetype i = 0; i < g.size(); ++i) {
        if (g[i] != e[i] && g[i] != c[i]) {
            why = "line " + QByteArray::number(i) + ": " + g[i];
            return false;
        }
    }
    return true;
}

bool listens(const QString& home)
{
    QLocalSocket probe;
    probe.connectToServer(SingleInstance::serverNameFor(home));
    return probe.waitForConnected(100);
}

struct CloseRun {
    bool ended = false;
    long counted = 0;
    QByteArray reported; // what the close showed (the window's own close only)
    bool cutShort = false; // the studio's watchdog ended a close that took too long (a loaded machine)
};

// The window's own close (tv_close_driver: open, paint, close as the close
// box does), each message it would show as a line on stderr.
CloseRun closeWindow(const QString& home, const QProcessEnvironment& env, const QString& countFile)
{
    QProcess driver;
    QProcessEnvironment e = env;
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    driver.setProcessEnvironment(e);
    driver.start(QStringLiteral(TV_CLOSE_DRIVER), {home + QStringLiteral("/tvstudio.ini")});
    CloseRun run;
    run.ended = driver.waitForFinished(20000) && driver.exitStatus() == QProcess::NormalExit;
    if (!run.ended) {
        driver.kill();
        driver.waitForFinished(5000);
    }
    run.reported = driver.readAllStandardError();
    run.counted = FaultCount(countFile);
    return run;
}

// Starts the studio, waits until it has taken up SIGTERM (its handler runs
// the closing sequence), sends it and waits for the end.
CloseRun runStudio(const QString& home, const QProcessEnvironment& env, const QString& countFile, bool byWindow)
{
    if (byWindow)
        return closeWindow(home, env, countFile);
    QProcess studio;
    QProcessEnvironment e = env;
    e.insert(QStringLiteral("TINTVALE_HOME"), home);
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    studio.setProcessEnvironment(e);
    studio.start(QStringLiteral(TV_STUDIO_BIN), {});
    CloseRun run;
    if (!studio.waitForStarted(10000))
        return run;
    // Ready once the window is built: it listens for hand-overs then, after
    // the interface thread has taken up SIGTERM.
    QDeadlineTimer ready(20000);
    while (!listens(home) && !ready.hasExpired() && studio.state() == QProcess::Running)
        QTest::qWait(20);
    ::kill(pid_t(studio.processId()), SIGTERM);
    run.ended = studio.waitForFinished(10000);
    if (!run.ended) {
        studio.kill();
        studio.waitForFinished(5000);
    }
    run.cutShort = run.ended && studio.exitCode() == 128 + SIGTERM;
    run.counted = FaultCount(countFile);
    return run;
}

} // namespace

class tst_CloseUnderFaults : public QObject {
    Q_OBJECT
private slots:
    void everyCallAtCloseFails_data();
    void everyCallAtCloseFails();
};

void tst_CloseUnderFaults::everyCallAtCloseFails_data()
{
    QTest::addColumn<bool>("byWindow");
    QTest::addColumn<bool>("persist");
    QTest::addColumn<QByteArray>("error");
    QTest::newRow("SIGTERM, disk stays full") << false << true << QByteArray("ENOSPC");
    QTest::newRow("SIGTERM, one I/O error") << false << false << QByteArray("EIO");
    QTest::newRow("window closed, disk stays full") << true << true << QByteArray("ENOSPC");
    QTest::newRow("window closed, one I/O error") << true << false << QByteArray("EIO");
}

void tst_CloseUnderFaults::everyCallAtCloseFails()
{
    QFETCH(bool, byWindow);
    QFETCH(bool, persist);
    QFETCH(QByteArray, error);
    QTemporaryDir root;
    const QString base = QFileInfo(root.path()).canonicalFilePath();
    const QString home = base + QStringLiteral("/home"), refHome = base + QStringLiteral("/ref");
    const QString countFile = base + QStringLiteral("/count");
    QVERIFY(QDir().mkpath(home) && QDir().mkpath(refHome));
    auto reset = [](const QString& dir) {
        return PutFileBytes(dir + QStringLiteral("/tvstudio.ini"), kEarlierIni)
               && PutFileBytes(dir + QStringLiteral("/session.tmp"), earlierSession());
    };

    // A fault-free close first, for the bytes it writes.
    QVERIFY(reset(refHome));
    QVERIFY(runStudio(refHome, QProcessEnvironment::systemEnvironment(), countFile, byWindow).ended);
    const QByteArray closedIni = FileBytes(refHome + QStringLiteral("/tvstudio.ini"));
    const QByteArray closedSession = FileBytes(refHome + QStringLiteral("/session.tmp"));
    QVERIFY(closedSession.startsWith(QByteArray("\x03\x00\x02\x00", 4)));
    QVERIFY2(closedIni != kEarlierIni, "the close wrote no setting");
    QByteArray why;
    QVERIFY2(iniIsWhole(closedIni, kEarlierIni, closedIni, why), why);

    FaultPlan plan{home, 0, persist, error, countFile};
    QVERIFY(reset(home));
    const CloseRun counting = runStudio(home, FaultEnvironment(plan), countFile, byWindow);
    QVERIFY(counting.ended);
    QCOMPARE(FileBytes(home + QStringLiteral("/session.tmp")), closedSession);
    QCOMPARE(FileBytes(home + QStringLiteral("/tvstudio.ini")), closedIni);
    const long calls = counting.counted;
    QVERIFY2(calls >= 6, QByteArray::number(qlonglong(calls)));

    const QStringList entries = FolderEntries(refHome);
    QSet<QByteArray> sessionOutcomes;
    for (plan.at = 1; plan.at <= calls; ++plan.at) {
        const QByteArray row = "call " + QByteArray::number(qlonglong(plan.at));
        QVERIFY(reset(home));
        const CloseRun r = runStudio(home, FaultEnvironment(plan), countFile, byWindow);
        QVERIFY2(r.ended, row + ": the studio did not end");
        // Files stay whole however the close ends; only a close cut short may miss the call.
        QVERIFY2(r.counted >= plan.at || r.cutShort, row + ": the close never reached this call");
        const QByteArray session = FileBytes(home + QStringLiteral("/session.tmp"));
        QVERIFY2(session == earlierSession() || session == closedSession, row + ": session.tmp is neither old nor new");
        sessionOutcomes.insert(session == closedSession ? "new" : "old");
        // The favourites come first: a logout may leave the close little time.
        if (plan.at == 1 && !persist)
            QVERIFY2(session == earlierSession(), "the first write at close was not the session's");
        // The window's own close tells the user when something was not written.
        const bool kept = session == closedSession && FileBytes(home + QStringLiteral("/tvstudio.ini")) == closedIni;
        if (byWindow && !kept)
            QVERIFY2(r.reported.contains("message: "), row + ": a write was lost and nothing reported");
        QVERIFY2(iniIsWhole(FileBytes(home + QStringLiteral("/tvstudio.ini")), kEarlierIni, closedIni, why),
                 row + ": tvstudio.ini " + why);
        QVERIFY2(FolderEntries(home) == entries, row + " " + FolderEntries(home).join(u' ').toUtf8());
    }
    // Some call of the session's save was among those that failed.
    QVERIFY(sessionOutcomes.contains("old"));
}

TV_REGISTER_TEST(tst_CloseUnderFaults);
#include "tst_CloseUnderFaults.moc"
