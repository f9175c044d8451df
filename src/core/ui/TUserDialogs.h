#pragma once

#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// What a window asks of the user: questions, messages and the choice of a
// file. One instance is handed to every window that asks (the main window,
// the wizards, the preview, print and picture windows); the studio's is
// Standard(), with the real boxes and dialogs, and tests hand in a stand-in
// that records what was asked and answers from a script.
//
// Every text of a box is shown as plain text: names and paths in it come
// from files and the network, and Qt would show a text that looks like HTML
// as rich text (a file named "<img src=...>.tv" would draw the picture).
class TUserDialogs {
public:
    virtual ~TUserDialogs() = default;

    struct Message {
        QMessageBox::Icon icon = QMessageBox::Information;
        QString title = QStringLiteral("Tintvale Studio");
        QString text;
        QString detail; // under the text (a file's path), empty for none
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        bool aboveAll = false; // application-modal and on top (a wizard's fetch finishing)
    };
    // Shows the box; the button chosen (Escape gives the escape button). With
    // TINTVALE_TRACE set in the environment, the real box first writes
    // "box: <text>" on stderr (for tests that drive the program from outside).
    virtual QMessageBox::StandardButton show(QWidget* parent, const Message& message);

    struct FileChoice {
        QString title;
        QString filter;             // "Color Scheme File (*.tv)"; several separated by ";;"
        QString defaultSuffix;      // without the dot
        QString suggested;          // the file a save dialog proposes, or the folder to start in
        QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
        bool confirmOverwrite = true; // save dialogs: ask before replacing a file
        // A dialog of the window's own (a picture preview beside the list),
        // set up by the caller; the title, filter and mode above still apply.
        std::function<std::unique_ptr<QFileDialog>(QWidget* parent)> makeDialog;
    };
    // The chosen path, empty when cancelled.
    virtual QString chooseFile(QWidget* parent, const FileChoice& choice);

    // The common forms of show().
    QMessageBox::StandardButton ask(QWidget* parent, const QString& title, const QString& text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No
                                                                           | QMessageBox::Cancel,
                                    QMessageBox::StandardButton defaultButton = QMessageBox::Yes);
    void inform(QWidget* parent, const QString& title, const QString& text,
                QMessageBox::Icon icon = QMessageBox::Information, const QString& detail = {});

    // The real boxes and dialogs.
    static TUserDialogs& Standard();

    // Sets every text of `box` (its text, informative and detailed text) to
    // plain text; for a box built elsewhere.
    static void MakePlain(QMessageBox& box);
};
