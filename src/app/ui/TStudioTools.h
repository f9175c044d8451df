#pragma once

#include "ExportGroups.h"
#include "SettingsStore.h"
#include "TColor.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>

#include <array>
#include <functional>

class QToolButton;
class QWidget;
class TStudioSession;
class TStudioViews;
class TToolWindow;
class TUserDialogs;
class TfrmAnalyzer;
class TfrmMixer;
class TfrmPantone;
class TfrmPicScheme;
class TfrmPreview;
class TfrmTints;
class TfrmPrint;
class TfrmScreenPicker;

// The tool windows of the main window and their toolbar buttons: one table
// of {tool, toggle button, factory}. A window is built when it is first
// wanted, so start-up does not pay for it; it then behaves as if it had been
// there from the start: the mixer's start colour is the base colour the
// session started with, and every window takes its settings as they were at
// start-up. A window that was never built keeps those keys untouched at close.
//
// A toggle button is down exactly while its window is shown: pressing it
// shows the window (the mixer takes the working colour, the analyzer
// refreshes), releasing it hides the window, and closing the window raises
// the button. The Tools menu's entries show the window and press its button.
class TStudioTools : public QObject {
    Q_OBJECT
public:
    enum class Tool { Analyzer, Mixer, Pantone, Picture, Preview, Tints, Count };

    TStudioTools(TStudioSession& session, TStudioViews& views, SettingsStore settings, QWidget* owner);
    ~TStudioTools() override;

    // Where the tool windows' boxes and file dialogs go, now and when built.
    void setDialogs(TUserDialogs& dialogs);

    // The toolbar's toggle buttons; call once, after start-up.
    void attach(const QHash<QString, QToolButton*>& buttons);

    // A Tools menu entry: shows the tool as it was and presses its button.
    void show(Tool tool);
    // Its toggle button clicked: down shows the tool, up hides it.
    void buttonClicked(Tool tool, bool down);

    void showMixer() { show(Tool::Mixer); }
    void showPantone() { show(Tool::Pantone); }

    // Print...: a new print window each time, shown modeless, destroyed when
    // it closes; the latest one while it lives.
    TfrmPrint* showPrint();
    TfrmPrint* printWindow() const;
    // The four colour groups of the export and the print window, in order.
    ExportGroups colorGroups();

    // Screen Color Picker (F3): hides the tool windows and the main window,
    // waits for the screen to repaint without them (150 ms), freezes the
    // desktop and shows the picker. A pick makes the pixel the base colour;
    // after a pick or Escape the tool windows whose toggle button is down and
    // the main window come back, the lookup stays hidden. Where a program may
    // not read the screen (Wayland), the desktop portal picks instead.
    void startPicking();
    TfrmScreenPicker* screenPicker();

    // The mixer's colours (steps + 2), the export's and print's mixer group.
    QList<TColor> mixerColors();
    // The keys the tool windows built in this run write at close.
    QList<QPair<SettingKey, QString>> closingSettings() const;

    TfrmMixer* mixer();
    TfrmAnalyzer* analyzer();
    TfrmPantone* pantone();
    TfrmPicScheme* picture();
    TfrmPreview* preview();
    TfrmTints* tints();

private:
    struct Slot {
        const char* button = nullptr;                     // the toggle button's objectName; null for none
        std::function<TToolWindow*()> make = {};          // builds the window
        std::function<void(TToolWindow*)> beforeShow = {}; // every time it is shown (may be empty)
        std::function<void(TToolWindow*)> fromButton = {}; // when its button shows it (may be empty)
        bool activate = false;                            // takes the focus when shown
        QPointer<QToolButton> toggle = {};
        QPointer<TToolWindow> window = {};
    };
    Slot& slot(Tool tool) { return m_slots[size_t(tool)]; }
    TToolWindow* window(Tool tool);
    template <class W>
    W* typed(Tool tool);
    void present(Slot& s);
    void hideForPicking();
    void showAfterPicking();

    TStudioSession& m_session;
    TStudioViews& m_views;
    SettingsStore m_settings;
    QWidget* m_owner;
    TUserDialogs* m_dialogs = nullptr;
    TColor m_startColor;
    std::array<Slot, size_t(Tool::Count)> m_slots;
    QPointer<TfrmPrint> m_print;
    QPointer<TfrmScreenPicker> m_picker;
    bool m_picking = false;
};
