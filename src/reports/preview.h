#pragma once
// The print preview: shows a recorded report page by page, zooms, moves between pages and prints
// the recording without laying the report out again. Created by the chooser for each preview,
// shown modally and maximised.
#include <QDialog>

#include "reports/report_pack.h"

class QFrame;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;

class TPreviewForm final : public QDialog {
    Q_OBJECT
public:
    explicit TPreviewForm(QWidget* parent = nullptr);
    ~TPreviewForm() override;

    // The recording shown and printed: the caller's, given before the window is shown and kept
    // until it is gone.
    void SetRecording(TReportStream* stream) noexcept;
    const TReportStream* Recording() const noexcept { return FilePreview1.Stream; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The tool bar over the page area, its controls named (preview_layout.cpp), and their
    // handlers.
    void CreateControls();
    QFrame* CreateToolBar();
    void ConnectHandlers();
    void FormCreate(QObject* Sender);
    void FormActivate(QObject* Sender);
    void FormClose(QObject* Sender);
    void SBZoomInClick(QObject* Sender);
    void SBZoomOutClick(QObject* Sender);
    void SBZoomPageWidthClick(QObject* Sender);
    void SBZoomPageClick(QObject* Sender);
    void SBPrevPageClick(QObject* Sender);
    void SBNextPageClick(QObject* Sender);
    void SBPrintClick(QObject* Sender);
    void SBDoneClick(QObject* Sender);
    void FilePreview1PageChange(QObject* Sender);
    void FilePreview1ZoomChange(QObject* Sender);
    void ZoomEditExit(QObject* Sender);
    void PageEditExit(QObject* Sender);

    QLineEdit* ZoomEdit = nullptr;
    QToolButton* SBZoomIn = nullptr;
    QToolButton* SBZoomOut = nullptr;
    QToolButton* SBZoomPageWidth = nullptr;
    QToolButton* SBZoomPage = nullptr;
    QToolButton* SBPrint = nullptr;
    QLineEdit* PageEdit = nullptr;
    QToolButton* SBPrevPage = nullptr;
    QToolButton* SBNextPage = nullptr;
    QLabel* PageLabel = nullptr;
    QToolButton* SBDone = nullptr;
    QScrollArea* ScrollBox1 = nullptr;

    TFilePreview FilePreview1;
    TFilePrinter FilePrinter1;

    bool Started = false;
    bool Finished = false;
};
