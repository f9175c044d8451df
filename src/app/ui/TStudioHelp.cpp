/*
 * Serves the Help commands: opening addresses, showing local help pages, running the update check
 * and showing the about box. Every address goes through open, which first tries the test hook or
 * else the desktop's URL handler. A local page then falls back to an in-app help window, and
 * anything else falls back to a message box showing the address. checkForUpdates starts the check,
 * disables the command and sets a busy cursor. updateAnswered undoes both, reports the verdict and
 * emits updateCheckFinished. The about box gets an open callback, so its link takes the same path.
 */
#include "TStudioHelp.h"

#include "HelpPages.h"
#include "TToolWindow.h"
#include "TUserDialogs.h"
#include "Version.h"
#include "paint/GdiPaint.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// The about box: borderless, 450 x 250, centred; a click on the picture
// closes it, the link opens the web site.
class TfrmAbout : public QDialog {
public:
    // The link's click goes through the `open` callback rather than straight to the desktop, so
    // the fallbacks of TStudioHelp::open apply to it too.
    TfrmAbout(const QUrl& home, std::function<void(const QUrl&)> open, QWidget* parent)
        : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    {
        setObjectName(QStringLiteral("TfrmAbout"));
        setFixedSize(450, 250);
        // The label shows only the host, while the href carries the full address.
        auto* link = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(home.toString(), home.host()), this);
        link->setObjectName(QStringLiteral("lblHome"));
        link->setCursor(Qt::PointingHandCursor);
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        QPalette white = link->palette();
        white.setColor(QPalette::Link, Qt::white); // readable on the gradient, as the other texts
        link->setPalette(white);
        connect(link, &QLabel::linkActivated, this, [open, home] { open(home); });
        link->adjustSize();
        // Bottom-right corner with 12 px and 10 px margins. For example, a 100 x 16 label lands at
        // (338, 224).
        link->move(450 - link->width() - 12, 250 - link->height() - 10);
        // Centres the fixed 450 x 250 box by subtracting half its size from the primary screen's
        // centre. Without a primary screen it stays where Qt puts it.
        if (const QScreen* s = QGuiApplication::primaryScreen())
            move(s->geometry().center() - QPoint(225, 125));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Deep enough everywhere that white text on it has a WCAG contrast
        // ratio above 5.
        QLinearGradient g(0, 0, 450, 250);
        g.setColorAt(0, QColor(178, 60, 0));
        g.setColorAt(0.5, QColor(150, 92, 0));
        g.setColorAt(1, QColor(0, 78, 156));
        p.fillRect(rect(), g);
        p.setPen(Qt::white);
        QFont title(QStringLiteral("Tahoma"));
        title.setPixelSize(30);
        title.setBold(true);
        p.setFont(title);
        p.drawText(QRect(24, 40, 400, 40), Qt::AlignLeft, QStringLiteral("Tintvale Studio"));
        QFont small(QStringLiteral("Tahoma"));
        small.setPixelSize(13);
        p.setFont(small);
        p.drawText(QRect(26, 86, 400, 20), Qt::AlignLeft, QStringLiteral("Version ") + QLatin1String(Version::kText));
        p.drawText(QRect(26, 106, 400, 20), Qt::AlignLeft, QStringLiteral("Colour schemes for the web and for print"));
        // A translucent black outline. The rect is shrunk by one pixel so that the right and
        // bottom edges fall inside the widget.
        p.setPen(QColor(0, 0, 0, 90));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // Any press, not only one on the picture, accepts the dialog and ends exec(). The link label
    // takes its own clicks first.
    void mousePressEvent(QMouseEvent*) override { accept(); }
};

} // namespace

TStudioHelp::TStudioHelp(SettingsStore settings, TUserDialogs& dialogs, QWidget* owner)
    : QObject(owner)
    , m_settings(std::move(settings))
    , m_owner(owner)
    , m_check(new Update::TUpdateCheck(this))
    , m_dialogs(&dialogs)
{
    // The check object is a child of this, and `finished` is connected once here. Every started
    // check ends in updateAnswered.
    connect(m_check, &Update::TUpdateCheck::finished, this, &TStudioHelp::updateAnswered);
}

void TStudioHelp::open(const QUrl& url)
{
    // A set hook replaces QDesktopServices entirely. Either way a false result means nothing
    // opened, and the fallbacks run.
    if (m_open ? m_open(url) : QDesktopServices::openUrl(url))
        return;
    // Local help pages fall back to the in-app window. A web address falls back to a box that
    // shows it as text.
    if (url.isLocalFile()) {
        showInHelpWindow(url);
        return;
    }
    m_dialogs->inform(m_owner, QStringLiteral("Tintvale Studio"),
                      QStringLiteral("No web browser could be started. The address is:\n\n") + url.toString());
}

// The help pages are plain local HTML, which a text browser shows with its
// links; a link out of the help goes to the browser (or the box) again.
void TStudioHelp::showInHelpWindow(const QUrl& page)
{
    // m_helpWindow is a QPointer, so it turns null when the window is destroyed, and the window is
    // then rebuilt. The browser is found again by its objectName.
    auto* window = static_cast<QWidget*>(m_helpWindow.data());
    QTextBrowser* text = window ? window->findChild<QTextBrowser*>(QStringLiteral("txtHelp")) : nullptr;
    if (!window) {
        // Escape and Ctrl+W close it, as the tool windows.
        window = new TToolWindow(QStringLiteral("TfrmHelp"), QStringLiteral("Tintvale Studio Help"), QSize(720, 560),
                                 m_owner, TToolWindow::Frame::Sizeable);
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        text = new QTextBrowser(window);
        text->setObjectName(QStringLiteral("txtHelp"));
        // With automatic link opening off, every click reaches anchorClicked. There a relative
        // link is resolved against the current page: "b.html" clicked on .../help/a.html becomes
        // .../help/b.html.
        text->setOpenLinks(false);
        layout->addWidget(text);
        connect(text, &QTextBrowser::anchorClicked, this, [this, text](const QUrl& link) {
            const QUrl target = text->source().resolved(link);
            if (target.isLocalFile())
                text->setSource(target);
            else
                open(target);
        });
        m_helpWindow = window;
    }
    // Each call reloads the page and brings the window to the front, whether it is new or reused.
    text->setSource(page);
    window->show();
    window->raise();
    window->activateWindow();
}

void TStudioHelp::showHelp()
{
    // activeWindow is null while the application is not active; PageFor is then given an empty
    // name.
    const QWidget* front = QApplication::activeWindow();
    const QString page = HelpPages::PageFor(front ? front->objectName() : QString());
    open(QUrl::fromLocalFile(QDir(HelpPages::Folder()).filePath(page)));
}

void TStudioHelp::openSitePage(const QString& path, bool https)
{
    // The host comes from the settings, so a changed site-host setting takes effect on the next
    // call.
    open(Update::SiteUrl(Update::SiteHost(m_settings), path, https));
}

void TStudioHelp::checkForUpdates(QAction* command)
{
    // A second request while a check runs is ignored, and the first command stays the one that
    // gets re-enabled.
    if (m_check->isRunning())
        return;
    // m_command is a QPointer: if the action is destroyed before the answer, re-enabling is
    // skipped.
    m_command = command;
    if (m_command)
        m_command->setEnabled(false);
    // Override cursors stack, so this push is matched by exactly one restore in updateAnswered.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Whether plain HTTP is allowed is read from the settings at each start.
    m_check->start(Update::SiteHost(m_settings), m_settings.readBool(SettingKey::UpdateAllowHttp));
}

QString TStudioHelp::VerdictText(Update::Verdict verdict)
{
    switch (verdict) {
    case Update::Verdict::Latest: return QStringLiteral("You are using the latest version of Tintvale Studio.");
    case Update::Verdict::Newer:
        return QStringLiteral("A new version of Tintvale Studio is available!\r\n\r\nWould you like to visit the website "
                              "now to learn more\r\nor download the latest release?");
    case Update::Verdict::Unreachable: return QStringLiteral("Unable to connect to the update server at this time.");
    case Update::Verdict::Unreadable: return QStringLiteral("The update server sent an answer this version cannot read.");
    }
    // Reached only for a value outside the four handled verdicts, and gives an empty text.
    return {};
}

void TStudioHelp::updateAnswered(Update::Verdict verdict, bool overHttps)
{
    // Undone before any box appears, so the box shows the normal cursor.
    QApplication::restoreOverrideCursor();
    if (m_command)
        m_command->setEnabled(true);
    const QString text = VerdictText(verdict);
    switch (verdict) {
    case Update::Verdict::Unreachable:
    case Update::Verdict::Unreadable:
        m_dialogs->inform(m_owner, QStringLiteral("Check for Updates..."), text, QMessageBox::Critical);
        break;
    case Update::Verdict::Latest: m_dialogs->inform(m_owner, QStringLiteral("Updates"), text); break;
    case Update::Verdict::Newer:
        // Only the Newer verdict asks a question, and only a Yes opens the release page.
        if (m_dialogs->show(m_owner, {QMessageBox::Information, QStringLiteral("Updates"), text, {},
                                      QMessageBox::Yes | QMessageBox::No})
            == QMessageBox::Yes)
            openSitePage(QStringLiteral("/studio_info.html"), overHttps); // where the answer came from
        break;
    }
    // Emitted after the box is closed, since inform and show both block until the user answers.
    emit updateCheckFinished(verdict);
}

void TStudioHelp::showAbout()
{
    // Shown modally; the link's callback routes through open, so the fallbacks apply.
    TfrmAbout about(Update::SiteUrl(Update::SiteHost(m_settings), QStringLiteral("/")), [this](const QUrl& u) { open(u); },
                    m_owner);
    about.exec();
}
