// The ReadMe report's open dialog, asked for when the file is not in the current folder, opened in
// folders whose entries block a reader: it lists the folder and paints, and Escape gives up.
#include <gtest/gtest.h>

#include "reports/report_pack.h"
#include "reports/report_readme.h"
#include "reports/rpform.h"
#include "support/file_dialog_watch.h"
#include "ui/kit/busy_cursor.h"

namespace {

TEST(ReadMeOpenDialog, ListsAFolderWithPipesAndProcAndPaints) {
    const TFolderWithPipes pipes({"pipe.txt", "pipe"}, {"notes.TXT"});
    for (const TBlockingFolder& folder : BlockingFolders(pipes, "notes.TXT")) {
        TCurrentFolder current(folder.Folder);
        TRealFileDialogs dialogs;
        TFileDialogCloser closer(folder.Listed);
        TReportForm form(nullptr);
        TReportStream stream;
        TReportFiler& filer = form.UseFiler();
        filer.Stream = &stream;
        filer.PaperSize = QSizeF(8.5, 11);
        filer.OnBeforePrint = [&](TBaseReport& r) { BeforePrintReadMe(form, r); };
        filer.OnPrintPage = [&](TBaseReport& r) { return PrintPageReadMe(form, r); };
        filer.OnAfterPrint = [&](TBaseReport& r) { AfterPrintReadMe(form, r); };
        {
            TWatchdog watchdog(std::chrono::seconds(20), "the ReadMe report's open dialog");
            filer.RunReport();
        }
        SetBusyCursor(false);
        ExpectOneDialogListedAndPainted(dialogs, closer, folder);
    }
}

} // namespace
