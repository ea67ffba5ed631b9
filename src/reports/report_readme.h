#pragma once
// "ReadMe File": the text of ReadMe.TXT printed page by page. The file is looked for in the
// current folder (its name in any letter case); when it is missing the user may point at the
// folder that holds it with the open dialog.
#include <memory>

class QString;
class TBaseReport;
class TMemoBuf;
enum class MsgButtons;
enum class MsgResult;

// The run the report belongs to (the print-status window): the questions about the file, asked
// over its window, its report components, and the text buffer kept from the before-print to the
// after-print handler.
class IReadMeRun {
public:
    virtual ~IReadMeRun() = default;
    // A confirmation with these buttons, and the open dialog (the file chosen, or an empty text).
    virtual MsgResult AskReadMe(const QString& text, MsgButtons buttons) = 0;
    virtual QString ChooseReadMeFile(const QString& caption, const QString& fileName,
                                     const QString& filter) = 0;
    // Both report components print in portrait.
    virtual void SetPortrait() = 0;
    virtual std::unique_ptr<TMemoBuf>& ReadMeBuffer() = 0;
};

// Status text, orientation and margins; creates the run's buffer and loads the file into it.
void BeforePrintReadMe(IReadMeRun& Form, TBaseReport& Report);
// One page; true while text is left for another.
bool PrintPageReadMe(IReadMeRun& Form, TBaseReport& Report);
// Frees the run's buffer.
void AfterPrintReadMe(IReadMeRun& Form, TBaseReport& Report);

// The path of the file named "readme.txt", in any letter case, in folder; empty when none.
QString FindReadMeIn(const QString& folder);
