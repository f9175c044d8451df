/*
 * Shows the standard boxes and dialogs. show() builds a modal QMessageBox from a Message, sets all
 * its labels to plain text and runs it. chooseFile() sets up a QFileDialog, which is the caller's
 * own when makeDialog is set, and returns the first selected path. ask() and inform() fill a
 * Message and go through show(), so an override of show() also receives them. Standard() returns a
 * single function-local static instance.
 */
#include "TUserDialogs.h"

#include <QLabel>

#include <cstdio>

QMessageBox::StandardButton TUserDialogs::show(QWidget* parent, const Message& m)
{
    QMessageBox box(m.icon, m.title, m.text, m.buttons, parent);
    box.setTextFormat(Qt::PlainText);
    if (!m.detail.isEmpty())
        box.setInformativeText(m.detail);
    if (m.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(m.defaultButton);
    // aboveAll makes the box block every window of the application and keeps it on top.
    if (m.aboveAll) {
        box.setWindowModality(Qt::ApplicationModal);
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }
    // This runs after setInformativeText, so the label created for the informative text is among
    // the children that are set to plain text.
    MakePlain(box);
    // A path or an address in a box can be copied.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // For the tests that drive the studio from outside: with TINTVALE_TRACE
    // set, a line on stderr says a box is about to wait for an answer.
    static const bool trace = qEnvironmentVariableIsSet("TINTVALE_TRACE");
    if (trace)
        std::fprintf(stderr, "box: %s\n", qPrintable(m.text));
    // exec() returns the clicked standard button as an int, which is cast back here.
    return QMessageBox::StandardButton(box.exec());
}

QString TUserDialogs::chooseFile(QWidget* parent, const FileChoice& c)
{
    // Without makeDialog a plain QFileDialog is created; in both cases the unique_ptr deletes the
    // dialog on return.
    std::unique_ptr<QFileDialog> dialog = c.makeDialog ? c.makeDialog(parent) : std::make_unique<QFileDialog>(parent);
    dialog->setWindowTitle(c.title);
    if (!c.filter.isEmpty())
        dialog->setNameFilters(c.filter.split(QStringLiteral(";;")));
    dialog->setAcceptMode(c.mode);
    // Open dialogs accept only an existing file. Save dialogs instead set DontConfirmOverwrite to
    // the opposite of confirmOverwrite.
    if (c.mode == QFileDialog::AcceptOpen)
        dialog->setFileMode(QFileDialog::ExistingFile);
    else
        dialog->setOption(QFileDialog::DontConfirmOverwrite, !c.confirmOverwrite);
    if (!c.defaultSuffix.isEmpty())
        dialog->setDefaultSuffix(c.defaultSuffix);
    if (!c.suggested.isEmpty())
        dialog->selectFile(c.suggested);
    // A cancelled dialog, or an accepted one with nothing selected, gives an empty string.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().first();
}

QMessageBox::StandardButton TUserDialogs::ask(QWidget* parent, const QString& title, const QString& text,
                                              QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton)
{
    Message m;
    m.icon = QMessageBox::Question;
    m.title = title;
    m.text = text;
    m.buttons = buttons;
    m.defaultButton = defaultButton;
    return show(parent, m);
}

void TUserDialogs::inform(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon,
                          const QString& detail)
{
    Message m;
    m.icon = icon;
    m.title = title;
    m.text = text;
    m.detail = detail;
    show(parent, m);
}

TUserDialogs& TUserDialogs::Standard()
{
    static TUserDialogs dialogs;
    return dialogs;
}

void TUserDialogs::MakePlain(QMessageBox& box)
{
    box.setTextFormat(Qt::PlainText);
    // The informative text has a label of its own, which guesses the format.
    for (QLabel* label : box.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
}
