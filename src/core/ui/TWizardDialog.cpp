/*
 * Builds the shared wizard frame and connects its Back, Next and Cancel buttons. Pages are
 * switched by showing one page widget at a time. File choices and messages go through a
 * TUserDialogs, which is the standard one unless setDialogs replaced it. Derived wizards supply
 * cmdNextClick and call switchPage and finish as they move forward.
 */
#include "TWizardDialog.h"

#include "TUserDialogs.h"
#include "WizardFrame.h"

#include <QPushButton>

TWizardDialog::TWizardDialog(QWidget* parent, Qt::WindowFlags flags, const char* objectName, const QString& title,
                             const QPixmap& side, int pageCount)
    : QDialog(parent, flags)
    , m_dialogs(&TUserDialogs::Standard())
{
    setObjectName(QLatin1String(objectName));
    setWindowTitle(title);
    const WizardFrame frame = BuildWizardFrame(this, side, pageCount);
    cmdBack = frame.cmdBack;
    cmdNext = frame.cmdNext;
    cmdCancel = frame.cmdCancel;
    m_pages = frame.pages;
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNextClick(); });
    connect(cmdBack, &QPushButton::clicked, this, [this] { cmdBackClick(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancelClick(); });
}

QString TWizardDialog::messageCaption() { return QStringLiteral("Tintvale Studio"); }

void TWizardDialog::switchPage(int n)
{
    m_page = n;
    for (int i = 0; i < pageCount(); ++i)
        m_pages[i]->setVisible(i + 1 == n);
    cmdBack->setEnabled(n > 1);
    cmdNext->setText(n == pageCount() ? QStringLiteral("Finish") : QStringLiteral("Next >"));
}

void TWizardDialog::finish()
{
    // pageCount() + 1 marks a finished run, and currentPage() reports it while the window closes.
    m_page = pageCount() + 1;
    accept();
}

void TWizardDialog::cmdBackClick()
{
    if (m_page > 1)
        switchPage(m_page - 1);
}

void TWizardDialog::cmdCancelClick() { reject(); }

QString TWizardDialog::askForFile(const QString& title, const QString& filter, const QString& extension,
                                  QFileDialog::AcceptMode mode)
{
    TUserDialogs::FileChoice choice;
    choice.title = title;
    // Only the text before '|' is kept: "Scheme (*.tv)|*.tv" gives "Scheme (*.tv)". When there is
    // no '|', indexOf returns -1 and left(-1) keeps the whole string.
    choice.filter = filter.left(filter.indexOf(QLatin1Char('|')));
    // Both ".tv" and "tv" give the suffix "tv".
    choice.defaultSuffix = extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension;
    choice.mode = mode;
    // Save dialogs started from a wizard never ask before replacing a file.
    choice.confirmOverwrite = false;
    return m_dialogs->chooseFile(this, choice);
}

void TWizardDialog::showMessage(const Message& message)
{
    TUserDialogs::Message box;
    box.icon = message.icon;
    box.title = message.caption;
    box.text = message.text;
    box.aboveAll = message.aboveAll;
    // No buttons are set, so the box keeps the Message default of a single OK button.
    m_dialogs->show(this, box);
}

void TWizardDialog::showFileError(const QString& text)
{
    showMessage({QMessageBox::Warning, messageCaption(), text, false});
}
