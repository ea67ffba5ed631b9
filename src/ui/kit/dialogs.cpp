#include "ui/kit/dialogs.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QStyle>

namespace {

// Icons and type texts for a file dialog's list, taken from the names and the kind of entry
// alone. Qt's own provider guesses a file's type from its contents, which blocks for good on a
// named pipe or on a file such as /proc/kmsg, and the dialog's model asks it on the GUI thread.
// The provider is asked from the model's worker thread too, so it holds only values made once.
class TNameOnlyIconProvider final : public QAbstractFileIconProvider {
public:
    TNameOnlyIconProvider() {
        const QStyle* style = QApplication::style();
        FolderIcon = style->standardIcon(QStyle::SP_DirIcon);
        FileIcon = style->standardIcon(QStyle::SP_FileIcon);
        LinkIcon = style->standardIcon(QStyle::SP_FileLinkIcon);
        DriveIcon = style->standardIcon(QStyle::SP_DriveHDIcon);
        ComputerIcon = style->standardIcon(QStyle::SP_ComputerIcon);
    }

    QIcon icon(IconType type) const override {
        switch (type) {
        case Computer:
            return ComputerIcon;
        case Drive:
            return DriveIcon;
        case Folder:
            return FolderIcon;
        default:
            return FileIcon;
        }
    }
    QIcon icon(const QFileInfo& info) const override {
        if (info.isRoot())
            return DriveIcon;
        if (info.isDir())
            return FolderIcon;
        return info.isSymLink() ? LinkIcon : FileIcon;
    }
    QString type(const QFileInfo& info) const override {
        if (info.isRoot())
            return QStringLiteral("Drive");
        if (info.isDir())
            return QStringLiteral("Folder");
        if (!info.isFile())
            return QStringLiteral("Special file");
        const QMimeType mime =
            QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

private:
    QIcon FolderIcon, FileIcon, LinkIcon, DriveIcon, ComputerIcon;
};

// The program's file dialog: Qt's own (a desktop's native dialog would not take the icon
// provider), window-modal over its parent.
class TFileDialog final {
public:
    TFileDialog(QWidget* parent, const QString& caption, const QString& proposed, const QString& filter)
        : Proposed(proposed), Dialog(parent, caption, proposed, filter) {
        Dialog.setOption(QFileDialog::DontUseNativeDialog);
        Dialog.setIconProvider(&Icons);
        Dialog.setWindowModality(Qt::WindowModal);
    }
    QFileDialog* operator->() { return &Dialog; }

    // Runs the dialog, the proposed name selected in the mode set; the chosen path, or an empty
    // text on Cancel.
    QString Choose() {
        if (!Proposed.isEmpty())
            Dialog.selectFile(Proposed);
        if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
            return {};
        return Dialog.selectedFiles().constFirst();
    }

private:
    QString Proposed;
    // Made before the dialog and gone after it, as the dialog's model requires.
    TNameOnlyIconProvider Icons;
    QFileDialog Dialog;
};

QString AppTitle() {
    const QString name = QApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Corvane") : name;
}

class QtDialogService final : public IDialogService {
public:
    void ErrorBox(QWidget* parent, const QString& text) override {
        QMessageBox box(QMessageBox::Critical, AppTitle(), text, QMessageBox::Ok, parent);
        box.setWindowModality(Qt::WindowModal);
        box.exec();
    }

    MsgResult MessageDlg(QWidget* parent, const QString& text, MsgKind kind, MsgButtons buttons) override {
        QMessageBox::Icon icon = QMessageBox::Information;
        QString caption = QStringLiteral("Information");
        switch (kind) {
        case MsgKind::Information:
            break;
        case MsgKind::Confirmation:
            icon = QMessageBox::Question;
            caption = QStringLiteral("Confirm");
            break;
        case MsgKind::Warning:
            icon = QMessageBox::Warning;
            caption = QStringLiteral("Warning");
            break;
        case MsgKind::Error:
            icon = QMessageBox::Critical;
            caption = QStringLiteral("Error");
            break;
        }
        QMessageBox::StandardButtons std = QMessageBox::Ok;
        if (buttons == MsgButtons::OkCancel)
            std = QMessageBox::Ok | QMessageBox::Cancel;
        if (buttons == MsgButtons::YesNo)
            std = QMessageBox::Yes | QMessageBox::No;
        QMessageBox box(icon, caption, text, std, parent);
        box.setWindowModality(Qt::WindowModal);
        switch (box.exec()) {
        case QMessageBox::Cancel:
            return MsgResult::Cancel;
        case QMessageBox::Yes:
            return MsgResult::Yes;
        case QMessageBox::No:
            return MsgResult::No;
        default:
            return MsgResult::Ok;
        }
    }

    QString SaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                         const QString& filter, const QString& defaultSuffix) override {
        TFileDialog dialog(parent, caption, proposed, filter);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setDefaultSuffix(defaultSuffix);
        return dialog.Choose();
    }

    QString OpenFileName(QWidget* parent, const QString& caption, const QString& proposed,
                         const QString& filter) override {
        TFileDialog dialog(parent, caption, proposed, filter);
        dialog->setFileMode(QFileDialog::ExistingFile);
        return dialog.Choose();
    }

    bool ChooseFont(QWidget* parent, QFont& font, QColor& colour) override {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, font, parent);
        if (!ok)
            return false;
        const QColor c = QColorDialog::getColor(colour, parent);
        font = chosen;
        if (c.isValid())
            colour = c;
        return true;
    }
};

QtDialogService& QtService() {
    static QtDialogService service;
    return service;
}

IDialogService* g_service = nullptr;

} // namespace

IDialogService& Dialogs() {
    return g_service ? *g_service : QtService();
}

void SetDialogService(IDialogService* service) {
    g_service = service;
}

void ShowInformation(QWidget* parent, const QString& text) {
    Dialogs().MessageDlg(parent, text, MsgKind::Information, MsgButtons::Ok);
}
