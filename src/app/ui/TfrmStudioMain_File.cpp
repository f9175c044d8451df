// Scheme documents: New, Open, Save, Save As, the caption, the questions
// asked before unsaved changes would be lost, and the two wizards.
#include "TfrmStudioMain.h"

#include "ExportGroups.h"
#include "TStudioTools.h"
#include "FavoritesError.h"
#include "ImportTarget.h"
#include "TColorHistory.h"
#include "TFavoritesList.h"
#include "TFavoritesPanel.h"
#include "TSchemeDocument.h"
#include "TStudioSession.h"
#include "TfrmExport.h"
#include "TfrmImport.h"
#include "TUserDialogs.h"
#include "WebImport.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {
// The one filter serves both the Open and the Save dialog; chooseFile pairs it with the default
// suffix "tv".
const QString kSchemeFilter = QStringLiteral("Color Scheme File (*.tv)");
}

// A file that could not be read or written: the message with the warning
// icon, the file named under it.
void TfrmStudioMain::warnAboutFile(const QString& text, const QString& path)
{
    // The path is made absolute and shown with the platform's separators, so a relative "warm.tv"
    // is shown resolved against the current directory.
    warnAboutFiles(text, QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

void TfrmStudioMain::warnAboutFiles(const QString& text, const QString& files)
{
    // The files text goes into the message box as its extra text under the message; warnAboutFile
    // is the one-file form of this.
    m_dialogs->inform(this, QStringLiteral("Tintvale Studio"), text, QMessageBox::Warning, files);
}

// Only the save dialog gets AcceptSave and a suggested name; the open dialog keeps the default
// mode. Callers treat an empty result as a cancelled dialog.
QString TfrmStudioMain::chooseFile(bool save, const QString& suggested)
{
    TUserDialogs::FileChoice c;
    c.title = save ? QStringLiteral("Save Color Scheme") : QStringLiteral("Open Color Scheme");
    c.filter = kSchemeFilter;
    c.defaultSuffix = QStringLiteral("tv");
    if (save) {
        c.mode = QFileDialog::AcceptSave;
        c.suggested = suggested;
    }
    return m_dialogs->chooseFile(this, c);
}

void TfrmStudioMain::updateCaption()
{
    setWindowTitle(document().caption());
}

// Yes saves first, and a save that did not happen (a cancelled dialog, a
// failed write) stops what was to follow, so the favourites are never lost.
bool TfrmStudioMain::askToSaveFirst(const QString& question)
{
    // With nothing modified, the caller goes ahead without a question.
    if (!isModified())
        return true;
    const int answer = ask(question);
    // Any answer other than Cancel or Yes goes ahead and drops the changes.
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Yes)
        return mnuFileSaveClick();
    return true;
}

bool TfrmStudioMain::openSchemeFile(const QString& path)
{
    return openScheme(path, [this](const QString& message, const QString& file) { warnAboutFile(message, file); });
}

bool TfrmStudioMain::openScheme(const QString& path,
                                const std::function<void(const QString&, const QString&)>& failed)
{
    // The file's colours are loaded into the favourites list. When it opened, each message is only
    // a notice; when it did not, each one goes to the failed handler with the path.
    const TSchemeDocument::OpenOutcome outcome = document().open(path, favorites());
    for (const QString& message : outcome.messages) {
        if (outcome.opened)
            inform(message); // the notice of an old file converted
        else
            failed(message, path);
    }
    // After a failed open, the base colour and the caption are left as they were.
    if (!outcome.opened)
        return false;
    SetBaseColor(outcome.baseColor);
    updateCaption();
    return true;
}

bool TfrmStudioMain::saveSchemeAs(const QString& fileName, const QString& path)
{
    // The favourites and the session's base colour are written under the given name. On an error,
    // the caption keeps the old name.
    const FavoritesError e = document().save(fileName, path, favorites(), m_session->baseColor());
    if (e != FavoritesError::None) {
        warnAboutFile(FavoritesErrorText(e), path);
        return false;
    }
    updateCaption();
    return true;
}

// Both Cancelled and Failed give false, which is how askToSaveFirst tells that no save happened.
bool TfrmStudioMain::mnuFileSaveClick() { return saveScheme() == SaveOutcome::Saved; }
bool TfrmStudioMain::mnuFileSaveAsClick() { return saveSchemeAsChosen() == SaveOutcome::Saved; }

TfrmStudioMain::SaveOutcome TfrmStudioMain::saveScheme()
{
    // An untitled document has no path to write to, so Save turns into Save As.
    if (document().isUntitled())
        return saveSchemeAsChosen();
    return saveSchemeAs(document().fileName(), document().filePath()) ? SaveOutcome::Saved : SaveOutcome::Failed;
}

TfrmStudioMain::SaveOutcome TfrmStudioMain::saveSchemeAsChosen()
{
    // Untitled "Scheme1" suggests "Scheme1.tv"; a titled document suggests its current full path.
    const QString suggested = document().isUntitled() ? document().fileName() + QStringLiteral(".tv") : document().filePath();
    QString path = chooseFile(true, suggested);
    if (path.isEmpty())
        return SaveOutcome::Cancelled;
    // A suffix is added only when there is none: "warm" becomes "warm.tv", while "warm.txt" stays
    // as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".tv");
    return saveSchemeAs(QFileInfo(path).fileName(), path) ? SaveOutcome::Saved : SaveOutcome::Failed;
}

void TfrmStudioMain::mnuFileNewClick()
{
    // False means the user cancelled or the save did not happen: the current scheme stays.
    if (!askToSaveFirst(QStringLiteral("Your Favorite Colors have changed.  Save before creating a new scheme?")))
        return;
    document().newScheme(favorites());
    updateCaption();
}

void TfrmStudioMain::mnuFileOpenClick()
{
    if (!askToSaveFirst(QStringLiteral("Your current color scheme has changed.  Save before opening a new scheme?")))
        return;
    // The open dialog comes only after the save question. An empty path means the dialog was
    // cancelled and nothing is opened.
    const QString path = chooseFile(false, {});
    if (!path.isEmpty())
        openSchemeFile(path);
}

TfrmImport* TfrmStudioMain::importWizard()
{
    // The wizard is built once and reused on every later import.
    if (!frmImport)
        createImportWizard();
    return frmImport;
}

TfrmExport* TfrmStudioMain::exportWizard()
{
    if (!frmExport) {
        frmExport = new TfrmExport(this);
        frmExport->setDialogs(dialogs());
    }
    return frmExport;
}

// The wizards are built when first asked for: start-up stays short.
void TfrmStudioMain::createImportWizard()
{
    frmImport = new TfrmImport(this);
    frmImport->setDialogs(dialogs());
    ImportTarget target;
    // Nothing needs doing before a batch; the selection is settled in endBatch.
    target.beginBatch = [] {};
    target.addColor = [this](TColor color, const QString& name, bool selectOnlyNew) {
        favorites().AddColorsToFavorites(color, name, selectOnlyNew);
    };
    target.endBatch = [this](int count) {
        // Exactly the imported colours end up selected, and in sight.
        TFavoritesList& list = favorites();
        const qsizetype total = list.count();
        // With 10 favourites after importing 3, indices 7 to 9 end up selected and 0 to 6 cleared,
        // since the imported colours are the last ones in the list.
        for (qsizetype i = 0; i < total; ++i)
            list.setSelected(i, i >= total - count);
        showFavoritesEnd();
    };
    frmImport->setImportTarget(std::move(target));
    // The harvester's callbacks capture the wizard itself, not the main window.
    TfrmImport* wizard = frmImport;
    frmImport->setWebHarvester([wizard](const QString& url, QList<QPair<QString, TColor>>& colors, QString& error) {
        // Cancel stops the transfers at once; the wizard shows how far it is.
        THarvestOptions options;
        options.stopRequested = [wizard] { return wizard->fetchCancelled(); };
        options.onProgress = [wizard](const THarvestProgress& p) { wizard->showProgress(p); };
        const cssparser::TWebImportResult result = cssparser::HarvestForImport(url, options);
        // On failure only the error text is set; colors is left untouched.
        if (!result.ok()) {
            error = result.errorText;
            return false;
        }
        // Each candidate is appended as a name and colour pair; colors is not cleared first.
        for (const cssparser::TWebCandidate& c : result.candidates)
            colors.append({c.name, c.color});
        return true;
    });
}

void TfrmStudioMain::mnuFileImportClick()
{
    // importWizard makes frmImport non-null before exec, and Reset runs before each showing.
    importWizard()->Reset();
    frmImport->exec();
}

void TfrmStudioMain::mnuFileExportClick()
{
    ExportGroups groups;
    for (const TFavColor& f : favorites().entries())
        groups.favorites.append(ExportFavorite{f.Color, f.Name});
    const TWheelColors& wheel = WheelColors();
    // Only the first 12 wheel colours are exported, so the wheel must hold at least 12.
    groups.wheel = QList<TColor>(wheel.begin(), wheel.begin() + 12);
    groups.mixer = m_toolWindows->mixerColors();
    groups.history = history().entries();
    // The groups are handed over before Reset, then the wizard runs modally.
    exportWizard()->setGroups(groups);
    frmExport->Reset();
    frmExport->exec();
}
