// The start-up and closing sequences against the settings and session files,
// without a window.
#include "SettingsStore.h"
#include "TColorHistory.h"
#include "TFavoritesList.h"
#include "TStudioLifeCycle.h"
#include "TStudioSession.h"

#include "TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>

// Runs TStudioLifeCycle on a bare TStudioSession, so start-up and closing are checked only through
// session state, the returned StartUp and the settings file.
class tst_StudioLifeCycle : public QObject {
    Q_OBJECT
private slots:
    void startUpRestoresAndCloseWritesBack();
};

void tst_StudioLifeCycle::startUpRestoresAndCloseWritesBack()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("tvstudio.ini"));
    {
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Each value tests a rule: websafeMode 7 and FavCaption 5 are out of range and come back
        // as 0, Left 99999 and Top -10000 lie off the 1024x768 screen, and WheelStyle 1 comes back
        // as wheelStyle false.
        f.write("[Prefs]\nwebsafeMode=7\nBlindness=3\nRYBMode=0\nWheelStyle=1\nSInc=12\nLInc=3\nFavCaption=5\n"
                "[Main]\nBaseColor=1122867\nLeft=99999\nTop=-10000\nSelectedTab=2\n");
    }
    TStudioSession s;
    TStudioLifeCycle life(s, SettingsStore(ini));
    const QRect screen(0, 0, 1024, 768);
    // The size passed in bounds the clamping: a window 600 wide on a 1024-wide screen can start no
    // further right than 1024 - 600 = 424, and the negative top is raised to 0.
    const TStudioLifeCycle::StartUp start = life.start(QSize(600, 450), screen, {screen});
    QCOMPARE(s.WebSnapMode(), 0);
    QCOMPARE(s.visionMode(), 3);
    QVERIFY(!s.rybMode());
    QCOMPARE(s.baseColor(), MakeColor(0x33, 0x22, 0x11));
    // A restored base colour starts the history with a single entry, so neither back nor forward
    // is possible yet.
    QCOMPARE(s.history().count(), 1);
    QVERIFY(!s.history().backEnabled() && !s.history().forwardEnabled());
    QCOMPARE(s.saturationStep(), 12);
    QCOMPARE(s.lightStep(), 3);
    QCOMPARE(s.favorites().nameStyle(), 0);
    QCOMPARE(start.window.position, QPoint(1024 - 600, 0)); // back on the screen
    QVERIFY(!start.window.wheelStyle);
    QCOMPARE(start.window.selectedTab, 2);
    QVERIFY(start.messages.isEmpty());

    s.favorites().AddColorsToFavorites(MakeColor(1, 2, 3), QStringLiteral("Kept"));
    s.setVisionMode(8);
    TWindowSettings w = start.window;
    w.position = QPoint(5, 6);
    // close takes the window state apart from the session, so both the moved position and the
    // session's new vision mode reach the file; success is an empty string.
    QCOMPARE(life.close(w), QString());
    const SettingsStore settings(ini);
    QCOMPARE(settings.readInt(SettingKey::MainLeft), 5);
    QCOMPARE(settings.readInt(SettingKey::Blindness), 8);
    // The false wheelStyle read at start is written back as 1, the number the file held.
    QCOMPARE(settings.readInt(SettingKey::WheelStyle), 1);
    QVERIFY(!settings.readBool(SettingKey::RYBMode));

    // The next session finds the favourites in the session file.
    TStudioSession next;
    // The favourite was added after start, so only the earlier close can have stored it.
    TStudioLifeCycle(next, SettingsStore(ini)).start(QSize(600, 450), screen, {screen});
    QCOMPARE(next.favorites().count(), 1);
    QCOMPARE(next.favorites().at(0).Name, QStringLiteral("Kept"));
}

TV_REGISTER_TEST(tst_StudioLifeCycle);
#include "tst_StudioLifeCycle.moc"
