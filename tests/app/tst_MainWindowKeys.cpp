// The main window as a new user meets it: saves that must not be skipped,
// keys in the base-colour boxes, texts that must fit, the favourites after
// an import and a window that must stay on the screen.
#include "SettingsStore.h"
#include "TColorHistory.h"
#include "TFavoritesList.h"
#include "TfrmImport.h"
#include "RecordingDialogs.h"
#include "TfrmStudioMain.h"

#include "HSLUtils.h"
#include "TestRegistry.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

class tst_MainWindowKeys : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cancelledSaveCancelsWhatFollows_data();
    void cancelledSaveCancelsWhatFollows();
    void undoRedoWinInTheBoxes_data();
    void undoRedoWinInTheBoxes();
    void tabLeavesTheBoxes();
    void barsTakeTheKeys_data();
    void barsTakeTheKeys();
    void deleteInTheHexBox();
    void websafeTextsFit_data();
    void websafeTextsFit();
    void importShowsTheNewColours();
    void positionOffEveryScreen();
    void fileErrorsNameTheFile_data();
    void fileErrorsNameTheFile();

private:
    std::unique_ptr<TfrmStudioMain> makeWindow();
    QString ini() const { return m_dir->filePath(QStringLiteral("tvstudio.ini")); }
    template <class T> T* child(QWidget* w, const char* name) { return w->findChild<T*>(QLatin1String(name)); }
    std::unique_ptr<QTemporaryDir> m_dir;
    RecordingDialogs m_user; // file dialogs always cancelled
};

// Qt Test runs init before every test function. A new temporary folder means each test starts with
// no settings file. A fresh RecordingDialogs means no answers, choosers or recorded dialogs carry
// over from the previous test.
void tst_MainWindowKeys::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_user = RecordingDialogs();
}

// Builds the window on this test's own settings file and dialogs. It then makes the window active
// so that key clicks reach its focused widget; the key tests still wait for activation before
// typing.
std::unique_ptr<TfrmStudioMain> tst_MainWindowKeys::makeWindow()
{
    TfrmStudioMain::Options o;
    o.settingsPath = ini();
    o.dialogs = &m_user;
    auto w = std::make_unique<TfrmStudioMain>(o);
    w->show();
    QApplication::setActiveWindow(w.get());
    return w;
}

// "Yes, save first" and then a cancelled Save As: the favourites stay.
void tst_MainWindowKeys::cancelledSaveCancelsWhatFollows_data()
{
    QTest::addColumn<int>("command");
    QTest::newRow("new") << 0;
    QTest::newRow("open") << 1;
    QTest::newRow("hand-over") << 2;
}

// A favourite added but not saved makes the window ask whether to save first. answerAll(Yes)
// accepts, the Save As dialog is cancelled, and the command must then stop rather than clear or
// replace the favourites.
void tst_MainWindowKeys::cancelledSaveCancelsWhatFollows()
{
    QFETCH(int, command);
    const QString other = m_dir->filePath(QStringLiteral("other.tv"));
    QFile::copy(QFINDTESTDATA("tst_MainWindowKeys.cpp"), other); // any existing file: never reached
    auto w = makeWindow();
    w->favorites().AddColorsToFavorites(MakeColor(1, 2, 3), QStringLiteral("Unsaved"));
    m_user.answerAll(QMessageBox::Yes);
    // Rows 0, 1 and 2 stand for File New, File Open and a hand-over of the copied file.
    if (command == 0)
        w->mnuFileNewClick();
    else if (command == 1)
        w->mnuFileOpenClick();
    else
        w->receiveHandOver(other);
    QCOMPARE(m_user.fileDialogs.size(), 1); // the Save As dialog only
    QCOMPARE(w->favorites().count(), 1);
    QCOMPARE(w->favorites().at(0).Name, QStringLiteral("Unsaved"));
    QVERIFY(w->isModified());
}

void tst_MainWindowKeys::undoRedoWinInTheBoxes_data()
{
    QTest::addColumn<QString>("box");
    for (const char* name : {"txtR", "txtG", "txtB", "txtS", "txtL", "txtHex"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Two base colours give the history one step back. Ctrl+Z and Ctrl+Y, pressed inside a line edit
// that would otherwise undo its own text, must move the window's base colour (wheel colour 0) back
// to 10,20,30 and forward to 40,50,60.
void tst_MainWindowKeys::undoRedoWinInTheBoxes()
{
    QFETCH(QString, box);
    auto w = makeWindow();
    w->SetBaseColor(MakeColor(10, 20, 30));
    w->SetBaseColor(MakeColor(40, 50, 60));
    auto* edit = w->findChild<QLineEdit*>(box);
    edit->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w->WheelColors()[0], MakeColor(10, 20, 30));
    QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(w->WheelColors()[0], MakeColor(40, 50, 60));
}

void tst_MainWindowKeys::tabLeavesTheBoxes()
{
    auto w = makeWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // Each bar comes before its box.
    const char* const order[] = {"txtR", "pbG", "txtG", "pbB", "txtB", "pbS", "txtS", "pbL", "txtL", "txtHex"};
    child<QLineEdit>(w.get(), order[0])->setFocus();
    for (int i = 1; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(order[i]));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != child<QLineEdit>(w.get(), "txtHex"));
    child<QLineEdit>(w.get(), "txtS")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("pbS"));
}

// A focused bar moves with the keys and sets the base colour as a drag
// does; a screen reader hears its name and value.
void tst_MainWindowKeys::barsTakeTheKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("green");
    QTest::newRow("Home") << int(Qt::Key_Home) << 0;
    QTest::newRow("End") << int(Qt::Key_End) << 255;
    QTest::newRow("Left") << int(Qt::Key_Left) << 101;
    QTest::newRow("Right") << int(Qt::Key_Right) << 103;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 92;
}

// The base colour 255,102,0 puts green at 102. The rows expect Left and Right to step by 1 (101,
// 103), Page Down by 10 (92), and Home and End to jump to 0 and 255. The edit box and the bar's
// accessible value must follow.
void tst_MainWindowKeys::barsTakeTheKeys()
{
    QFETCH(int, key);
    QFETCH(int, green);
    auto w = makeWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->SetBaseColor(MakeColor(255, 102, 0));
    auto* bar = child<QWidget>(w.get(), "pbG");
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key(key));
    QCOMPARE(GreenOf(w->WheelColors()[0]), green);
    QCOMPARE(child<QLineEdit>(w.get(), "txtG")->text(), QString::number(green));
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(bar);
    QVERIFY(spoken);
    QCOMPARE(spoken->text(QAccessible::Name), QStringLiteral("Green"));
    QCOMPARE(spoken->valueInterface()->currentValue().toInt(), green);
    // The base swatch's accessible name carries the current colour as hex, so it must change along
    // with the bar.
    QCOMPARE(QAccessible::queryAccessibleInterface(child<QWidget>(w.get(), "pbBase"))->text(QAccessible::Name),
             QStringLiteral("Base color, #") + HSLUtils::ColorToHex(w->WheelColors()[0]));
}

// A new window's hex box reads FF6600. With the cursor after "FF", Delete gives FF600; typing 3
// there gives FF3600, which must become the base colour 0xFF3600.
void tst_MainWindowKeys::deleteInTheHexBox()
{
    auto w = makeWindow();
    auto* hex = child<QLineEdit>(w.get(), "txtHex");
    hex->setFocus();
    hex->setCursorPosition(2);
    QTest::keyClick(hex, Qt::Key_Delete);
    QCOMPARE(hex->text(), QStringLiteral("FF600"));
    QTest::keyClicks(hex, QStringLiteral("3"));
    QCOMPARE(hex->text(), QStringLiteral("FF3600"));
    QCOMPARE(w->WheelColors()[0], MakeColor(0xFF, 0x36, 0x00));
}

void tst_MainWindowKeys::websafeTextsFit_data()
{
    // Mode 0 and mode 1 are the two settings the rows are named after, each tried with a colour
    // that qualifies and one that does not.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("color");
    QTest::newRow("websafe") << 0 << 0x0066FF;
    QTest::newRow("not websafe") << 0 << 0x112233;
    QTest::newRow("WebSmart") << 1 << 0x1166FF;
    QTest::newRow("not WebSmart") << 1 << 0x123456;
}

// The status line ends where the base column does (the matching colours
// begin at 162): every word of it is readable.
void tst_MainWindowKeys::websafeTextsFit()
{
    QFETCH(int, mode);
    QFETCH(int, color);
    // The mode is written to the settings file before the window exists, so the window starts in
    // that mode.
    SettingsStore(ini()).writeInt(SettingKey::WebsafeMode, mode);
    auto w = makeWindow();
    w->SetBaseColor(ColorFromValue(std::uint32_t(color)));
    auto* label = child<QLabel>(w.get(), "lblWebsafe");
    // The right end of the text is the label's left edge in central-widget coordinates plus the
    // text's width in the label's font.
    const int right = label->mapTo(w->centralWidget(), QPoint(0, 0)).x()
                      + QFontMetrics(label->font()).horizontalAdvance(label->text());
    QVERIFY2(right <= 162, qPrintable(QStringLiteral("%1 ends at %2").arg(label->text()).arg(right)));
}

void tst_MainWindowKeys::importShowsTheNewColours()
{
    // A 768-byte file of 256 RGB triples: red i, green 255-i, blue i/2. For example, i=10 gives
    // 10,245,5.
    const QString act = m_dir->filePath(QStringLiteral("ramp.act"));
    {
        QFile f(act);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray bytes;
        for (int i = 0; i < 256; ++i)
            bytes += QByteArray(1, char(i)) + char(255 - i) + char(i / 2);
        f.write(bytes);
    }
    auto w = makeWindow();
    auto* bar = child<QScrollBar>(w.get(), "sbFavs");
    // mnuFileImportClick does not return while the wizard is open, so the wizard is driven from a
    // zero-delay timer. That timer runs inside the wizard's own event loop: pick type row 3, Next,
    // set the file, then Next twice.
    QTimer::singleShot(0, [&] {
        QDialog* d = w->importWizard();
        d->findChild<QListWidget*>(QStringLiteral("lstType"))->setCurrentRow(3);
        QPushButton* next = d->findChild<QPushButton*>(QStringLiteral("cmdNext"));
        next->click();
        d->findChild<QLineEdit*>(QStringLiteral("txtLocation"))->setText(act);
        next->click();
        next->click();
        d->reject(); // never left open, whatever happened
    });
    // Afterwards more than ten favourites must exist, and the favourites scroll bar must be
    // enabled and scrolled to its end so the imported colours are in view.
    w->mnuFileImportClick();
    QVERIFY(w->favorites().count() > 10);
    QVERIFY(bar->isEnabled());
    QCOMPARE(bar->value(), bar->maximum());
}

void tst_MainWindowKeys::positionOffEveryScreen()
{
    {
        QFile f(ini());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A saved position far off every screen, to the right and above.
        f.write("[Main]\nLeft=99999\nTop=-10000\n");
    }
    auto w = makeWindow();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The whole window frame must lie inside the primary screen's available area.
    QVERIFY2(available.contains(QRect(w->pos(), w->size())),
             qPrintable(QStringLiteral("window at %1,%2").arg(w->x()).arg(w->y())));
    w->close();
    // Closing saves the corrected position, not the one that was read.
    QVERIFY(SettingsStore(ini()).readInt(SettingKey::MainLeft) < available.right());
}

void tst_MainWindowKeys::fileErrorsNameTheFile_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("save") << true;
    QTest::newRow("open") << false;
}

// A file that cannot be written or read is named in a warning, not a notice.
void tst_MainWindowKeys::fileErrorsNameTheFile()
{
    QFETCH(bool, save);
    // Saving targets folders that do not exist. Opening reads a 300-byte file of 0x7f bytes.
    const QString path = save ? m_dir->filePath(QStringLiteral("no/such/folder/x.tv")) : m_dir->filePath(QStringLiteral("noise.tv"));
    if (!save) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(300, '\x7f'));
    }
    TfrmStudioMain::Options o;
    o.settingsPath = ini();
    // Every file dialog returns path, and realBoxes lets a real QMessageBox appear, which the
    // timer below finds as the active modal widget.
    m_user.choose = [&](const TUserDialogs::FileChoice&) { return path; };
    m_user.realBoxes = true;
    o.dialogs = &m_user;
    TfrmStudioMain w(o);
    w.show();
    w.favorites().AddColorsToFavorites(MakeColor(1, 2, 3));
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString named;
    // The timer fires inside the message box's modal loop. It records the icon and text, then
    // accepts so the failing call can return.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            icon = box->icon();
            named = box->text() + box->informativeText();
            box->accept();
        }
    });
    // Both calls report failure by returning false.
    if (save)
        QVERIFY(!w.mnuFileSaveAsClick());
    else
        QVERIFY(!w.openSchemeFile(path));
    QCOMPARE(icon, QMessageBox::Warning);
    QVERIFY2(named.contains(QFileInfo(path).fileName()), qPrintable(named));
    // The failed save or open leaves the one favourite in place.
    QCOMPARE(w.favorites().count(), 1);
}

TV_REGISTER_TEST(tst_MainWindowKeys);
#include "tst_MainWindowKeys.moc"
