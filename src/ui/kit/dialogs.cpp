#include "ui/kit/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>

namespace {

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
        case MsgKind::Information: break;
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
        if (buttons == MsgButtons::OkCancel) std = QMessageBox::Ok | QMessageBox::Cancel;
        if (buttons == MsgButtons::YesNo) std = QMessageBox::Yes | QMessageBox::No;
        QMessageBox box(icon, caption, text, std, parent);
        box.setWindowModality(Qt::WindowModal);
        switch (box.exec()) {
        case QMessageBox::Cancel: return MsgResult::Cancel;
        case QMessageBox::Yes: return MsgResult::Yes;
        case QMessageBox::No: return MsgResult::No;
        default: return MsgResult::Ok;
        }
    }

    QString SaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                         const QString& filter, const QString& defaultSuffix) override {
        QFileDialog dialog(parent, caption, proposed, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(defaultSuffix);
        dialog.setWindowModality(Qt::WindowModal);
        if (!proposed.isEmpty()) dialog.selectFile(proposed);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        return dialog.selectedFiles().constFirst();
    }

    QString OpenFileName(QWidget* parent, const QString& caption, const QString& proposed,
                         const QString& filter) override {
        return QFileDialog::getOpenFileName(parent, caption, proposed, filter);
    }

    bool ChooseFont(QWidget* parent, QFont& font, QColor& colour) override {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, font, parent);
        if (!ok) return false;
        const QColor c = QColorDialog::getColor(colour, parent);
        font = chosen;
        if (c.isValid()) colour = c;
        return true;
    }
};

QtDialogService& QtService() {
    static QtDialogService service;
    return service;
}

IDialogService* g_service = nullptr;

} // namespace

IDialogService& Dialogs() { return g_service ? *g_service : QtService(); }

void SetDialogService(IDialogService* service) { g_service = service; }

void ShowInformation(QWidget* parent, const QString& text) {
    Dialogs().MessageDlg(parent, text, MsgKind::Information, MsgButtons::Ok);
}
