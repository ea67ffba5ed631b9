// The ReadMe report run from a "ReadMe.TXT" of one paragraph that fills the text buffer: 64 KB
// of words with no line break, loaded, wrapped and paged as the status window runs it.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bench_app.h"
#include "reports/report_pack.h"
#include "reports/rpform.h"

namespace {

QByteArray OneParagraph() {
    static const char* const kWords[] = {"the",  "plate",       "current",  "swings",  "along",
                                         "its",  "load",        "line",     "while",   "the",
                                         "grid", "follows",     "the",      "input",   "signal",
                                         "and",  "transformer", "reflects", "speaker", "impedance"};
    QByteArray text;
    for (std::size_t i = 0; text.size() < TMemoBuf::MaxSize; ++i) {
        text += kWords[i % std::size(kWords)];
        text += ' ';
    }
    text.truncate(TMemoBuf::MaxSize);
    return text;
}

void BM_ReadMeReportOneLongParagraph(benchmark::State& state) {
    BenchApp();
    QTemporaryDir folder;
    {
        QFile file(folder.filePath("ReadMe.TXT"));
        file.open(QIODevice::WriteOnly);
        file.write(OneParagraph());
    }
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.path());
    int pages = 0;
    for (auto _ : state) {
        TReportForm form(nullptr);
        TReportStream stream;
        TReportFiler& filer = form.UseFiler();
        filer.Stream = &stream;
        filer.PaperSize = QSizeF(8.5, 11);
        filer.OnBeforePrint = [&](TBaseReport& r) { form.BeforePrintReport6(r); };
        filer.OnPrintPage = [&](TBaseReport& r) { return form.PrintPageReport6(r); };
        filer.OnAfterPrint = [&](TBaseReport& r) { form.AfterPrintReport6(r); };
        filer.RunReport();
        pages = int(stream.Pages.size());
        benchmark::DoNotOptimize(stream.Pages.data());
    }
    QDir::setCurrent(before);
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ReadMeReportOneLongParagraph)->Unit(benchmark::kMillisecond);

} // namespace
