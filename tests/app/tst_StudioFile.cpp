// The main window's scheme commands, questions and session handling.
#include "HSLUtils.h"
#include "SchemeFile.h"
#include "SettingsStore.h"
#include "TColorHistory.h"
#include "TFavoritesList.h"
#include "TSchemeDocument.h"
#include "TfrmImport.h"
#include "RecordingDialogs.h"
#include "TfrmStudioMain.h"

#include "TestRegistry.h"

#include <QAction>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QDialog>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include "paint/ColorMime.h"

// Builds a real TfrmStudioMain on a fresh temporary folder and passes m_user as its dialogs, so
// each test scripts the user's answers and file choices through the fields below and reads back
// what the window said.
class tst_StudioFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void saveAsThenOpenRoundTrips();
    void untitledSaveAlwaysAsks();
    void failedSaveKeepsState();
    void newAsksWhenModified_data();
    void newAsksWhenModified();
    void openOfInvalidFileChangesNothing();
    void sessionSurvivesARestart();
    void noSessionWhenNotRemembered();
    void exitQuestion_data();
    void exitQuestion();
    void handOverAsksThenOpens();
    void handOverWaitsForTheOpenDialog();
    void unreadableHandOversInOneBox();
    void historyNavigation();
    void mouseWheelScrollsFavorites();
    void dropOnBaseSwatchSetsBase();
    void deleteKeyOnFocusButton();
    void nameStyleAppliedFromPreferences();
    void importWizardAddsSelectedColors();

private:
    std::unique_ptr<TfrmStudioMain> makeWindow();
    // The settings file sits in the per-test folder, so each window starts from no stored
    // preferences. The session tests expect session.tmp in this same folder.
    QString ini() const { return m_dir->filePath(QStringLiteral("tvstudio.ini")); }
    // Recreated by init and destroyed by cleanup, which removes every file a test wrote.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Texts of boxes that offer no Yes button; the makeWindow lambda answers each of them with Ok.
    QStringList m_messages;
    // Texts of boxes that offer Yes; each gets m_answer as its reply.
    QStringList m_questions;
    // Kept as an int so the data rows can pass QMessageBox buttons through int columns; init
    // resets it to No.
    int m_answer = QMessageBox::No;
    // Returned by every file choice; an empty path is how a test makes the user cancel the dialog.
    QString m_dialogPath;
    // Counts file choices, so a test can tell whether Save used the stored path or asked again.
    int m_dialogs = 0;
    // Its answer and choose callbacks are reinstalled by makeWindow, so a test that replaces
    // choose affects only its own window.
    RecordingDialogs m_user; // reports into the lists above
};

// Everything is reset here because the fields outlive each test function, and one test's answers
// or recorded texts must not leak into the next.
void tst_StudioFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_messages.clear();
    m_questions.clear();
    m_answer = QMessageBox::No;
    m_dialogPath.clear();
    m_dialogs = 0;
}

void tst_StudioFile::cleanup()
{
    m_dir.reset();
}

// Settings written to ini() before this call, such as RememberScheme or FavExitWarn, are already
// in place when the window is built.
std::unique_ptr<TfrmStudioMain> tst_StudioFile::makeWindow()
{
    TfrmStudioMain::Options o;
    o.settingsPath = ini();
    m_user.answer = [this](const TUserDialogs::Message& m) {
        // A box is sorted by its buttons alone: without Yes it is a message, recorded and answered
        // Ok; with Yes it is a question, answered with m_answer.
        if (!m.buttons.testFlag(QMessageBox::Yes)) {
            m_messages << m.text;
            return QMessageBox::Ok;
        }
        m_questions << m.text;
        return QMessageBox::StandardButton(m_answer);
    };
    m_user.choose = [this](const TUserDialogs::FileChoice&) {
        ++m_dialogs;
        return m_dialogPath;
    };
    o.dialogs = &m_user;
    auto w = std::make_unique<TfrmStudioMain>(o);
    w->show();
    return w;
}

// The first window lives only in the inner block, so the second window can learn the scheme only
// by opening the file.
void tst_StudioFile::saveAsThenOpenRoundTrips()
{
    const QString path = m_dir->filePath(QStringLiteral("ocean.tv"));
    {
        auto w = makeWindow();
        w->SetBaseColor(MakeColor(10, 20, 30));
        w->favorites().AddColorsToFavorites(MakeColor(1, 2, 3), QStringLiteral("Deep"));
        w->favorites().AddColorsToFavorites(MakeColor(200, 100, 0));
        QVERIFY(w->isModified());
        // The path is given without an extension, yet ocean.tv must appear below, so Save As
        // appends .tv.
        m_dialogPath = m_dir->filePath(QStringLiteral("ocean")); // the default extension is added
        QVERIFY(w->mnuFileSaveAsClick());
        QCOMPARE(w->windowTitle(), QStringLiteral("Tintvale Studio - [ocean.tv]"));
        QVERIFY(!w->isModified());
        QVERIFY(QFile::exists(path));
    }
    auto w = makeWindow();
    QVERIFY(w->openSchemeFile(path));
    QCOMPARE(w->WheelColors()[0], MakeColor(10, 20, 30));
    QCOMPARE(w->favorites().count(), 2);
    QCOMPARE(w->favorites().at(0).Name, QStringLiteral("Deep"));
    // The favourite added without a name shows as its hex code: 200, 100, 0 gives C8, 64, 00, that
    // is #C86400.
    QCOMPARE(w->favorites().at(1).Name, QStringLiteral("#C86400"));
    QVERIFY(w->favorites().at(0).Selected);
    QCOMPARE(w->favorites().currentIndex(), 0);
    QVERIFY(!w->isModified());
    QCOMPARE(w->windowTitle(), QStringLiteral("Tintvale Studio - [ocean.tv]"));
    QVERIFY(m_messages.isEmpty());
    // Save writes back to the same file without a dialog.
    w->favorites().rename(0, QStringLiteral("Deeper"));
    // Reset so the check below proves that Save wrote to the stored path without asking for a
    // file.
    m_dialogs = 0;
    QVERIFY(w->mnuFileSaveClick());
    QCOMPARE(m_dialogs, 0);
    TSchemeData data;
    // The file is read straight from disk, so the rename must have reached the file and not only
    // the list.
    QCOMPARE(ReadSchemeFile(path, data), FavoritesError::None);
    QCOMPARE(data.Favorites.at(0).Name, QStringLiteral("Deeper"));
}

void tst_StudioFile::untitledSaveAlwaysAsks()
{
    auto w = makeWindow();
    m_dialogPath.clear(); // the user cancels
    // With no file yet, Save goes through the file choice; the empty path cancels it, so Save
    // returns false and the title stays untitled.
    QVERIFY(!w->mnuFileSaveClick());
    QCOMPARE(m_dialogs, 1);
    QCOMPARE(w->windowTitle(), QStringLiteral("Tintvale Studio - [untitled]"));
}

void tst_StudioFile::failedSaveKeepsState()
{
    auto w = makeWindow();
    w->favorites().AddColorsToFavorites(MakeColor(1, 2, 3));
    // This folder does not exist, so the write fails after the user has chosen a file.
    m_dialogPath = m_dir->filePath(QStringLiteral("no/such/folder/x.tv"));
    QVERIFY(!w->mnuFileSaveAsClick());
    // The text is compared word for word, so any change to the message must be made here too.
    QCOMPARE(m_messages, QStringList{QStringLiteral("An error has occured while saving the scheme file")});
    QVERIFY(w->isModified());
    QCOMPARE(w->windowTitle(), QStringLiteral("Tintvale Studio - [untitled]"));
}

// Cancel keeps the favourites and opens no dialog; No discards them; Yes saves through one file
// choice to kept.tv and then empties the list.
void tst_StudioFile::newAsksWhenModified_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("emptied");
    QTest::addColumn<int>("dialogs");
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << 0;
    QTest::newRow("no") << int(QMessageBox::No) << true << 0;
    QTest::newRow("yes saves first") << int(QMessageBox::Yes) << true << 1;
}

void tst_StudioFile::newAsksWhenModified()
{
    QFETCH(int, answer);
    QFETCH(bool, emptied);
    QFETCH(int, dialogs);
    auto w = makeWindow();
    w->favorites().AddColorsToFavorites(MakeColor(1, 2, 3));
    m_answer = answer;
    // Set for every row, but only the Yes row uses it; the save to an existing folder succeeds, so
    // New goes on.
    m_dialogPath = m_dir->filePath(QStringLiteral("kept.tv"));
    w->mnuFileNewClick();
    QCOMPARE(m_questions, QStringList{QStringLiteral("Your Favorite Colors have changed.  Save before creating a new scheme?")});
    QCOMPARE(w->favorites().isEmpty(), emptied);
    QCOMPARE(m_dialogs, dialogs);
    if (emptied) {
        QVERIFY(!w->isModified());
        QCOMPARE(w->windowTitle(), QStringLiteral("Tintvale Studio - [untitled]"));
    }
    // Unmodified: no question at all.
    m_questions.clear();
    w->mnuFileNewClick();
    // After an emptying row the window is unmodified and New asks nothing; after Cancel it is
    // still modified, so the same question comes once more.
    QCOMPARE(m_questions.size(), emptied ? 0 : 1);
}

void tst_StudioFile::openOfInvalidFileChangesNothing()
{
    // Eight bytes that ReadSchemeFile must reject as not being a scheme; the message checked below
    // confirms this.
    const QString bad = m_dir->filePath(QStringLiteral("bad.tv"));
    {
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\x02\x00\x00\x00\x00\x00\x00\x00", 8));
    }
    auto w = makeWindow();
    w->favorites().AddColorsToFavorites(MakeColor(9, 9, 9), QStringLiteral("Keep me"));
    // Captured so the test can show that the failed open left the base colour as it was.
    const TColor base = w->WheelColors()[0];
    QVERIFY(!w->openSchemeFile(bad));
    QCOMPARE(m_messages, QStringList{QStringLiteral("Not a valid Color Scheme File!")});
    QCOMPARE(w->favorites().count(), 1);
    QCOMPARE(w->favorites().at(0).Name, QStringLiteral("Keep me"));
    QCOMPARE(w->WheelColors()[0], base);
    // Still modified, because the favourite added above was never saved and the failed open did
    // not replace it.
    QVERIFY(w->isModified());
    m_messages.clear();
    // A file that is not there gives a different message from a file whose content is wrong.
    QVERIFY(!w->openSchemeFile(m_dir->filePath(QStringLiteral("missing.tv"))));
    QCOMPARE(m_messages, QStringList{QStringLiteral("An error has occured while opening the scheme file.")});
}

void tst_StudioFile::sessionSurvivesARestart()
{
    {
        auto w = makeWindow();
        w->favorites().AddColorsToFavorites(MakeColor(0, 0, 255), QStringLiteral("Blue"));
        // If the exit question comes, No closes the window without a Save As dialog, so only the
        // session file keeps the favourite.
        m_answer = QMessageBox::No;
        QVERIFY(w->close());
    }
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("session.tmp"))));
    auto w = makeWindow();
    QCOMPARE(w->favorites().count(), 1);
    QCOMPARE(w->favorites().at(0).Name, QStringLiteral("Blue"));
    // The favourite comes back from the session, but the window counts itself unmodified and
    // untitled.
    QVERIFY(!w->isModified());
    QCOMPARE(w->windowTitle(), QStringLiteral("Tintvale Studio - [untitled]"));
}

void tst_StudioFile::noSessionWhenNotRemembered()
{
    // Written before the window is made; with it off, closing a modified window leaves no
    // session.tmp.
    SettingsStore(ini()).writeBool(SettingKey::RememberScheme, false);
    {
        auto w = makeWindow();
        w->favorites().AddColorsToFavorites(MakeColor(0, 0, 255));
        QVERIFY(w->close());
    }
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("session.tmp"))));
}

void tst_StudioFile::exitQuestion_data()
{
    QTest::addColumn<bool>("warn");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("questions");
    // In the failing row, Yes leads to a save into a missing folder, so the window stays open and
    // a message reports the failure.
    QTest::addColumn<bool>("saveFails"); // the Save As dialog names a file in a folder that is not there
    QTest::newRow("cancel stays open") << true << int(QMessageBox::Cancel) << false << 1 << false;
    QTest::newRow("no closes") << true << int(QMessageBox::No) << true << 1 << false;
    // m_dialogPath stays empty from init in this row, so the Save As dialog is cancelled, yet the
    // window still closes.
    QTest::newRow("yes with cancelled dialog still closes") << true << int(QMessageBox::Yes) << true << 1 << false;
    QTest::newRow("yes with a failed save stays open") << true << int(QMessageBox::Yes) << false << 1 << true;
    // With the warning off, the Cancel answer is never used: no question is asked and the window
    // closes.
    QTest::newRow("no warning") << false << int(QMessageBox::Cancel) << true << 0 << false;
}

void tst_StudioFile::exitQuestion()
{
    QFETCH(bool, warn);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(int, questions);
    QFETCH(bool, saveFails);
    SettingsStore(ini()).writeBool(SettingKey::FavExitWarn, warn);
    auto w = makeWindow();
    w->favorites().AddColorsToFavorites(MakeColor(4, 5, 6), QStringLiteral("Unsaved"));
    m_answer = answer;
    // Only the failing row names a file; every other row leaves the path empty, so a Yes there
    // meets a cancelled dialog.
    if (saveFails)
        m_dialogPath = m_dir->filePath(QStringLiteral("gone/kept.tv"));
    QCOMPARE(w->close(), closes);
    QCOMPARE(m_messages.size(), saveFails ? 1 : 0); // the failure is told
    // No row removes the unsaved favourite, whether the window closes or not.
    QCOMPARE(w->favorites().count(), 1);
    QCOMPARE(m_questions.size(), questions);
    if (questions)
        QCOMPARE(m_questions.first(), QStringLiteral("Your current color scheme has changed.  Save before exiting?"));
    if (closes) {
        // The session keeps the unsaved favourite.
        TSchemeData session;
        // The session is read through the path the window reports, after close has written it.
        QCOMPARE(LoadSessionFile(w->sessionFilePath(), session), FavoritesError::None);
        QCOMPARE(session.Favorites.value(0).Name, QStringLiteral("Unsaved"));
    }
}

void tst_StudioFile::handOverAsksThenOpens()
{
    const QString path = m_dir->filePath(QStringLiteral("handed.tv"));
    // The scheme to hand over is written with SaveSchemeFile before any window exists.
    TSchemeData data;
    data.Favorites << TFavColor::fromColor(MakeColor(7, 8, 9), false);
    data.Favorites[0].Name = QStringLiteral("Handed");
    QCOMPARE(SaveSchemeFile(path, data), FavoritesError::None);
    auto w = makeWindow();
    w->favorites().AddColorsToFavorites(MakeColor(1, 1, 1));
    m_answer = QMessageBox::Cancel;
    w->receiveHandOver(path);
    QCOMPARE(m_questions, QStringList{QStringLiteral("Your current color scheme has changed.  Save before opening a new scheme?")});
    QCOMPARE(w->favorites().count(), 1);
    // Cancel leaves the current favourite, named by its hex code: 1, 1, 1 gives #010101.
    QCOMPARE(w->favorites().at(0).Name, QStringLiteral("#010101"));
    m_answer = QMessageBox::No;
    w->receiveHandOver(path);
    QCOMPARE(w->favorites().at(0).Name, QStringLiteral("Handed"));
    // A path that names no file is ignored without a question.
    w->favorites().AddColorsToFavorites(MakeColor(1, 1, 1));
    m_questions.clear();
    w->receiveHandOver(m_dir->filePath(QStringLiteral("gone.tv")));
    QVERIFY(m_questions.isEmpty());
}

// A scheme handed over while the Save As dialog is open waits until the
// dialog has closed: the file chosen for the favourites gets those
// favourites, and the handed-over scheme opens afterwards.
void tst_StudioFile::handOverWaitsForTheOpenDialog()
{
    const QString handed = m_dir->filePath(QStringLiteral("handed.tv"));
    TSchemeData data;
    data.Favorites << TFavColor::fromColor(MakeColor(7, 8, 9), false);
    data.Favorites[0].Name = QStringLiteral("Handed");
    QCOMPARE(SaveSchemeFile(handed, data), FavoritesError::None);
    const QString saved = m_dir->filePath(QStringLiteral("mine.tv"));
    auto w = makeWindow();
    w->favorites().AddColorsToFavorites(MakeColor(1, 1, 1), QStringLiteral("Mine"));
    // Replaces the file choice for this window only; w and handed are captured by reference and
    // outlive the dialog.
    m_user.choose = [&](const TUserDialogs::FileChoice&) {
        QDialog dialog(w.get()); // the dialog's own event loop runs while it is open
        // The zero-delay timer fires inside dialog.exec(), so the hand-over arrives while Save As
        // is still asking; the 20 ms timer then ends the dialog.
        QTimer::singleShot(0, &dialog, [&] { w->receiveHandOver(handed); });
        QTimer::singleShot(20, &dialog, &QDialog::accept);
        dialog.exec();
        return saved;
    };
    QVERIFY(w->mnuFileSaveAsClick());
    TSchemeData written;
    QCOMPARE(ReadSchemeFile(saved, written), FavoritesError::None);
    QCOMPARE(written.Favorites.value(0).Name, QStringLiteral("Mine"));
    // QTRY is needed because the handed-over scheme opens from the event loop after Save As has
    // returned.
    QTRY_COMPARE(w->favorites().at(0).Name, QStringLiteral("Handed"));
}

// Twenty files that are not schemes, handed over at once: one box names them all.
void tst_StudioFile::unreadableHandOversInOneBox()
{
    auto w = makeWindow();
    // Each file holds forty bytes of 0x7f and is handed over right after it is written, with no
    // event processing between them.
    for (int i = 0; i < 20; ++i) {
        const QString path = m_dir->filePath(QStringLiteral("noise%1.tv").arg(i));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(40, '\x7f'));
        f.close();
        w->receiveHandOver(path);
    }
    // Waits for the single box that reports every failure at once.
    QTRY_COMPARE(m_messages.size(), 1);
    // RecordingDialogs also keeps each box's icon and detail text, which hold the file names.
    QCOMPARE(m_user.boxes.last().icon, QMessageBox::Warning);
    const QString detail = m_user.boxes.last().detail;
    for (int i = 0; i < 20; ++i)
        QVERIFY2(detail.contains(QStringLiteral("noise%1.tv").arg(i)), qPrintable(detail));
}

void tst_StudioFile::historyNavigation()
{
    auto w = makeWindow();
    QToolButton* back = w->findChild<QToolButton*>(QStringLiteral("tbBack"));
    QToolButton* forward = w->findChild<QToolButton*>(QStringLiteral("tbForward"));
    QAction* undo = w->findChild<QAction*>(QStringLiteral("mnuEditUndo"));
    QVERIFY(!back->isEnabled());
    const TColor a = MakeColor(10, 0, 0), b = MakeColor(20, 0, 0), c = MakeColor(30, 0, 0);
    w->SetBaseColor(a);
    w->SetBaseColor(b);
    w->SetBaseColor(c);
    // History holds the start-up colour before any commit, so three commits give a count of four.
    QCOMPARE(w->history().count(), 4); // the start-up colour, A, B, C
    QVERIFY(back->isEnabled());
    QVERIFY(!forward->isEnabled());
    back->click();
    // The back button and the undo action move through the same history: C to B, then B to A.
    undo->trigger();
    QCOMPARE(w->WheelColors()[0], a);
    QVERIFY(forward->isEnabled());
    QCOMPARE(w->history().count(), 4);
    // Committing the colour that is already the base colour records nothing.
    w->SetBaseColor(a);
    QCOMPARE(w->history().count(), 4);
    w->SetBaseColor(MakeColor(40, 0, 0));
    // Committing a new colour at A drops the forward entries B and C and appends the new one:
    // start-up, A, new gives three.
    QCOMPARE(w->history().count(), 3);
    QVERIFY(!forward->isEnabled());
}

void tst_StudioFile::mouseWheelScrollsFavorites()
{
    auto w = makeWindow();
    auto* bar = w->findChild<QScrollBar*>(QStringLiteral("sbFavs"));
    QVERIFY(bar);
    auto wheel = [&](int delta) {
        // Sent to the main window at 100, 100 and not to the scroll bar, so the window must route
        // the wheel to the favourites.
        QWheelEvent e(QPointF(100, 100), w->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w.get(), &e);
    };
    wheel(-120);
    QCOMPARE(bar->value(), 0); // disabled: nothing happens
    for (int i = 0; i < 10; ++i)
        w->favorites().AddColorsToFavorites(MakeColor(i, i, i));
    QVERIFY(bar->isEnabled());
    bar->setValue(0);
    wheel(-120);
    // One notch of -120 moves the bar by 60; a delta of 1 leaves it at 60; +120 brings it back to
    // 0.
    QCOMPARE(bar->value(), 60);
    wheel(1);
    QCOMPARE(bar->value(), 60);
    wheel(120);
    QCOMPARE(bar->value(), 0);
}

void tst_StudioFile::dropOnBaseSwatchSetsBase()
{
    auto w = makeWindow();
    QWidget* base = w->findChild<QWidget*>(QStringLiteral("pbBase"));
    // ColorMime::Make packs the colour with the source tag "wheel"; the unique_ptr keeps the data
    // alive for both events.
    std::unique_ptr<QMimeData> mime(ColorMime::Make(MakeColor(0x12, 0x34, 0x56), QStringLiteral("wheel")));
    // The enter event must be accepted first, since a real drag delivers a drop only after an
    // accepted enter.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(base, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(base, &drop);
    QCOMPARE(w->WheelColors()[0], MakeColor(0x12, 0x34, 0x56));
    // Plain "#RRGGBB" text from another program works too.
    QMimeData text;
    text.setText(QStringLiteral("#ABCDEF"));
    QDragEnterEvent enter2(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(base, &enter2);
    QVERIFY(enter2.isAccepted());
    QDropEvent drop2(QPointF(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(base, &drop2);
    QCOMPARE(w->WheelColors()[0], MakeColor(0xAB, 0xCD, 0xEF));
}

void tst_StudioFile::deleteKeyOnFocusButton()
{
    auto w = makeWindow();
    w->favorites().AddColorsToFavorites(MakeColor(1, 1, 1), QString(), true);
    QWidget* dummy = w->findChild<QWidget*>(QStringLiteral("cmdDummy"));
    // The Delete key goes to cmdDummy, the button named here, and must remove the one favourite
    // added above.
    QTest::keyClick(dummy, Qt::Key_Delete);
    QVERIFY(w->favorites().isEmpty());
}

void tst_StudioFile::nameStyleAppliedFromPreferences()
{
    auto w = makeWindow();
    w->favorites().AddColorsToFavorites(MakeColor(255, 0, 0));
    w->favorites().AddColorsToFavorites(MakeColor(0, 0, 255), QStringLiteral("Brick"));
    // Set before the trigger because the options dialog runs modally; the timer fires inside its
    // loop, picks caption style 1 and presses OK.
    QTimer::singleShot(0, [&] {
        QDialog* d = w->findChild<QDialog*>(QStringLiteral("TfrmOptions"));
        d->findChild<QComboBox*>(QStringLiteral("cboCaption"))->setCurrentIndex(1);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    w->findChild<QAction*>(QStringLiteral("mnuEditOptions"))->trigger();
    // Style 1 renames the unnamed favourite to its comma-separated channels, while the named Brick
    // keeps its own name.
    QCOMPARE(w->favorites().at(0).Name, QStringLiteral("255,0,0"));
    QCOMPARE(w->favorites().at(1).Name, QStringLiteral("Brick"));
    QCOMPARE(SettingsStore(ini()).readInt(SettingKey::FavCaption), 1);
    w->favorites().AddColorsToFavorites(MakeColor(1, 2, 3));
    // Favourites added after the change follow the new style.
    QCOMPARE(w->favorites().at(2).Name, QStringLiteral("1,2,3"));
}

void tst_StudioFile::importWizardAddsSelectedColors()
{
    // A colour table of three colours (the rest of the 256 entries black).
    const QString act = m_dir->filePath(QStringLiteral("three.act"));
    {
        QFile f(act);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 768 bytes are 256 entries of three bytes, red, green and blue; only the first three
        // entries are filled.
        QByteArray bytes(768, '\0');
        const char rgb[9] = {char(255), 0, 0, 0, char(128), 0, 0, 0, char(200)};
        bytes.replace(0, 9, QByteArray(rgb, 9));
        f.write(bytes);
    }
    auto w = makeWindow();
    w->favorites().AddColorsToFavorites(MakeColor(9, 9, 9), QStringLiteral("Old"), true);
    // Runs inside the wizard's modal loop once the action below opens it; if the wizard is not
    // showing, nothing is done.
    QTimer::singleShot(0, [&] {
        QDialog* d = w->importWizard();
        if (!d->isVisible())
            return;
        // Row 3 of lstType is chosen, then Next is pressed three times, with the file path entered
        // on the page after the first.
        d->findChild<QListWidget*>(QStringLiteral("lstType"))->setCurrentRow(3);
        QPushButton* next = d->findChild<QPushButton*>(QStringLiteral("cmdNext"));
        next->click();
        d->findChild<QLineEdit*>(QStringLiteral("txtLocation"))->setText(act);
        next->click();
        next->click();
        d->reject(); // never left open, whatever happened
    });
    w->findChild<QAction*>(QStringLiteral("mnuFileImport"))->trigger();
    // At least four, since Old stays first and the three filled entries follow it in table order.
    QVERIFY(w->favorites().count() >= 4);
    QCOMPARE(w->favorites().at(1).Color, MakeColor(255, 0, 0));
    QCOMPARE(w->favorites().at(2).Color, MakeColor(0, 128, 0));
    QCOMPARE(w->favorites().at(3).Color, MakeColor(0, 0, 200));
    // After the import only the imported colours are selected; the earlier favourite is not.
    QVERIFY(!w->favorites().at(0).Selected);
    for (qsizetype i = 1; i < w->favorites().count(); ++i)
        QVERIFY(w->favorites().at(i).Selected);
    QVERIFY(w->isModified());
}

TV_REGISTER_TEST(tst_StudioFile);
#include "tst_StudioFile.moc"
