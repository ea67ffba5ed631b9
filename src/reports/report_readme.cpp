#include "reports/report_readme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <memory>

#include "platform/errors.h"
#include "reports/furniture.h"
#include "reports/report_pack.h"
#include "ui/kit/busy_cursor.h"
#include "ui/kit/dialogs.h"

namespace {

// Asks where the file is when it is not in the current folder. Returns the file found, or an
// empty text when the user gave up or the chosen folder has none.
QString AskForReadMe(IReadMeRun& run) {
    SetBusyCursor(false);
    const MsgResult answer = run.AskReadMe(
        QStringLiteral("'ReadMe.TXT' cannot be found, do you want to try to find it?"), MsgButtons::YesNo);
    if (answer != MsgResult::Yes)
        return QString();
    // Both letter cases in the filter: file names on Linux are case-sensitive, the program's
    // own files are not.
    const QString chosen = run.ChooseReadMeFile(QStringLiteral("Open"), QStringLiteral("readme.txt"),
                                                QStringLiteral("Text File (*.TXT *.txt)"));
    if (chosen.isEmpty())
        return QString();
    // Only the folder of the choice counts: the file looked for there is always readme.txt.
    const QString found = FindReadMeIn(QFileInfo(chosen).absolutePath());
    if (found.isEmpty()) {
        run.AskReadMe(QStringLiteral("'ReadMe.TXT' still cannot be found."), MsgButtons::Ok);
        SetBusyCursor(false);
    }
    return found;
}

// Clears the hourglass when the loading ends, however it ends.
struct TNormalCursorOnExit {
    ~TNormalCursorOnExit() { SetBusyCursor(false); }
};

void LoadReadMe(TMemoBuf& buffer, const QString& path) {
    const TNormalCursorOnExit normal;
    QFile stream(path);
    if (!stream.open(QIODevice::ReadOnly))
        throw EInOutError("Cannot open file " + QDir::toNativeSeparators(path).toStdString());
    buffer.LoadText(stream);
    if (stream.error() != QFileDevice::NoError)
        throw EInOutError("Read error on " + QDir::toNativeSeparators(path).toStdString());
}

} // namespace

QString FindReadMeIn(const QString& folder) {
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names)
        if (name.compare(QLatin1String("readme.txt"), Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return QString();
}

void BeforePrintReadMe(IReadMeRun& Form, TBaseReport& Report) {
    BeforePrintReport(Report, 0.75);
    Form.SetPortrait();

    Form.ReadMeBuffer() = std::make_unique<TMemoBuf>();
    QString path = FindReadMeIn(QDir::currentPath());
    if (path.isEmpty())
        path = AskForReadMe(Form);
    if (path.isEmpty())
        return; // the report goes on with an empty buffer: one page of furniture
    LoadReadMe(*Form.ReadMeBuffer(), path);
}

bool PrintPageReadMe(IReadMeRun& Form, TBaseReport& Report) {
    PrintFurniture(Report, ReadMeFurniture());
    Report.SetFont(QStringLiteral("Times New Roman"), 10);
    Report.Home();
    Report.YPos = 1.5;
    if (!Form.ReadMeBuffer())
        return false;
    TMemoBuf& buffer = *Form.ReadMeBuffer();
    buffer.PrintStart = 1.0;
    buffer.PrintEnd = 7.5;
    Report.PrintMemo(buffer, Report.LinesLeft() - 1);
    return !buffer.IsEmpty();
}

void AfterPrintReadMe(IReadMeRun& Form, TBaseReport&) {
    Form.ReadMeBuffer().reset();
}
