#pragma once
// "ReadMe File": the text of ReadMe.TXT printed page by page. The file is looked for in the
// current folder (its name in any letter case); when it is missing the user may point at the
// folder that holds it with the open dialog.
class QString;
class TBaseReport;
class TReportForm;

// Status text, orientation and margins; creates Form.ReadMeBuf and loads the file into it.
void BeforePrintReadMe(TReportForm& Form, TBaseReport& Report);
// One page; true while text is left for another.
bool PrintPageReadMe(TReportForm& Form, TBaseReport& Report);
// Frees Form.ReadMeBuf.
void AfterPrintReadMe(TReportForm& Form, TBaseReport& Report);

// The path of the file named "readme.txt", in any letter case, in folder; empty when none.
QString FindReadMeIn(const QString& folder);
